// How a graph's axes follow a recording, by the way chosen in the Scaling list of its tool bar ("How
// the axes follow the data"), as a teacher watches it: Autoscale Once fits the axes to the run at the
// Stop and when chosen, Larger Only widens them and never narrows them, Always fits them all through
// the run; none turns the time axis into a strip chart that loses the run's start. The same in a graph
// made from the palette, opened from a file, pasted, and given another graph area after opening.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The texts of the Scaling list's entries.
constexpr int FollowingOnceText = 11128;
constexpr int FollowingLargerOnlyText = 11129;
constexpr int FollowingAlwaysText = 11130;
// The control bar's Delete Last Run button.
constexpr int FollowingDeleteRunButton = 5;

using FollowedRange = std::pair<double, double>;

class AxisFollowingRoadTest : public RoadGraphTools<RoadProbeFixture>
{
protected:
    void SetUp() override
    {
        RoadGraphTools<RoadProbeFixture>::SetUp();
        if (HasFatalFailure())
            return;
        PlugTheProbe();
    }

    static FollowedRange RangeOf(const ZLinearAxis& axis) { return { axis.GetMinimum(), axis.GetMaximum() }; }
    // A tenth of a minor division: an axis takes in new rows only past that.
    static double StepOf(const ZLinearAxis& axis)
    {
        const ZLinearScaleValues& scale = axis.GetScaleValues();
        const double minors = scale.GetNumberOfMinorDivisions();
        return scale.GetMajorDivisionSize() / (minors > 0.0 ? minors : 1.0) / 10.0;
    }
    static bool Holds(const ZLinearAxis& axis, const FollowedRange& range)
    {
        const double step = StepOf(axis);
        return axis.GetMinimum() <= range.first + step && axis.GetMaximum() + step >= range.second;
    }
    // Holds the range with no more than its own span again around it: fitted to it.
    static bool FitsTo(const ZLinearAxis& axis, const FollowedRange& range)
    {
        const double span = std::max(range.second - range.first, 1e-9);
        return Holds(axis, range) && axis.GetMaximum() - axis.GetMinimum() <= 2.0 * span + 2.0 * StepOf(axis);
    }
    static std::string Shown(const ZLinearAxis& axis)
    {
        return std::to_string(axis.GetMinimum()) + " .. " + std::to_string(axis.GetMaximum());
    }

    static VNLineGraph* GraphOf(WorkbookItem* item)
    {
        return item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    }
    // The page's items that show a line graph.
    QList<WorkbookItem*> GraphItems() const
    {
        QList<WorkbookItem*> graphs;
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (GraphOf(item))
                graphs.append(item);
        }
        return graphs;
    }
    static ZDataMeasurement* Volts() { return MeasurementNamed(QStringLiteral("Voltage")); }
    // The run being recorded or recorded last, from the measurement's own data set; the values a
    // teacher would look at, with their range worked out plainly.
    struct Run
    {
        RecordedRun mRun;
        FollowedRange mTimes { 0, 0 };
        FollowedRange mValues { 0, 0 };
        bool Has(int rows) const { return mRun.mValues.size() >= rows; }
    };
    static Run NewestRun()
    {
        Run run;
        ZDataMeasurement* volts = Volts();
        QList<QUuid> runs;
        if (volts)
            volts->GetDataSetIdsOfGroup(
                runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        if (runs.isEmpty())
            return run;
        run.mRun = RecordedRun::Read(*volts, runs.last());
        if (run.mRun.mValues.isEmpty())
            return run;
        run.mTimes = { run.mRun.mTimes.first(), run.mRun.mTimes.last() };
        run.mValues = { run.mRun.mValues.first(), run.mRun.mValues.first() };
        for (double value : qAsConst(run.mRun.mValues)) {
            run.mValues.first = std::min(run.mValues.first, value);
            run.mValues.second = std::max(run.mValues.second, value);
        }
        return run;
    }
    double NewestTime() const
    {
        const Run run = NewestRun();
        return run.mRun.mTimes.isEmpty() ? -1.0 : run.mRun.mTimes.last();
    }
    QToolButton* RecordButtonOfThePage() const
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        return bar ? bar->GetButton(RecordButton) : nullptr;
    }
    void StartRecording()
    {
        QToolButton* record = RecordButtonOfThePage();
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data stays greyed";
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_FALSE(ZExperimentControl::Instance()->IsIdle()) << "Record Data did not start";
    }
    void RecordUntil(double seconds)
    {
        ASSERT_TRUE(WaitOnTheClock([&] { return NewestTime() >= seconds; }))
            << "the run reached " << NewestTime() << " s of " << seconds << " s";
    }
    void Stop()
    {
        QTest::mouseClick(RecordButtonOfThePage(), Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        ASSERT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "Stop did not stop";
    }
    // One notch of the wheel towards the person at the scene point: a zoom in.
    void WheelOnPage(const QPointF& scenePoint)
    {
        QGraphicsView* view = PageView();
        QCoreApplication::processEvents();
        const QPoint at = view->mapFromScene(scenePoint);
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QCoreApplication::processEvents();
    }
    // The condition within the test clock's wait: the axes follow a turn or a range collection later.
    bool Soon(const std::function<bool()>& holds) { return WaitOnTheClock(holds); }

    // The start and the newest sample of the run in view on the time axis.
    void ExpectTheWholeRunInView(const ZLinearAxis& time, const char* when)
    {
        const Run run = NewestRun();
        EXPECT_TRUE(Soon([&] { return Holds(time, NewestRun().mTimes); }))
            << when << ": the time axis shows " << Shown(time) << " s of a run from " << run.mTimes.first
            << " to " << run.mTimes.second << " s";
    }

    // A graph from the palette showing the probe's voltage, its Scaling list set to the entry.
    WorkbookItem* MakeTheGraph(int scaling)
    {
        Window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        VNLineGraph* graph = GraphOf(item);
        if (!graph) {
            ADD_FAILURE() << "the palette made no graph";
            return nullptr;
        }
        auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
        ZDataMeasurement* volts = Volts();
        if (!vertical || !volts) {
            ADD_FAILURE() << "no vertical axis or no voltage";
            return nullptr;
        }
        ChooseFromTheAxisMenu(*vertical, volts->GetLongName());
        ChooseScalingOnTheToolBar(*item, scaling);
        return HasFailure() ? nullptr : item;
    }
};

