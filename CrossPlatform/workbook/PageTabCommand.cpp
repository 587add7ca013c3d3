/*
 * Moves a page in and out of the workbook's tabs and deletes it at the end if it is not a tab.
 */
#include "CrossPlatform/workbook/PageTabCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "framework/core/language/ZResourceManager.h"

PageTabCommand::PageTabCommand(Workbook* workbook, WorkbookPage* page, int textId)
    : mWorkbook(workbook)
    , mPage(page)
{
    setText(ZResourceManager::GetString(textId));
}

PageTabCommand::~PageTabCommand()
{
    // The guarded pointer is null if the page has already been destroyed, so it is not deleted
    // twice.
    if (mPage && (!mWorkbook || mWorkbook->indexOf(mPage) < 0))
        delete mPage;
}

void PageTabCommand::InsertTab()
{
    if (!mWorkbook || !mPage)
        return;
    // A remembered place 5 with only 3 tabs becomes 3, the end.
    const int index = mIndex < 0 || mIndex > mWorkbook->count() ? mWorkbook->count() : mIndex;
    mWorkbook->InsertPageTab(index, mPage);
    mIndex = index;
}

bool PageTabCommand::RemoveTab()
{
    if (!mWorkbook || !mPage || mWorkbook->indexOf(mPage) < 0)
        return false;
    // Read before the removal, after which the page has no index.
    mIndex = mWorkbook->indexOf(mPage);
    mWorkbook->RemovePageTab(mPage);
    return true;
}
