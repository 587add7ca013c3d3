/*
 * Switches the workbook's master page on or off, and does nothing once the workbook is gone.
 */
#include "CrossPlatform/workbook/EditMasterPageCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "framework/core/language/ZResourceManager.h"

EditMasterPageCommand::EditMasterPageCommand(Workbook* workbook)
    : mWorkbook(workbook)
{
    setText(ZResourceManager::GetString(10913));
}

void EditMasterPageCommand::Toggle()
{
    if (!mWorkbook)
        return;
    // Holds back the workbook's signals during the switch; the earlier blocking state returns
    // before the notice goes out.
    const bool blocked = mWorkbook->blockSignals(true);
    mWorkbook->SetMasterPageEdit(!mWorkbook->IsMasterPageShown());
    mWorkbook->blockSignals(blocked);
    mWorkbook->UpdateActivePage();
    mWorkbook->EmitMasterPageVisible();
}
