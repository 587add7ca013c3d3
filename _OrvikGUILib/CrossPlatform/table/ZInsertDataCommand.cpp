#include "_OrvikGUILib/CrossPlatform/table/ZInsertDataCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

ZInsertDataCommand::ZInsertDataCommand(ZDataContentTable* table, const QString& text)
    : ZTableSelectionCommand(table, text)
{
}

void ZInsertDataCommand::redo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->InsertData();
}

void ZInsertDataCommand::undo()
{
    if (RestoreSelection())
        static_cast<ZDataContentTable*>(Section())->RemoveData(false);
}
