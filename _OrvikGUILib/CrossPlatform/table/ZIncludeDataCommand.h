#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

class ZDataContentTable;

// Includes values again: which 0 the selected values, 1 every excluded value of the selected columns; undo
// takes the inclusion back. Each step first restores the selection recorded when the command was made. GUI
// thread.
class ZIncludeDataCommand : public ZTableSelectionCommand
{
public:
    ZIncludeDataCommand(ZDataContentTable* table, int which, const QString& text);

    void redo() override;
    void undo() override;

private:
    int mWhich;
};
