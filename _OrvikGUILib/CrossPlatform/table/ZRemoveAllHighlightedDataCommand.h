#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Removes every highlighted value of the selected columns; undo brings them back.
// Each step first restores the selection recorded when the command was made. GUI thread.
class ZRemoveAllHighlightedDataCommand : public ZTableSelectionCommand
{
public:
    ZRemoveAllHighlightedDataCommand(ZDataContentTable* table, const QString& text);

    void redo() override;
    void undo() override;
};