// The walk of a lesson: the wheel zooms in during the run; Larger Only chosen then widens the axes to
// the whole run and keeps its start in view; Always fits them at once and again after a zoom, all
// through the run; Once keeps following and fits them at the Stop.
TEST_F(AxisFollowingRoadTest, EachWayTakesEffectWhenChosenDuringARunAndAtTheStop)
{
    WorkbookItem* item = MakeTheGraph(FollowingOnceText);
    ASSERT_NE(item, nullptr);
    VNPlotArea* plotArea = GraphOf(item)->GetPlotAreas().value(0);
    ZLinearAxis* time = plotArea->GetIndependentAxis();
    ZLinearAxis* vertical = plotArea->GetLeftAxes().value(0);
    ASSERT_TRUE(time && vertical);
    const QPointF middle = plotArea->GetDataArea()->sceneBoundingRect().center();
    const auto zoomIn = [&] {
        for (int notch = 0; notch < 8; ++notch)
            WheelOnPage(middle);
    };
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    ASSERT_NO_FATAL_FAILURE(RecordUntil(3));
    zoomIn();
    ASSERT_GT(time->GetMinimum(), NewestRun().mTimes.first) << "the wheel did not zoom: " << Shown(*time);

    ASSERT_NO_FATAL_FAILURE(ChooseScalingOnTheToolBar(*item, FollowingLargerOnlyText));
    ExpectTheWholeRunInView(*time, "Larger Only chosen");
    EXPECT_TRUE(Soon([&] { return Holds(*vertical, NewestRun().mValues); }))
        << "Larger Only chosen: the vertical axis shows " << Shown(*vertical);
    const FollowedRange widened = RangeOf(*time);
    ASSERT_NO_FATAL_FAILURE(RecordUntil(12));
    ExpectTheWholeRunInView(*time, "Larger Only at 12 s");
    EXPECT_LE(time->GetMinimum(), widened.first) << "the left end of the time axis climbed: " << Shown(*time);

    ASSERT_NO_FATAL_FAILURE(ChooseScalingOnTheToolBar(*item, FollowingAlwaysText));
    EXPECT_TRUE(Soon([&] {
        return FitsTo(*vertical, NewestRun().mValues) && FitsTo(*time, NewestRun().mTimes);
    })) << "Always chosen: the axes show "
        << Shown(*time) << " s and " << Shown(*vertical) << " V for values " << NewestRun().mValues.first
        << " .. " << NewestRun().mValues.second;
    ASSERT_NO_FATAL_FAILURE(RecordUntil(14));
    zoomIn();
    EXPECT_TRUE(Soon([&] {
        return FitsTo(*vertical, NewestRun().mValues) && FitsTo(*time, NewestRun().mTimes);
    })) << "Always after a zoom: the axes show "
        << Shown(*time) << " s and " << Shown(*vertical) << " V";
    ASSERT_NO_FATAL_FAILURE(RecordUntil(20));
    ExpectTheWholeRunInView(*time, "Always at 20 s");

    ASSERT_NO_FATAL_FAILURE(ChooseScalingOnTheToolBar(*item, FollowingOnceText));
    ASSERT_NO_FATAL_FAILURE(RecordUntil(24));
    ExpectTheWholeRunInView(*time, "Once at 24 s");
    ASSERT_NO_FATAL_FAILURE(Stop());
    const Run run = NewestRun();
    EXPECT_TRUE(Soon([&] {
        return FitsTo(*time, NewestRun().mTimes) && FitsTo(*vertical, NewestRun().mValues);
    })) << "at the Stop the axes show "
        << Shown(*time) << " s and " << Shown(*vertical) << " V for a run of " << run.mTimes.second
        << " s and values " << run.mValues.first << " .. " << run.mValues.second;
    SaveScreenshot(QStringLiteral("axis-following-modes-during-a-run"));
}

