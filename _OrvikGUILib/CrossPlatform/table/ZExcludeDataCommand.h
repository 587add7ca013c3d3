#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Excludes the selected values from analysis; undo takes that exclusion back.
// Each step first restores the selection recorded when the command was made. GUI thread.
class ZExcludeDataCommand : public ZTableSelectionCommand
{
public:
    ZExcludeDataCommand(ZDataContentTable* table, const QString& text);

    void redo() override;
    void undo() override;
};
