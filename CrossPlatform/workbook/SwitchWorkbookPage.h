#pragma once
#include "CrossPlatform/workbook/WorkbookCommand.h"

// A change of the current page: redo goes to the page's tab (mPageIndex), undo back to the tab before.
class SwitchWorkbookPage : public WorkbookCommand
{
public:
    SwitchWorkbookPage(Workbook* workbook, WorkbookPage* page, int toIndex, int fromIndex);

    void redo() override;
    void undo() override;

private:
    void Select(int previous, int index);

    int mPreviousIndex;
};
