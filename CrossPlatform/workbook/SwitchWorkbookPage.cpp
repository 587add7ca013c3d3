/*
 * Undo and redo share one selection routine with the two tab indices exchanged.
 */
#include "CrossPlatform/workbook/SwitchWorkbookPage.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"

SwitchWorkbookPage::SwitchWorkbookPage(Workbook* workbook, WorkbookPage* page, int toIndex, int fromIndex)
    : WorkbookCommand(workbook, page, 10132)
    , mPreviousIndex(fromIndex)
{
    mPageIndex = toIndex;
}

void SwitchWorkbookPage::Select(int previous, int index)
{
    if (!mWorkbook)
        return;
    if (WorkBookTabBar* bar = mWorkbook->GetTabBar())
        bar->UpdateCloseButtons(previous, index);
    if (index >= 0 && index < mWorkbook->count() && mWorkbook->currentIndex() != index) {
        // With signals on, currentChanged would reach the workbook's slot, which could push
        // another page switch from inside this one.
        const bool blocked = mWorkbook->blockSignals(true);
        mWorkbook->setCurrentIndex(index);
        mWorkbook->blockSignals(blocked);
    }
    // Also needed when the tab is current already, as after a click that led to this command.
    mWorkbook->UpdateActivePage();
}

void SwitchWorkbookPage::redo()
{
    Select(mPreviousIndex, mPageIndex);
}

void SwitchWorkbookPage::undo()
{
    Select(mPageIndex, mPreviousIndex);
}
