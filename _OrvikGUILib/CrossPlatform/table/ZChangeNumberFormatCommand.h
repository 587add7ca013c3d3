#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QHash>
#include <QPair>

class ZDataContentTable;

// Changes the number format of the selected columns: mode 0 one digit more, 1 one digit fewer, any
// other back to each column's default format. Repeated changes on the same selection merge into one
// step whose undo returns to the formats before the first. GUI thread.
class ZChangeNumberFormatCommand : public ZTableSelectionCommand
{
public:
    // A column's format under the key (-2, column), with its default-format flag.
    using Formats = QHash<ZTableSupport::Cell, QPair<ZNumberFormatter, bool>>;

    ZChangeNumberFormatCommand(ZDataContentTable* table, int mode, const QString& text);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

    static constexpr int Id = 19;
    const Formats& GetFormatsBefore() const { return mBefore; }
    const Formats& GetFormatsAfter() const { return mAfter; }

private:
    void Apply(const Formats& formats);

    Formats mBefore;
    Formats mAfter;
};
