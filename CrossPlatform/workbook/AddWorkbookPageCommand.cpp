#include "CrossPlatform/workbook/AddWorkbookPageCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "framework/core/language/ZResourceManager.h"

AddWorkbookPageCommand::AddWorkbookPageCommand(Workbook* workbook, WorkbookPage* page)
    : mWorkbook(workbook)
    , mPage(page)
{
    setText(ZResourceManager::GetString(10013));
}

AddWorkbookPageCommand::~AddWorkbookPageCommand()
{
    if (mPage && (!mWorkbook || mWorkbook->indexOf(mPage) < 0))
        delete mPage;
}

void AddWorkbookPageCommand::redo()
{
    if (!mWorkbook || !mPage)
        return;
    const int index = mIndex < 0 || mIndex > mWorkbook->count() ? mWorkbook->count() : mIndex;
    mWorkbook->InsertPageTab(index, mPage);
    mIndex = index;
}

void AddWorkbookPageCommand::undo()
{
    if (!mWorkbook || !mPage)
        return;
    mIndex = mWorkbook->indexOf(mPage);
    mWorkbook->RemovePageTab(mPage);
}
