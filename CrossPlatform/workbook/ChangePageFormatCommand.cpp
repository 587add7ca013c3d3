#include "CrossPlatform/workbook/ChangePageFormatCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "framework/core/language/ZResourceManager.h"

ChangePageFormatCommand::ChangePageFormatCommand(
    Workbook* workbook, const ZListType& oldFormat, const ZListType& newFormat)
    : mWorkbook(workbook)
    , mOldFormat(oldFormat)
    , mNewFormat(newFormat)
{
    setText(ZResourceManager::GetString(10897));
}

void ChangePageFormatCommand::redo()
{
    if (mWorkbook)
        mWorkbook->ApplyPageFormat(mNewFormat, true, mFirstRedo);
    mFirstRedo = false;
}

void ChangePageFormatCommand::undo()
{
    // The items' geometries come back with the page scene.
    if (mWorkbook)
        mWorkbook->ApplyPageFormat(mOldFormat, false, false);
}
