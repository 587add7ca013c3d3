#include "_OrvikGUILib/CrossPlatform/table/ZRemoveAllExcludedDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZRemoveAllExcludedDataCommand::ZRemoveAllExcludedDataCommand(ZDataContentTable* table, const QString& text)
    : ZTableSelectionCommand(table, text)
{
}

void ZRemoveAllExcludedDataCommand::redo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->RemoveAllExcludedData();
}

void ZRemoveAllExcludedDataCommand::undo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->RecoverRemovedData();
}
