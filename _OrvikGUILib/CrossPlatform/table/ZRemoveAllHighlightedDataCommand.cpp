#include "_OrvikGUILib/CrossPlatform/table/ZRemoveAllHighlightedDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZRemoveAllHighlightedDataCommand::ZRemoveAllHighlightedDataCommand(
    ZDataContentTable* table, const QString& text)
    : ZTableSelectionCommand(table, text)
{
}

void ZRemoveAllHighlightedDataCommand::redo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->RemoveAllHighlightedData();
}

void ZRemoveAllHighlightedDataCommand::undo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->RecoverRemovedData();
}
