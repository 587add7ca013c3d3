// The range a graph shows for the runs it shows, after each Stop: three 2-s runs of the computer's sound
// input, each louder than the last, recorded into a graph made before them. One run chosen in the
// graph's data-set list and "Scale every axis" give that run's own times and values, so do "Autoscale
// from Zero" and the value band of a range selection; no statistics pass or time copy fails to read a
// run at its Stop.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/support/LogCapture.h"

#include "framework/core/language/ZResourceManager.h"

#include <algorithm>

namespace {

class RunRangesRoadTest : public RoadGraphTools<RoadRunsFixture>
{
protected:
    static constexpr int RunCount = 3;
    static double LevelOf(int run) { return 0.1 + 0.2 * run; }

    // The lowest and highest values of a run, and its first and last times, by a plain loop.
    struct Extent
    {
        double mLow = 0;
        double mHigh = 0;
        double mFirst = 0;
        double mLast = 0;
    };
    static Extent ExtentOf(const RecordedRun& run)
    {
        Extent extent { run.mValues.first(), run.mValues.first(), run.mTimes.first(), run.mTimes.last() };
        for (double value : run.mValues) {
            extent.mLow = std::min(extent.mLow, value);
            extent.mHigh = std::max(extent.mHigh, value);
        }
        return extent;
    }
    // A graph of the sound made from the palette; three runs recorded into it with a stop after 2 s,
    // the tone louder for each.
    void RecordThreeRunsIntoAGraph(WorkbookItem*& item, VNPlotArea*& plotArea)
    {
        Window()->resize(1400, 900);
        Window()->show();
        ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
        item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
        ASSERT_NE(graph, nullptr) << "the palette made no graph";
        plotArea = graph->GetPlotAreas().value(0);
        ASSERT_TRUE(plotArea && !plotArea->GetLeftAxes().isEmpty());
        ChooseInTheMenu(plotArea->GetLeftAxes().first()->GetDataSelector(), mSound->GetLongName());
        ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("2")));
        for (int run = 0; run < RunCount; ++run) {
            ASSERT_TRUE(RoadSoundServer().SetToneLevel(LevelOf(run)))
                << qPrintable(RoadSoundServer().ErrorText());
            ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "run " << run + 1 << " went on past 2 s";
        }
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), RunCount);
        for (ZData::IDataInfo* run : runs)
            mRuns << RecordedRun::Read(*mSound, run->GetID());
        // The window takes the clicks once the recording's dialogs are through; the legend, closed as a
        // person closes it, leaves the boxes the whole plot.
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
        ASSERT_NO_FATAL_FAILURE(CloseTheLegend(*plotArea));
        const QPointF frame = FrameOf(*item);
        ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
        ASSERT_NO_FATAL_FAILURE(ClickOnPage(frame));
    }
    // The run alone in the graph's data-set list: every run ticked by Select All, all unticked by it
    // again, the run ticked.
    void ShowAlone(WorkbookItem& item, int run)
    {
        const auto tick = [&](const QString& entry, bool untick) {
            TickListEntry(
                item, QStringLiteral("AvailableDataSets"), entry,
                [entry](const QAction& action) { return action.text() == entry; }, untick);
        };
        ASSERT_NO_FATAL_FAILURE(tick(QStringLiteral("Select All"), false));
        ASSERT_NO_FATAL_FAILURE(tick(QStringLiteral("Select All"), true));
        ASSERT_NO_FATAL_FAILURE(tick(QStringLiteral("Run %1").arg(run + 1), false));
    }
    // The axis holds the span and is not more than twice as wide.
    static bool Holds(const ZLinearAxis& axis, double low, double high)
    {
        return axis.GetMinimum() <= low && axis.GetMaximum() >= high
            && axis.GetMaximum() - axis.GetMinimum() <= 2 * (high - low);
    }
    static QString RangeText(const ZLinearAxis& axis)
    {
        return QStringLiteral("%1 to %2").arg(axis.GetMinimum()).arg(axis.GetMaximum());
    }
    // "Autoscale from Zero" chosen from the plot area's menu, which a right click opens.
    void AutoscaleFromZero(VNPlotArea& plotArea)
    {
        const QString entry = ZResourceManager::GetString(13095);
        auto chosen = std::make_shared<bool>(false);
        mAsker->AnswerMenu(
            QStringLiteral("ZPropertyContextMenu"), [this, entry, chosen](QMenu& menu) -> QAction* {
                QAction* action = ChooseEntry(menu, entry);
                *chosen = action != nullptr;
                return action;
            });
        // Where the window shows the point: the menu comes from the window's own press.
        const QPoint at = PageView()->viewport()->mapTo(
            Window(), PageView()->mapFromScene(plotArea.GetDataArea()->sceneBoundingRect().center()));
        QTest::mouseMove(Window()->windowHandle(), at);
        QTest::mouseClick(Window()->windowHandle(), Qt::RightButton, {}, at);
        ASSERT_TRUE(*chosen) << "the plot area's menu has no " << qPrintable(entry);
    }
};