// The range a teacher gave the vertical axis by choosing Always and then Once, as the lesson's page
// needs it, stays through the next Record: the new run's first rows are drawn in it, not in the
// sensor's own range, until they leave it.
TEST_F(AxisFollowingRoadTest, TheRangeChosenStaysAtTheNextRecord)
{
    WorkbookItem* item = MakeTheGraph(FollowingOnceText);
    ASSERT_NE(item, nullptr);
    ZLinearAxis* vertical = GraphOf(item)->GetPlotAreas().value(0)->GetLeftAxes().value(0);
    ASSERT_NE(vertical, nullptr);
    const FollowedRange sensors = RangeOf(*vertical);
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    ASSERT_NO_FATAL_FAILURE(RecordUntil(3));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(ChooseScalingOnTheToolBar(*item, FollowingAlwaysText));
    ASSERT_NO_FATAL_FAILURE(ChooseScalingOnTheToolBar(*item, FollowingOnceText));
    const FollowedRange values = NewestRun().mValues;
    ASSERT_TRUE(Soon([&] { return FitsTo(*vertical, values); }))
        << "Always and Once chosen: the vertical axis shows " << Shown(*vertical) << " V for values "
        << values.first << " .. " << values.second;
    ASSERT_FALSE(FitsTo(*vertical, sensors)) << "the run fills the sensor's own range: nothing to tell apart";
    const FollowedRange chosen = RangeOf(*vertical);

    ASSERT_NO_FATAL_FAILURE(StartRecording());
    const auto keptChosen = [&] {
        return std::abs(vertical->GetMinimum() - chosen.first) <= StepOf(*vertical)
            && std::abs(vertical->GetMaximum() - chosen.second) <= StepOf(*vertical);
    };
    EXPECT_TRUE(keptChosen()) << "at the Record the vertical axis shows " << Shown(*vertical);
    ASSERT_NO_FATAL_FAILURE(RecordUntil(2));
    EXPECT_TRUE(Soon(keptChosen)) << "with the new run's rows the vertical axis shows " << Shown(*vertical);
    ASSERT_NO_FATAL_FAILURE(Stop());
    EXPECT_TRUE(Soon([&] { return FitsTo(*vertical, NewestRun().mValues); }))
        << "at the Stop the vertical axis shows " << Shown(*vertical);
}

class AxisFollowingDeletionRoadTest : public AxisFollowingRoadTest, public ::testing::WithParamInterface<int>
{
};

