/*
 * Builds a workbook and a page control bar under an application started with and without the
 * RunMode argument, and checks which controls are hidden. The application object comes first in
 * each round because the widgets take their mode from it, and it is destroyed last.
 */
#include "tests/CrossPlatform/app/object/AppUnderTest.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/Workbook.h"

#include <QToolBar>
#include <QToolButton>

namespace {

TEST(WorkbookRunModeTest, TheCornerToolBarIsHiddenInRunModeOnly)
{
    for (const bool runMode : { false, true }) {
        AppUnderTest app(runMode ? QStringList { QStringLiteral("RunMode") } : QStringList {});
        ASSERT_EQ(app->IsRunMode(), runMode);
        Workbook workbook(nullptr, true);
        QToolBar* corner = workbook.GetCornerToolBar();
        ASSERT_NE(corner, nullptr);
        // The workbook is never shown, so isVisible would be false in both modes; isHidden tells
        // whether the tool bar itself was hidden.
        EXPECT_EQ(corner->isHidden(), runMode) << runMode;
        // In run mode the tool bar still exists but is not installed as the corner widget.
        EXPECT_EQ(workbook.cornerWidget(Qt::TopLeftCorner), runMode ? nullptr : corner) << runMode;
    }
}

TEST(WorkbookRunModeTest, PaletteButtonsAreHiddenFromTheStartInRunMode)
{
    for (const bool runMode : { false, true }) {
        AppUnderTest app(runMode ? QStringList { QStringLiteral("RunMode") } : QStringList {});
        PageControlBar bar(nullptr);
        ASSERT_NE(bar.GetCloseButton(), nullptr);
        ASSERT_NE(bar.GetVisibilityButton(), nullptr);
        EXPECT_EQ(bar.GetCloseButton()->isHidden(), runMode) << runMode;
        EXPECT_EQ(bar.GetVisibilityButton()->isHidden(), runMode) << runMode;
        // Unlocking the page does not bring them back.
        bar.SetLocked(false);
        EXPECT_EQ(bar.GetCloseButton()->isHidden(), runMode) << runMode;
    }
}

} // namespace
