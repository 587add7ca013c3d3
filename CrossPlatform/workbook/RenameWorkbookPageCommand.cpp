/*
 * Sets one of two stored names on the page, or does nothing when the page pointer is null.
 */
#include "CrossPlatform/workbook/RenameWorkbookPageCommand.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

RenameWorkbookPageCommand::RenameWorkbookPageCommand(
    Workbook* workbook, WorkbookPage* page, const QString& newName, const QString& oldName)
    : WorkbookCommand(workbook, page, 10909)
    , mOldName(oldName)
{
    // An inherited member cannot stand in the initialiser list.
    mName = newName;
}

void RenameWorkbookPageCommand::redo()
{
    if (mPage)
        mPage->SetPageName(mName);
}

void RenameWorkbookPageCommand::undo()
{
    if (mPage)
        mPage->SetPageName(mOldName);
}
