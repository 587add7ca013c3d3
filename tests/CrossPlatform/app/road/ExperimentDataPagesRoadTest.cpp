// Experiment Data's tabs in a new experiment, as a person looks through them: the tab of the histogram
// and FFT snapshots, empty, says that it holds no snapshots.
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/ExperimentDataSummaryTabBar.h"
#include "CrossPlatform/datapanel/ExperimentDataTreeWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "framework/core/language/ZResourceManager.h"

#include <QTest>

namespace {

class ExperimentDataPagesRoadTest : public RoadRunsFixture
{
};

TEST_F(ExperimentDataPagesRoadTest, TheEmptySnapshotsTabSaysItHoldsNoSnapshots)
{
    Window()->resize(1400, 900);
    ASSERT_NE(OpenExperimentData(), nullptr);
    ExperimentDataView* view = PageToolManager::Instance()->GetExperimentDataView();
    ExperimentDataSummaryTabBar* tabs = view->GetTabBar();
    ASSERT_NE(tabs, nullptr);
    // The tabs show icons; a person finds this one by its tool tip.
    int tab = -1;
    for (int index = 0; index < tabs->count(); ++index)
        tab = tabs->tabToolTip(index) == ZResourceManager::GetString(12824) ? index : tab;
    ASSERT_GE(tab, 0) << "no tab of the histogram and FFT data";
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    auto* page = view->findChild<ExperimentDataHistogram*>();
    ASSERT_TRUE(page && SettleUntil([page] { return page->isVisible(); })) << "the tab did not show its page";
    QTreeWidgetItem* empty = page->GetEmptyPageRow();
    ASSERT_TRUE(empty && !empty->isHidden()) << "the empty page shows no message";
    EXPECT_EQ(ZResourceManager::GetString(ExperimentDataTreeWidget::MessageTextId(empty->type())),
        QStringLiteral("There are no histogram or FFT snapshots in this experiment yet."));
    // As a person reads it once the panel has slid open.
    EXPECT_TRUE(ToolPaletteAtRest());
    SaveScreenshot(QStringLiteral("road-experiment-data-snapshots-empty"));
}

} // namespace
