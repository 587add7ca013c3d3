#include "_OrvikGUILib/CrossPlatform/table/ZInsertColumnCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

ZInsertColumnCommand::ZInsertColumnCommand(ZTableSection* section, bool trackCurrentCell, const QString& text)
    : ZBaseColumnCommand(section, trackCurrentCell, text)
{
}

void ZInsertColumnCommand::redo()
{
    const int row = TrackedRow();
    if (!RestoreSelection())
        return;
    Section()->InsertColumnsAtSelection(true, row);
    mSelectionAfter = Section()->GetSelectionRanges();
}

void ZInsertColumnCommand::undo()
{
    if (!SectionAlive())
        return;
    const ZTableSupport::Cell current
        = IsTrackingCurrentCell() ? Section()->GetCurrentCell() : ZTableSupport::Cell();
    RestoreSelection(mSelectionAfter);
    Section()->RemoveSelectedColumns();
    const auto& recorded = GetRecordedSelection();
    if (IsTrackingCurrentCell() && !recorded.isEmpty() && current.IsValid()
        && !recorded.first().CoversRow(current.row))
        Section()->SelectCell(current.row, current.column, false);
    else
        RestoreSelection();
}
