#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Excludes the highlighted values of the selected columns; undo takes that exclusion back.
// Each step first restores the selection recorded when the command was made. GUI thread.
class ZExcludeAllHighlightedDataCommand : public ZTableSelectionCommand
{
public:
    ZExcludeAllHighlightedDataCommand(ZDataContentTable* table, const QString& text);

    void redo() override;
    void undo() override;
};
