#include "CrossPlatform/workbook/ChangePalettesVisibilityCommand.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

ChangePalettesVisibilityCommand::ChangePalettesVisibilityCommand(Workbook*, WorkbookPage* page, bool show)
    : mPage(page)
    , mShow(show)
{
}

void ChangePalettesVisibilityCommand::redo()
{
    if (!mPage)
        return;
    mWasChecked = mPage->GetShowAllPalettesChecked();
    mToolVisible = mPage->IsToolPaletteVisible();
    mDisplayVisible = mPage->IsDisplayPaletteVisible();
    mControlVisible = mPage->IsControlBarVisible();
    mPage->SetAllPalettesClosed(!mShow);
    mPage->SetShowAllPalettesChecked(mShow);
}

void ChangePalettesVisibilityCommand::undo()
{
    if (!mPage)
        return;
    const auto restore = [](ConfigurableToolBar* palette, bool visible) {
        if (palette && palette->IsClosed() == visible)
            palette->SetClosed(!visible, false);
    };
    restore(mPage->GetToolPalette(), mToolVisible);
    restore(mPage->GetDisplayPalette(), mDisplayVisible);
    restore(mPage->GetControlBar(), mControlVisible);
    if (mPage->GetPlaceholder() && mPage->GetToolPalette())
        mPage->GetPlaceholder()->setVisible(mToolVisible);
    mPage->SetShowAllPalettesChecked(mWasChecked);
}
