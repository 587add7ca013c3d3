#include "CrossPlatform/workbook/ChangePalettesVisibilityCommand.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

ChangePalettesVisibilityCommand::ChangePalettesVisibilityCommand(
    Workbook* workbook, WorkbookPage* page, bool show)
    : WorkbookCommand(workbook, page, 12966)
    , mShow(show)
{
    if (!page)
        return;
    mToolVisible = page->IsToolPaletteVisible();
    mDisplayVisible = page->IsDisplayPaletteVisible();
    mControlVisible = page->IsControlBarVisible();
}

void ChangePalettesVisibilityCommand::redo()
{
    if (!mPage)
        return;
    mPage->SetShowAllPalettesChecked(mShow);
    mPage->SetAllPalettesClosed(!mShow);
}

void ChangePalettesVisibilityCommand::undo()
{
    if (!mPage)
        return;
    mPage->SetShowAllPalettesChecked(!mShow);
    const auto restore = [](ConfigurableToolBar* palette, bool visible) {
        if (palette && palette->IsClosed() == visible)
            palette->SetClosed(!visible, false);
    };
    restore(mPage->GetToolPalette(), mToolVisible);
    restore(mPage->GetDisplayPalette(), mDisplayVisible);
    restore(mPage->GetControlBar(), mControlVisible);
    if (mPage->GetPlaceholder() && mPage->GetToolPalette())
        mPage->GetPlaceholder()->setVisible(mToolVisible);
}
