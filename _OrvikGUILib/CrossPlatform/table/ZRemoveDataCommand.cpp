#include "_OrvikGUILib/CrossPlatform/table/ZRemoveDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZRemoveDataCommand::ZRemoveDataCommand(ZDataContentTable* table, const QString& text)
    : ZTableSelectionCommand(table, text)
{
}

void ZRemoveDataCommand::redo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->RemoveData(true);
}

void ZRemoveDataCommand::undo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->RecoverRemovedData();
}