// Two runs, the second longer, and Delete Last Run on the control bar answered Yes: Once fits the time
// axis to the run left and, after Ctrl+Z, to both again; Larger Only keeps it as wide as it was.
TEST_P(AxisFollowingDeletionRoadTest, TheAxesTakeTheRangeOfTheRunsLeftWhenARunIsDeleted)
{
    const bool once = GetParam() == FollowingOnceText;
    WorkbookItem* item = MakeTheGraph(GetParam());
    ASSERT_NE(item, nullptr);
    ZLinearAxis* time = GraphOf(item)->GetPlotAreas().value(0)->GetIndependentAxis();
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    ASSERT_NO_FATAL_FAILURE(RecordUntil(4));
    ASSERT_NO_FATAL_FAILURE(Stop());
    const FollowedRange first = NewestRun().mTimes;
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    ASSERT_NO_FATAL_FAILURE(RecordUntil(12));
    ASSERT_NO_FATAL_FAILURE(Stop());
    const FollowedRange second = NewestRun().mTimes;
    ASSERT_TRUE(Soon([&] { return Holds(*time, second); })) << "the time axis shows " << Shown(*time);
    const FollowedRange bothShown = RangeOf(*time);

    mAsker->Answer(QStringLiteral("DeleteLastRun"), ZAskButton::Yes);
    QToolButton* remove = CurrentPage()->GetControlBar()->GetButton(FollowingDeleteRunButton);
    ASSERT_TRUE(remove && remove->isEnabled()) << "no Delete Last Run to click";
    QTest::mouseClick(
        remove, Qt::LeftButton, Qt::NoModifier, QPoint(remove->height() / 2, remove->height() / 2));
    ASSERT_EQ(NewestRun().mTimes, first) << "the last run was not deleted";
    if (once) {
        EXPECT_TRUE(Soon([&] { return FitsTo(*time, first); }))
            << "after the deletion the time axis shows " << Shown(*time) << " s for a run of " << first.second
            << " s";
        PressShortcut(QKeySequence::Undo);
        EXPECT_TRUE(Soon([&] { return FitsTo(*time, second); }))
            << "after the undo the time axis shows " << Shown(*time) << " s";
    } else {
        EXPECT_TRUE(Soon([&] { return Holds(*time, bothShown); }))
            << "Larger Only narrowed to " << Shown(*time);
    }
    SaveScreenshot(QStringLiteral("axis-following-deleted-run-%1").arg(once ? "once" : "larger-only"));
}

INSTANTIATE_TEST_SUITE_P(OnceAndLargerOnly, AxisFollowingDeletionRoadTest,
    ::testing::Values(FollowingOnceText, FollowingLargerOnlyText),
    [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == FollowingOnceText ? "Once" : "LargerOnly");
    });

// Where the graph comes from; each is then recorded into.
enum class GraphOrigin { Made, Opened, Pasted, AreaAddedAfterOpening };

struct FollowingCase
{
    const char* mName;
    GraphOrigin mOrigin;
    int mScaling;
};

void PrintTo(const FollowingCase& c, std::ostream* out)
{
    *out << c.mName;
}

class AxisFollowingOriginRoadTest : public AxisFollowingRoadTest,
                                    public ::testing::WithParamInterface<FollowingCase>
{
protected:
    // The graph the case records into, made its way: a file saved and opened again by the File menu,
    // Edit > Copy and Edit > Paste of the chosen graph, the graph area button of its tool bar.
    WorkbookItem* GraphOfTheCase()
    {
        WorkbookItem* made = MakeTheGraph(GetParam().mScaling);
        if (!made)
            return nullptr;
        switch (GetParam().mOrigin) {
        case GraphOrigin::Made:
            return made;
        case GraphOrigin::Pasted: {
            const QPointF frame = FrameOf(*made);
            ClickOnPage(frame);
            EXPECT_TRUE(made->isSelected()) << "the click did not choose the graph";
            const QList<WorkbookItem*> before = GraphItems();
            ChooseMenuEntry(*Window(), Action("mActionCopy"));
            ChooseMenuEntry(*Window(), Action("mActionPaste"));
            for (WorkbookItem* item : GraphItems()) {
                if (!before.contains(item))
                    return item;
            }
            ADD_FAILURE() << "Paste made no graph";
            return nullptr;
        }
        case GraphOrigin::Opened:
        case GraphOrigin::AreaAddedAfterOpening: {
            SaveAsThenOpenAgain(QStringLiteral("Following.vlm"));
            const QList<WorkbookItem*> graphs = GraphItems();
            if (graphs.size() != 1) {
                ADD_FAILURE() << graphs.size() << " graphs came back";
                return nullptr;
            }
            WorkbookItem* opened = graphs.first();
            if (GetParam().mOrigin == GraphOrigin::AreaAddedAfterOpening) {
                ClickOnPage(FrameOf(*opened));
                ClickToolBar(*opened, QStringLiteral("PropInsertXSynchronizedGraphArea"));
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return GraphOf(opened)->GetPlotAreas().size() == 2; }, 2000))
                    << "no second graph area";
            }
            return opened;
        }
        }
        return nullptr;
    }
};

