/*
 * Excludes the selected data or reverses that, but only after RestoreSelection has succeeded.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZExcludeDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZExcludeDataCommand::ZExcludeDataCommand(ZDataContentTable* table, const QString& text)
    : ZTableSelectionCommand(table, text)
{
}

void ZExcludeDataCommand::redo()
{
    // The downcast relies on the constructor, which takes nothing but a ZDataContentTable.
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->ExcludeSelectedData();
}

void ZExcludeDataCommand::undo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->UndoExclusion();
}
