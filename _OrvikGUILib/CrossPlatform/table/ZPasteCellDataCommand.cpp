#include "_OrvikGUILib/CrossPlatform/table/ZPasteCellDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZPasteCellDataCommand::ZPasteCellDataCommand(ZDataContentTable* table, const QString& text)
    : ZTableSelectionCommand(table, text)
{
}

void ZPasteCellDataCommand::redo()
{
    if (!SectionAlive())
        return;
    auto* table = static_cast<ZDataContentTable*>(Section());
    if (!mExecuted) {
        table->PasteFromClipboard(mOverwritten);
        mSelectionAfter = table->GetSelectionRanges();
        table->CollectSelectedCells(mPasted);
        mExecuted = true;
        return;
    }
    RestoreSelection(mSelectionAfter);
    table->RestoreCells(mPasted);
}

void ZPasteCellDataCommand::undo()
{
    if (RestoreSelection())
        Section()->RestoreCells(mOverwritten);
}
