/*
 * Runs the exclusion and its reversal on the table, skipping either when the recorded selection
 * cannot be restored.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZExcludeAllHighlightedDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZExcludeAllHighlightedDataCommand::ZExcludeAllHighlightedDataCommand(
    ZDataContentTable* table, const QString& text)
    : ZTableSelectionCommand(table, text)
{
}

void ZExcludeAllHighlightedDataCommand::redo()
{
    // The cast holds because the constructor accepts only a ZDataContentTable as the section.
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->ExcludeAllHighlightedData();
}

void ZExcludeAllHighlightedDataCommand::undo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->UndoExclusion();
}
