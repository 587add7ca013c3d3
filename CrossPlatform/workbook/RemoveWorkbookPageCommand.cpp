#include "CrossPlatform/workbook/RemoveWorkbookPageCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

RemoveWorkbookPageCommand::RemoveWorkbookPageCommand(Workbook* workbook, WorkbookPage* page)
    : mWorkbook(workbook)
    , mPage(page)
{
    setText(ZResourceManager::GetString(10012));
}

RemoveWorkbookPageCommand::~RemoveWorkbookPageCommand()
{
    if (mPage && (!mWorkbook || mWorkbook->indexOf(mPage) < 0))
        delete mPage;
}

void RemoveWorkbookPageCommand::redo()
{
    if (!mWorkbook || !mPage)
        return;
    mIndex = mWorkbook->indexOf(mPage);
    if (mIndex < 0)
        return;
    mWorkbook->RemovePageTab(mPage);
    qDebug().noquote() << "Remove Page " << mIndex;
}

void RemoveWorkbookPageCommand::undo()
{
    if (!mWorkbook || !mPage || mIndex < 0)
        return;
    mWorkbook->InsertPageTab(qMin(mIndex, mWorkbook->count()), mPage);
}
