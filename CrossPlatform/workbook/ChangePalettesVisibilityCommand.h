#pragma once
#include "CrossPlatform/workbook/WorkbookCommand.h"

// Opens or closes all three palettes of a page at once; undo gives each the visibility it had when
// the command was built.
class ChangePalettesVisibilityCommand : public WorkbookCommand
{
public:
    ChangePalettesVisibilityCommand(Workbook* workbook, WorkbookPage* page, bool show);

    void redo() override;
    void undo() override;

private:
    bool mShow;
    bool mToolVisible = false;
    bool mDisplayVisible = false;
    bool mControlVisible = false;
};
