#include "CrossPlatform/workbook/RenameWorkbookPageCommand.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "framework/core/language/ZResourceManager.h"

RenameWorkbookPageCommand::RenameWorkbookPageCommand(
    Workbook*, WorkbookPage* page, const QString& newName, const QString& oldName)
    : mPage(page)
    , mNewName(newName)
    , mOldName(oldName)
{
    setText(ZResourceManager::GetString(10909));
}

void RenameWorkbookPageCommand::redo()
{
    if (mPage)
        mPage->SetPageName(mNewName);
}

void RenameWorkbookPageCommand::undo()
{
    if (mPage)
        mPage->SetPageName(mOldName);
}
