#include "tests/CrossPlatform/app/object/AppUnderTest.h"

#include "CrossPlatform/workbook/Workbook.h"

#include <QToolBar>

namespace {

TEST(WorkbookRunModeTest, TheCornerToolBarIsHiddenInRunModeOnly)
{
    for (const bool runMode : { false, true }) {
        AppUnderTest app(runMode ? QStringList { QStringLiteral("RunMode") } : QStringList {});
        ASSERT_EQ(app->IsRunMode(), runMode);
        Workbook workbook(nullptr, true);
        QToolBar* corner = workbook.GetCornerToolBar();
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->isHidden(), runMode) << runMode;
        EXPECT_EQ(workbook.cornerWidget(Qt::TopLeftCorner), runMode ? nullptr : corner) << runMode;
    }
}

} // namespace
