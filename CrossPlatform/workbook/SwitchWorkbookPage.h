#pragma once
#include "CrossPlatform/workbook/WorkbookCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IViewUndoStep.h"

// A change of the current page: redo goes to the page's tab (mPageIndex), undo back to the tab before.
// Only the view moves, so the document stays as clean as it was.
class SwitchWorkbookPage : public WorkbookCommand, public IViewUndoStep
{
public:
    SwitchWorkbookPage(Workbook* workbook, WorkbookPage* page, int toIndex, int fromIndex);

    void redo() override;
    void undo() override;

private:
    void Select(int previous, int index);

    int mPreviousIndex;
};
