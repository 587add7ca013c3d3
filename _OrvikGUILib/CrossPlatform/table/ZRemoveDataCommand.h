#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Removes the selected values; undo brings them back.
// Each step first restores the selection recorded when the command was made. GUI thread.
class ZRemoveDataCommand : public ZTableSelectionCommand
{
public:
    ZRemoveDataCommand(ZDataContentTable* table, const QString& text);

    void redo() override;
    void undo() override;
};