TEST_F(RunRangesRoadTest, EachRunShownAloneGetsItsOwnRangeAfterEveryStop)
{
    const LogCapture log;
    WorkbookItem* item = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(RecordThreeRunsIntoAGraph(item, plotArea));
    ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
    ZLinearAxis* vertical = plotArea->GetLeftAxes().first();

    // The loudest, the quietest and the middle one, each alone and scaled by the tool bar's button.
    for (int run : { 2, 0, 1 }) {
        SCOPED_TRACE(run + 1);
        const Extent own = ExtentOf(mRuns[run]);
        ASSERT_NO_FATAL_FAILURE(ShowAlone(*item, run));
        ClickToolBar(*item, QStringLiteral("PropAutoScale"));
        EXPECT_TRUE(SettleUntil([&] { return Holds(*vertical, own.mLow, own.mHigh); }))
            << qPrintable(RangeText(*vertical)) << " for " << own.mLow << " to " << own.mHigh;
        EXPECT_TRUE(SettleUntil([&] { return Holds(*horizontal, own.mFirst, own.mLast); }))
            << qPrintable(RangeText(*horizontal)) << " s for " << own.mFirst << " to " << own.mLast;
    }
    SaveScreenshot(QStringLiteral("run-ranges-run-2-alone"));

    // No pass and no copy of the times failed to read a run at its Stop.
    EXPECT_EQ(log.Count(QStringLiteral("ZDataStatsCalculation::CalculatePass : reading")), 0)
        << qPrintable(log.Lines().filter(QStringLiteral("CalculatePass")).join(QLatin1Char('\n')));
    EXPECT_EQ(log.Count(QStringLiteral("ZIndependentMeasurement::UpdateDataSet: Error")), 0)
        << qPrintable(log.Lines().filter(QStringLiteral("UpdateDataSet")).join(QLatin1Char('\n')));

    // The loudest again, from zero: zero and all of it, no more than twice that.
    const Extent loudest = ExtentOf(mRuns[2]);
    ASSERT_NO_FATAL_FAILURE(ShowAlone(*item, 2));
    ASSERT_NO_FATAL_FAILURE(AutoscaleFromZero(*plotArea));
    EXPECT_TRUE(SettleUntil([&] {
        return Holds(*vertical, std::min(0.0, loudest.mLow), std::max(0.0, loudest.mHigh));
    })) << qPrintable(RangeText(*vertical));

    // A range selection over its second quarter, the whole height of the axis: Σ's maximum is the
    // run's in that time span.
    ClickToolBar(*item, QStringLiteral("PropAutoScale"));
    const double span = loudest.mLast - loudest.mFirst;
    const double from = loudest.mFirst + span / 4;
    const double to = loudest.mFirst + span / 2;
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    ZGraphSelectionTool* tool = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        DrawTheBox(*item, *graph, ScenePointOf(*plotArea, from, vertical->GetMaximum()) + QPointF(0, 2),
            ScenePointOf(*plotArea, to, vertical->GetMinimum()) - QPointF(0, 2), &tool));
    const std::pair<double, double> stretch = StretchOf(*plotArea, *BoxOf(*tool));
    const RangeFigures inside = FiguresOf(mRuns[2], stretch.first, stretch.second);
    ASSERT_GT(inside.mCount, 1000) << "the box holds too few samples";
    ASSERT_NO_FATAL_FAILURE(ShowTheStatisticsTable(*item));
    QMap<QString, QString> table;
    EXPECT_TRUE(SettleUntil([&] {
        table = StatisticsTable();
        return NumberIn(table.value(QStringLiteral("Count"))) == inside.mCount
            && Shows(table.value(QStringLiteral("Maximum")), inside.mMaximum)
            && Shows(table.value(QStringLiteral("Minimum")), inside.mMinimum);
    })) << qPrintable(table.value(QStringLiteral("Count")))
        << " points for " << inside.mCount << ", maximum "
        << qPrintable(table.value(QStringLiteral("Maximum"))) << " for " << inside.mMaximum;
    SaveScreenshot(QStringLiteral("run-ranges-selection"));
}

} // namespace
