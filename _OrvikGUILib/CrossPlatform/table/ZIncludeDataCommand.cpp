/*
 * Passes the inclusion and its reversal to the table, each only if the selection could be
 * restored.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZIncludeDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZIncludeDataCommand::ZIncludeDataCommand(ZDataContentTable* table, int which, const QString& text)
    : ZTableSelectionCommand(table, text)
    , mWhich(which)
{
}

void ZIncludeDataCommand::redo()
{
    // Only 1 passes true; 0 and other values pass false.
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->IncludeSelectedData(mWhich == 1);
}

void ZIncludeDataCommand::undo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->UndoInclusion();
}
