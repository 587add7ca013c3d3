#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"

#include <QPointer>
#include <QUndoCommand>

class ZDataContentTable;

// A committed cell edit of the table: redo selects the cell and writes the new value, undo selects it
// and writes the old one back. The section is held guarded; without it the command does nothing.
// GUI thread.
class VNChangeCellValueCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11637;

    VNChangeCellValueCommand(ZDataContentTable* section, const ZTableSupport::Cell& cell,
        const ZTextValue& oldValue, const ZTextValue& newValue);

    void redo() override;
    void undo() override;

protected:
    ZDataContentTable* GetSection() const;
    const ZTableSupport::Cell& GetCell() const { return mCell; }
    const ZTextValue& NewValue() const { return mNewValue; }
    void SetNewValue(const ZTextValue& value) { mNewValue = value; }

private:
    void Write(const ZTextValue& value);

    QPointer<ZDataContentTable> mSection;
    ZTableSupport::Cell mCell;
    ZTextValue mOldValue;
    ZTextValue mNewValue;
};
