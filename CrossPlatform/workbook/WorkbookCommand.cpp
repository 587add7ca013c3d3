/*
 * Moves a page's tab into and out of the workbook for the page commands, with mPageIndex carrying
 * the position from one step to the next. RemovePage records where the tab was, so a later
 * InsertPage puts it back there.
 */
#include "CrossPlatform/workbook/WorkbookCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

WorkbookCommand::WorkbookCommand(Workbook* workbook, WorkbookPage* page, int textId)
    : mWorkbook(workbook)
    , mPage(page)
{
    setText(ZResourceManager::GetString(textId));
}

WorkbookCommand::~WorkbookCommand() = default;

void WorkbookCommand::InsertPage()
{
    if (!mWorkbook || !mPage)
        return;
    if (WorkbookPageContentScene* active = mWorkbook->GetCurrentPageScene())
        active->clearSelection();
    const bool blocked = mWorkbook->blockSignals(true);
    // An index outside 0 to count() becomes -1, the end: 5 with three tabs appends, and mPageIndex
    // then takes the real index.
    const int index = mPageIndex < 0 || mPageIndex > mWorkbook->count() ? -1 : mPageIndex;
    mPageIndex = mWorkbook->InsertPageTab(index, mPage);
    if (WorkbookPageContentScene* scene = mPage->GetContentScene())
        scene->NotifyPageInserted();
    mWorkbook->blockSignals(blocked);
}

void WorkbookCommand::RemovePage()
{
    if (!mWorkbook || !mPage)
        return;
    // Looked up afresh because the tab may have moved since it was inserted.
    const int index = mWorkbook->indexOf(mPage);
    if (index < 0)
        return;
    mPageIndex = index;
    if (WorkbookPageContentScene* scene = mPage->GetContentScene())
        scene->NotifyPageRemoved();
    mWorkbook->RemovePageTab(mPage);
    qDebug().noquote() << "Remove Page " << mPageIndex;
}
