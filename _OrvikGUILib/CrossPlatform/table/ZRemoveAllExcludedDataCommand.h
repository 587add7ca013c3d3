#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Removes every excluded value of the selected columns; undo brings them back.
// Each step first restores the selection recorded when the command was made. GUI thread.
class ZRemoveAllExcludedDataCommand : public ZTableSelectionCommand
{
public:
    ZRemoveAllExcludedDataCommand(ZDataContentTable* table, const QString& text);

    void redo() override;
    void undo() override;
};
