/*
 * Exercises a line graph that sits on a workbook page: what it starts with, how its plot areas are
 * added, stacked, moved and removed, how auto scaling moves the shared horizontal axis, and which
 * labels its axes paint. Most tests act on mGraph and mItem of the LineGraphOnPage fixture and
 * call GrowTo first to get the plot areas they index. Tests of creation and of usual sizes make a
 * graph of their own, through the registry or inside a new item. The scaling tests read the
 * horizontal axis after plot areas have reported or after OnAutoScale, so the number and order of
 * these calls decide the range they see.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/PaintedAxisLabels.h"

#include <QCoreApplication>
#include <QDateTime>

#include <memory>

namespace {

TEST_F(LineGraphOnPage, ANewGraphHasOnePlotAreaItsDefaultListsAndTakesDrops)
{
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 1);
    EXPECT_EQ(mGraph->GetContainer(), static_cast<IWorkbookItemContent*>(mItem));
    const ZIntRangeWithStateType& slider = mGraph->GetSmoothingSlider();
    EXPECT_EQ(slider.mMinimum, 7);
    EXPECT_EQ(slider.mMaximum, 51);
    EXPECT_EQ(slider.mValue, 7);
    const ZCheckListWithStateType& statistics = mGraph->GetStatisticsList();
    EXPECT_EQ(statistics.mNames.size(), 6);
    // The checks map an entry's index to its state. Only index 2 is in the map, and
    // SelectedStatistics has to give the same choice back as a plain list.
    EXPECT_EQ(statistics.mChecks, (QMap<int, bool> { { 2, true } }));
    EXPECT_FALSE(statistics.mState);
    EXPECT_EQ(mGraph->SelectedStatistics(), QList<int>({ 2 }));
    EXPECT_TRUE(mGraph->acceptDrops());
    EXPECT_TRUE(mGraph->AreDropsAccepted());
    EXPECT_EQ(mGraph->GetAutoScalingBehaviors().GetNames().size(), 3);
    EXPECT_TRUE(mGraph->GetAutoScalingBehaviors().mState);
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropInsertXSynchronizedGraphArea));
    EXPECT_FALSE(mGraph->IsEnabledFlag(VNLineGraph::DataExclusionOperations));
    // Each plot area is laid out by the graph, which lines their axes up.
    EXPECT_FALSE(PlotArea(0)->GetLaysOutItself());
    EXPECT_EQ(PlotArea(0)->GetOwner(), static_cast<IPlotAreaOwner*>(mGraph));
}

TEST(VNLineGraphFactoryTest, BothGraphClassNamesMakeGraphsWithAPlotArea)
{
    // This test runs without the fixture, so it sets up the shared state itself. Stored settings
    // are cleared first because a new graph takes its defaults from them, and the repository has
    // to exist before the graph asks it for a data bundle.
    ZSettings().clear();
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    for (const QString& name :
        { DisplayClassNames::LineGraphClass, DisplayClassNames::SpecialLineGraphClass }) {
        SCOPED_TRACE(name.toStdString());
        // The registry hands back a plain QObject that this pointer owns. It is freed at the end
        // of each pass, so no graph is left when the repository is destroyed after the loop.
        std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(name));
        auto* graph = qobject_cast<VNLineGraph*>(made.get());
        ASSERT_NE(graph, nullptr);
        // The cast above also accepts subclasses, and the special graph passes it as a
        // VNLineGraph. Comparing the class name proves that the exact class was made.
        EXPECT_EQ(graph->metaObject()->className(), name);
        EXPECT_EQ(graph->GetPlotAreas().size(), 1);
        // Only the special graph's render sets show calibration runs alone.
        const QList<ZRenderSet*>& renderSets = graph->GetPlotAreas().first()->GetRenderSets();
        ASSERT_FALSE(renderSets.isEmpty());
        for (const ZRenderSet* renderSet : renderSets)
            EXPECT_EQ(renderSet->GetCalibrationRunsOnly(), name == DisplayClassNames::SpecialLineGraphClass);
        // Without a frame the state update waits.
        EXPECT_EQ(graph->GetStateUpdateCount(), 0);
        // The display's bundle is held by the repository while the graph lives, with no input yet.
        EXPECT_NE(graph->GetDataBundle(), nullptr);
        EXPECT_EQ(graph->FirstInputSourceType(), 0);
    }
    ZDataRepository::DestroyInstance();
}

// The settings are written before the graph is made, since a graph picks them up while it is
// created. The fixture's own graph already exists by then and is not looked at.
TEST_F(LineGraphOnPage, UserDefaultsFromTheSettingsReachANewGraph)
{
    ZSettings settings;
    settings.setValue(QStringLiteral("AutoScaleFromZero"), true);
    settings.setValue(QStringLiteral("PropColorStrategy"), 2);
    settings.sync();
    std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(DisplayClassNames::LineGraphClass));
    auto* graph = qobject_cast<VNLineGraph*>(made.get());
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->GetAutoScaleFromZero());
    // The one stored flag shows up twice, as the graph's own value and as the check at index 0 of
    // the options list. The two have to agree.
    EXPECT_TRUE(graph->GetAutoScaleOptions().mChecks.value(0));
    EXPECT_FALSE(graph->GetAutoScaleOptions().mState);
    EXPECT_EQ(graph->ColorStrategyList().GetIndex(), 2);
}

TEST_F(LineGraphOnPage, ANewPlotAreaStartsOnTheHorizontalRangeOfTheLastOne)
{
    // The two plot areas get different ranges, 0 to 5 and 20 to 80, so the result tells which one
    // the third was started from.
    GrowTo(2);
    PlotArea(0)->GetIndependentAxis()->SetRange(0, 5);
    PlotArea(1)->GetIndependentAxis()->SetRange(20, 80);
    VNPlotArea* third = mGraph->CreatePlotArea(2, true);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 3);
    EXPECT_DOUBLE_EQ(third->GetIndependentAxis()->GetMinimum(), 20);
    EXPECT_DOUBLE_EQ(third->GetIndependentAxis()->GetMaximum(), 80);
    // A null plot area is refused with false.
    EXPECT_FALSE(mGraph->InsertPlotArea(nullptr, 0));
}

TEST_F(LineGraphOnPage, StackedPlotAreasNeverGetNegativeHeights)
{
    struct Case
    {
        QSizeF size;
        int plotAreas;
    };
    const Case cases[] = { { { 600, 600 }, 3 }, { { 40, 3 }, 3 }, { { 1, 1 }, 4 }, { { 300, 10 }, 2 } };
    GrowTo(4);
    // The graph takes the whole item.
    mItem->SetShowTitle(false);
    for (const Case& c : cases) {
        while (mGraph->GetPlotAreas().size() > c.plotAreas)
            mGraph->RemovePlotArea(0);
        mItem->resize(c.size);
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " " << c.plotAreas);
        // Starting at -1 lets a first top of 0 pass the strict comparison. After that each top
        // must lie below the one before, even when there is hardly any height to share out.
        double previousTop = -1;
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
            EXPECT_GE(plotArea->geometry().height(), 0.0);
            // The bottom may not pass the item's height unless the top already lies beyond it. In
            // an item 3 high, a plot area whose top is at 5 must also end at 5, which leaves it a
            // height of 0.
            EXPECT_LE(plotArea->geometry().bottom(), std::max(c.size.height(), plotArea->geometry().top()));
            EXPECT_GT(plotArea->geometry().top(), previousTop);
            previousTop = plotArea->geometry().top();
        }
    }
}

// Scaling: every plot area reports, and only the last report moves the shared horizontal axis.
class LineGraphScaling : public LineGraphOnPage
{
protected:
    // Reads the third plot area, so a test must call GrowTo(3) before using it.
    ZLinearAxis* Horizontal() const { return PlotArea(2)->GetIndependentAxis(); }
};

TEST_F(LineGraphScaling, ThreePlotAreasChangeTheHorizontalAxisOnceAfterTheThirdReport)
{
    GrowTo(3);
    Horizontal()->SetRange(0, 100);
    ZUndoStack* undo = ZUndoStack::Instance();
    const int before = undo->ActiveIndex();
    mGraph->DataRangesCollected(true);
    // Two of three reports are in. Neither the range nor the undo stack may have changed yet.
    mGraph->DataRangesCollected(true);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMaximum(), 100);
    EXPECT_EQ(undo->ActiveIndex(), before);

    // The third report completes the round. There is no data, so 0 to 100 gives way to the default
    // range of -1 to 10, recorded as exactly one undo step.
    mGraph->DataRangesCollected(true);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMinimum(), -1);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMaximum(), 10);
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    // A macro left open would take later commands into the same step.
    EXPECT_FALSE(undo->IsInMacro());
    undo->Undo();
    EXPECT_DOUBLE_EQ(Horizontal()->GetMinimum(), 0);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMaximum(), 100);

    // A scaling command starts the count afresh.
    mGraph->OnAutoScale();
    // Three reports were already counted above, so a count that simply went on would reach 6 here.
    // The axis, back at 100 after the undo, is read without running the event loop, so all the
    // reports must come in during OnAutoScale itself.
    EXPECT_EQ(mGraph->GetAutoScaleCounter(), 3);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMaximum(), 10);
}

TEST_F(LineGraphScaling, AnEmptyGraphScalesToItsDefaultRange)
{
    struct Case
    {
        const char* name;
        bool clockTime;
        bool fromZero;
        double minimum, maximum;
    };
    // Creation time is in seconds since the epoch, as the check against the current time confirms.
    // A value in milliseconds would miss the tolerance of 5 by far.
    const double created = double(mGraph->GetCreationTime());
    const Case cases[] = {
        { "time", false, false, -1, 10 },
        { "date and time", true, false, created, created + 10 },
        // From zero leaves a range that already crosses zero alone.
        { "time from zero", false, true, -1, 10 },
    };
    EXPECT_LE(std::abs(created - QDateTime::currentSecsSinceEpoch()), 5.0);
    GrowTo(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind of axis is set before scaling because the default range depends on it: -1 to 10
        // for plain time, but creation time to 10 seconds later for clock time.
        Horizontal()->SetClockTime(c.clockTime);
        // The axis is put on 3 to 4 in each pass, a range that no case expects, so a result cannot
        // be left over from the pass before.
        Horizontal()->SetRange(3, 4);
        mGraph->SetAutoScaleFromZero(c.fromZero);
        mGraph->OnAutoScale();
        EXPECT_DOUBLE_EQ(Horizontal()->GetMinimum(), c.minimum);
        EXPECT_DOUBLE_EQ(Horizontal()->GetMaximum(), c.maximum);
    }
}

// An empty graph wants to scale to -1 to 10, and each lock lets only part of that through. With
// scaling locked the span of 20 survives: the start differs by -1 - 20 = -21 and the end by 10 -
// 40 = -30, so 20 to 40 moves by -21.
TEST_F(LineGraphScaling, ALockedAxisKeepsItsSpanOrItsOrigin)
{
    GrowTo(3);
    Horizontal()->SetRange(20, 40);
    Horizontal()->SetScalingLocked(true);
    mGraph->OnAutoScale();
    // Shifted by the larger of the two end differences: max(-21, -30).
    EXPECT_DOUBLE_EQ(Horizontal()->GetMinimum(), -1);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMaximum(), 19);

    Horizontal()->SetScalingLocked(false);
    Horizontal()->SetRange(-5, 40);
    // Now the origin is held instead. The minimum stays at -5 and only the maximum takes the
    // wanted value of 10. The other lock was taken off first so that this one acts alone.
    Horizontal()->SetTranslationLocked(true);
    mGraph->OnAutoScale();
    EXPECT_DOUBLE_EQ(Horizontal()->GetMinimum(), -5);
    EXPECT_DOUBLE_EQ(Horizontal()->GetMaximum(), 10);
}

// The stored active index after removals and moves: -1 stands for the last plot area.
TEST_F(LineGraphOnPage, TheActivePlotAreaFollowsRemovalsAndMoves)
{
    struct Case
    {
        const char* name;
        int active;
        int removed;
        int expectedActive; // index in the list before the change; -1 none
    };
    // The stored index has to follow the plot area, not the position. With 3 active and 1 removed,
    // the same plot area stays active although its index drops to 2. When the active one itself
    // goes, the next one takes its place, as in 1 to 2, and if there is no next one the new last
    // does, as in 3 to 2.
    const Case cases[] = {
        { "last active, last removed", 3, 3, 2 },
        { "active below the removed one", 3, 1, 3 },
        { "active above the removed one", 0, 2, 0 },
        { "middle active removed", 1, 1, 2 },
        { "the last by default, last removed", -1, 3, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass removes one plot area, so the fourth is added again here.
        GrowTo(4);
        // The list is copied before the change, so the expectations compare plot areas by identity
        // rather than by an index that may have shifted.
        const QList<VNPlotArea*> before = mGraph->GetPlotAreas();
        // Null stands for no explicit choice, in which case the last plot area counts as active.
        mGraph->SetActivePlotArea(c.active >= 0 ? before.at(c.active) : nullptr);
        ASSERT_TRUE(mGraph->RemovePlotArea(c.removed));
        ASSERT_NE(mGraph->ActivePlotArea(), nullptr);
        EXPECT_EQ(mGraph->ActivePlotArea(), before.at(c.expectedActive));
    }

    GrowTo(4);
    const QList<VNPlotArea*> before = mGraph->GetPlotAreas();
    mGraph->SetActivePlotArea(before.at(1));
    // First the active plot area itself moves, then another one does. Both times the answer must
    // remain the same object, whatever index it has now.
    mGraph->MovePlotArea(1, 3);
    EXPECT_EQ(mGraph->ActivePlotArea(), before.at(1));
    mGraph->MovePlotArea(0, 2);
    EXPECT_EQ(mGraph->ActivePlotArea(), before.at(1));
    // With four plot areas the valid indexes are 0 to 3. Here -1 is refused as well and does not
    // mean the last one, as it does for the stored index.
    EXPECT_FALSE(mGraph->RemovePlotArea(4));
    EXPECT_FALSE(mGraph->RemovePlotArea(-1));

    mGraph->ClearPlotAreas();
    // With an empty list there is no last plot area to fall back on, so the answers are null and
    // -1.
    EXPECT_EQ(mGraph->ActivePlotArea(), nullptr);
    EXPECT_EQ(mGraph->ActivePlotAreaIndex(), -1);
}

TEST_F(LineGraphOnPage, AnAddAxisRequestAfterTheActiveBottomPlotAreaWentActsOnTheNewLastOne)
{
    GrowTo(3);
    mGraph->SetActivePlotArea(PlotArea(2));
    mGraph->RemovePlotArea(2);
    const int axesBefore = PlotArea(1)->GetLeftAxes().size();
    // The signal names no plot area, so the graph has to choose one, and the stored choice has
    // just been removed. The axes are counted right after the emit, so the request must be handled
    // during it.
    emit mGraph->NotifyInsertVerticalAxis();
    EXPECT_EQ(PlotArea(1)->GetLeftAxes().size(), axesBefore + 1);
    // The count was taken from plot area 1, so this relies on both plot areas starting with the
    // same number of left axes.
    EXPECT_EQ(PlotArea(0)->GetLeftAxes().size(), axesBefore);
}

// ActivePlotArea falls back on the last plot area, but the active mark does not: neither a single
// plot area nor the last of two is marked until one is activated or gets the focus. Move mode then
// hides the mark.
TEST_F(LineGraphOnPage, OnlyAStoredIndexMarksAPlotAreaActiveAmongSeveral)
{
    EXPECT_FALSE(mGraph->IsPlotAreaActive(PlotArea(0)));
    GrowTo(2);
    EXPECT_FALSE(mGraph->IsPlotAreaActive(PlotArea(1)));
    mGraph->PlotAreaActivated(PlotArea(1));
    EXPECT_TRUE(mGraph->IsPlotAreaActive(PlotArea(1)));
    EXPECT_FALSE(mGraph->IsPlotAreaActive(PlotArea(0)));
    mGraph->PlotAreaFocusChanged(PlotArea(0), true);
    EXPECT_TRUE(mGraph->IsPlotAreaActive(PlotArea(0)));
    // The data area of the current plot area shows it without the focus.
    EXPECT_TRUE(PlotArea(0)->IsDataAreaActive());
    EXPECT_FALSE(PlotArea(1)->IsDataAreaActive());
    mGraph->SetMoveMode(true);
    EXPECT_FALSE(mGraph->IsPlotAreaActive(PlotArea(0)));
    EXPECT_FALSE(PlotArea(0)->IsDataAreaActive());
}

// A page of four displays in a small window leaves each graph a cell about 125 pixels wide.
TEST_F(LineGraphOnPage, SmallGraphsDrawAxisLabelsThatKeepClear)
{
    // Label texts and their widths depend on the language of the numbers, so it is fixed before
    // anything is painted.
    UseEnglishNumberTexts();
    for (const QSizeF size :
        { QSizeF(125, 150), QSizeF(160, 120), QSizeF(200, 150), QSizeF(250, 200), QSizeF(400, 300) }) {
        for (double seconds : { 10.0, 2.0, 120.0 }) {
            SCOPED_TRACE(
                testing::Message() << size.width() << "x" << size.height() << ", " << seconds << " s");
            mItem->resize(size);
            // Layout after a resize runs through posted events, and handling one may post another,
            // hence several rounds before the axes are read.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            ZLinearAxis* time = PlotArea(0)->GetIndependentAxis();
            time->SetRange(0, seconds);
            // Makes sure the axis took the range as given; otherwise the labels of some other
            // range would be checked.
            ASSERT_EQ(time->GetMaximum(), seconds);
            for (ZLinearAxis* axis : { time, PlotArea(0)->GetAxis(ZPlotArea::LeftAxis, 0) }) {
                const PaintedAxisLabels labels = PaintedAxisLabels::Of(*axis);
                // An empty string means that no two labels collide. The joined labels are added to
                // the message of a failure.
                EXPECT_EQ(labels.FirstCollision(axis->IsHorizontal()), std::string()) << labels.Joined();
            }
        }
    }
}

TEST_F(LineGraphOnPage, GraphsOfUsualSizesDrawTheAxisLabelsTheyAlwaysDrew)
{
    UseEnglishNumberTexts();
    struct Case
    {
        QSizeF mSize;
        double mSeconds;
        QStringList mTime;
        QStringList mValues;
    };
    const QStringList values = { "-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10" };
    // The label step depends on both range and size: 10 seconds go in steps of 2 at a width of 600
    // and in steps of 1 at 1000. Decimals are the same along an axis, so the range of 2 seconds
    // starts with 0.0. The value axis shows the same labels at every height used here.
    const Case cases[] = {
        { { 600, 400 }, 10, { "0", "2", "4", "6", "8", "10" }, values },
        { { 600, 400 }, 2, { "0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0" },
            values },
        { { 800, 600 }, 120,
            { "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120" }, values },
        { { 1000, 700 }, 10, { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }, values },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.mSize.width() << "x" << c.mSize.height() << ", " << c.mSeconds << " s");
        // Each case gets its own item, sized before its content is created, so the graph starts at
        // that size. The item is a local that the scene does not outlive: its destructor takes it
        // out of the scene at the end of the pass.
        StandardWorkbookItem item;
        mScene.addItem(&item);
        item.resize(c.mSize);
        ASSERT_TRUE(item.CreateContent(DisplayClassNames::LineGraphClass));
        auto* graph = qobject_cast<VNLineGraph*>(item.GetContentWidget());
        ASSERT_NE(graph, nullptr);
        VNPlotArea* pane = graph->GetPlotAreas().value(0);
        ASSERT_NE(pane, nullptr);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        pane->GetIndependentAxis()->SetRange(0, c.mSeconds);
        EXPECT_EQ(
            PaintedAxisLabels::Of(*pane->GetIndependentAxis()).Joined(), c.mTime.join(' ').toStdString());
        EXPECT_EQ(PaintedAxisLabels::Of(*pane->GetAxis(ZPlotArea::LeftAxis, 0)).Joined(),
            c.mValues.join(' ').toStdString());
    }
}

} // namespace
