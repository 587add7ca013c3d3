#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Inserts unset values at each selected range's first row; undo deletes them again without keeping them.
// Each step first restores the selection recorded when the command was made. GUI thread.
class ZInsertDataCommand : public ZTableSelectionCommand
{
public:
    ZInsertDataCommand(ZDataContentTable* table, const QString& text);

    void redo() override;
    void undo() override;
};