// A run into the graph: Once and Larger Only keep the vertical axis wide during the run, Always fits
// it; at the Stop Once and Always fit both axes and Larger Only keeps them as wide as they were; the
// whole run stays in view throughout. The Scaling list shows the way chosen.
TEST_P(AxisFollowingOriginRoadTest, TheGraphFollowsARunAsItsWaySays)
{
    WorkbookItem* item = GraphOfTheCase();
    ASSERT_NE(item, nullptr);
    VNLineGraph* graph = GraphOf(item);
    EXPECT_EQ(graph->GetAutoScalingBehaviors().GetIndex(), GetParam().mScaling - FollowingOnceText);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ZLinearAxis* time = plotArea->GetIndependentAxis();
    ZLinearAxis* vertical = plotArea->GetLeftAxes().value(0);
    ASSERT_TRUE(time && vertical);
    const FollowedRange verticalBefore = RangeOf(*vertical);
    const FollowedRange timeBefore = RangeOf(*time);
    const bool always = GetParam().mScaling == FollowingAlwaysText;
    const bool largerOnly = GetParam().mScaling == FollowingLargerOnlyText;

    ASSERT_NO_FATAL_FAILURE(StartRecording());
    ASSERT_NO_FATAL_FAILURE(RecordUntil(3));
    ExpectTheWholeRunInView(*time, "at 3 s");
    if (always) {
        EXPECT_TRUE(Soon([&] { return FitsTo(*vertical, NewestRun().mValues); }))
            << "at 3 s the vertical axis shows " << Shown(*vertical) << " for values "
            << NewestRun().mValues.first << " .. " << NewestRun().mValues.second;
        EXPECT_TRUE(Soon([&] { return FitsTo(*time, NewestRun().mTimes); }))
            << "at 3 s the time axis shows " << Shown(*time);
    } else {
        EXPECT_TRUE(Holds(*vertical, verticalBefore))
            << "at 3 s the vertical axis shows " << Shown(*vertical);
    }
    ASSERT_NO_FATAL_FAILURE(RecordUntil(8));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ExpectTheWholeRunInView(*time, "at the Stop");
    const Run run = NewestRun();
    if (largerOnly) {
        EXPECT_TRUE(Holds(*vertical, verticalBefore) && Holds(*time, timeBefore))
            << "at the Stop the axes show " << Shown(*time) << " s and " << Shown(*vertical)
            << " V, before the run " << timeBefore.first << " .. " << timeBefore.second << " s and "
            << verticalBefore.first << " .. " << verticalBefore.second << " V";
    } else {
        EXPECT_TRUE(Soon([&] {
            return FitsTo(*time, NewestRun().mTimes) && FitsTo(*vertical, NewestRun().mValues);
        })) << "at the Stop the axes show "
            << Shown(*time) << " s and " << Shown(*vertical) << " V for a run of " << run.mTimes.second
            << " s and values " << run.mValues.first << " .. " << run.mValues.second;
    }
    EXPECT_EQ(graph->GetAutoScalingBehaviors().GetIndex(), GetParam().mScaling - FollowingOnceText);
    SaveScreenshot(QStringLiteral("axis-following-%1").arg(QString::fromLatin1(GetParam().mName)));
}

INSTANTIATE_TEST_SUITE_P(EveryOriginAndWay, AxisFollowingOriginRoadTest,
    ::testing::Values(FollowingCase { "MadeOnce", GraphOrigin::Made, FollowingOnceText },
        FollowingCase { "MadeLargerOnly", GraphOrigin::Made, FollowingLargerOnlyText },
        FollowingCase { "MadeAlways", GraphOrigin::Made, FollowingAlwaysText },
        FollowingCase { "OpenedOnce", GraphOrigin::Opened, FollowingOnceText },
        FollowingCase { "OpenedLargerOnly", GraphOrigin::Opened, FollowingLargerOnlyText },
        FollowingCase { "OpenedAlways", GraphOrigin::Opened, FollowingAlwaysText },
        FollowingCase { "PastedOnce", GraphOrigin::Pasted, FollowingOnceText },
        FollowingCase { "PastedLargerOnly", GraphOrigin::Pasted, FollowingLargerOnlyText },
        FollowingCase { "PastedAlways", GraphOrigin::Pasted, FollowingAlwaysText },
        FollowingCase { "AreaAddedOnce", GraphOrigin::AreaAddedAfterOpening, FollowingOnceText },
        FollowingCase { "AreaAddedLargerOnly", GraphOrigin::AreaAddedAfterOpening, FollowingLargerOnlyText },
        FollowingCase { "AreaAddedAlways", GraphOrigin::AreaAddedAfterOpening, FollowingAlwaysText }),
    [](const ::testing::TestParamInfo<FollowingCase>& info) { return std::string(info.param.mName); });

} // namespace
