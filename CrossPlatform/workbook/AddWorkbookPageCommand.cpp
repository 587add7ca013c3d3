#include "CrossPlatform/workbook/AddWorkbookPageCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

AddWorkbookPageCommand::AddWorkbookPageCommand(Workbook* workbook, WorkbookPage* page)
    : WorkbookCommand(workbook, page, 10013)
{
}

AddWorkbookPageCommand::~AddWorkbookPageCommand()
{
    if (mPage && (!mWorkbook || mWorkbook->indexOf(mPage) < 0))
        delete mPage.data();
}
