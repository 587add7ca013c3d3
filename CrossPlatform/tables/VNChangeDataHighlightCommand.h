#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>

class ZDataContentTable;
namespace ZData {
class IDataBundlenD;
}

// The undo step of the highlights marked while the table's data-selection mode stays on: it records
// the data selections of every column's input before the first change; its first redo does nothing
// (the section makes the change after pushing), later redos and undos swap the recorded state with the
// current one. Only the first selection of each input counts. The section is held guarded and the
// bundle is the section's; without them the command does nothing. GUI thread.
class VNChangeDataHighlightCommand : public QUndoCommand
{
public:
    static constexpr int UndoText = 11627;

    VNChangeDataHighlightCommand(ZDataContentTable* section, ZData::IDataBundlenD* bundle);

    void redo() override;
    void undo() override;

private:
    using Selections = QList<QList<ZSelection>>;
    void Capture(Selections& into) const;
    void Restore(const Selections& target);

    QPointer<ZDataContentTable> mSection;
    Selections mBefore;
    Selections mAfter;
    bool mUndone = false;
};
