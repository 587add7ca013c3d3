// A long run of a probe on the simulated interface, recorded by Record Data and Stop on the test clock
// at the bar's fastest rate, on a graph made from the palette: a new box by Select, the statistics table
// and a linear fit on it. The window answers a click on its menu bar while the figures are computed,
// the figures are those of the rows in the box's stretch of time, and a pulled handle brings the
// figures of each new stretch. A wheel zoom and a drag of the box settle at once, the Mean shown.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QElapsedTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int FasterRateButton = 8;
// Rows of the run: long enough that a statistics pass over a third of it is under way when the menu
// bar is clicked, short enough to record quickly on the test clock.
constexpr int RunRows = 2000000;
// What a click on the menu bar may wait at most, and the longest wait for figures.
constexpr qint64 MenuAnswerMs = 100;
constexpr int FiguresWaitMs = 20000;

// The statistics a bundle announces for its dependent input: every announcement counts, as each
// shows the read-outs new figures or takes them away.
class AnnouncedStatistics : public ZEventHandlerHost
{
public:
    explicit AnnouncedStatistics(ZData::IDataBundle& bundle)
    {
        bundle.DataStatsChanged.AddHandler(ZTwoArgDelegate(this, &AnnouncedStatistics::OnStatistics));
    }
    int mCount = 0;

private:
    void OnStatistics(ZData::IDataBundle&, ZData::ZDataStatsEventArgs& args)
    {
        if (args.mRecord.mInputIndex == 1)
            ++mCount;
    }
};

class GraphSelectionLongRunRoadTest : public RoadGraphTools<RoadProbeFixture>
{
protected:
    void SetUp() override
    {
        RoadGraphTools<RoadProbeFixture>::SetUp();
        if (HasFatalFailure())
            return;
        // A tone of 44 samples a period about the probe's middle code.
        PlugTheProbe(
            [](int, qint64 frame) { return quint16(8192 + std::lround(3000 * std::sin(frame / 7.0))); });
    }
    static VNLineGraph* GraphOf(WorkbookItem* item)
    {
        return item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    }
    static ZDataMeasurement* Volts()
    {
        OrvikSensor* probe = Probe();
        OrvikMeasurement* volts = probe ? probe->FindMeasurementById(1) : nullptr;
        return volts
            ? dynamic_cast<ZDataMeasurement*>(ZDataRepository::Instance()->GetDataSource(volts->GetEUID()))
            : nullptr;
    }
    static int Rows(ZDataMeasurement& measurement)
    {
        ZDataSet* run = measurement.GetDataSet(measurement.GetLastOwnDataSetId());
        return run ? int(run->GetCount()) : 0;
    }
    // A click on the File menu's title, posted to the bar as the window system hands it over, so that it
    // waits behind whatever the main thread has to do: the milliseconds until the menu shows, then the
    // menu closed by Escape; -1 when it never showed.
    qint64 ClickTheMenuBar()
    {
        QMenuBar* bar = Window()->menuBar();
        QAction* title = bar ? bar->actions().value(0) : nullptr;
        QMenu* menu = title ? title->menu() : nullptr;
        if (!menu)
            return -1;
        const QPoint at = bar->actionGeometry(title).center();
        QElapsedTimer waited;
        waited.start();
        QCoreApplication::postEvent(bar,
            new QMouseEvent(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(bar,
            new QMouseEvent(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton,
                Qt::NoButton, Qt::NoModifier));
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            return -1;
        const qint64 answered = waited.elapsed();
        QTest::keyClick(menu, Qt::Key_Escape);
        return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000) ? answered : -1;
    }

    WorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
    VNPlotArea* mPlotArea = nullptr;
    VNLinearAxis* mVertical = nullptr;
    RecordedRun mRun;

    // The graph from the palette showing the probe, a run recorded at the fastest rate the bar offers,
    // and the graph chosen by a click on its frame and scaled to its run by its tool bar's button.
    void RecordALongRun()
    {
        Window()->resize(1400, 900);
        Window()->show();
        ZDataMeasurement* volts = Volts();
        ASSERT_NE(volts, nullptr);
        mItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        mGraph = GraphOf(mItem);
        ASSERT_NE(mGraph, nullptr) << "the palette made no graph";
        mPlotArea = mGraph->GetPlotAreas().value(0);
        ASSERT_NE(mPlotArea, nullptr);
        mVertical = qobject_cast<VNLinearAxis*>(mPlotArea->GetLeftAxes().value(0));
        ASSERT_NE(mVertical, nullptr);
        ChooseFromTheAxisMenu(*mVertical, volts->GetLongName());

        PageControlBar* bar = CurrentPage()->GetControlBar();
        ASSERT_NE(bar, nullptr);
        QToolButton* faster = bar->GetButton(FasterRateButton);
        ASSERT_NE(faster, nullptr);
        for (int press = 0; press < 20 && faster->isEnabled(); ++press) {
            QTest::mouseClick(faster, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        QToolButton* record = bar->GetButton(RecordButton);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data stays greyed";
        QTest::mouseClick(record, Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
        // The test clock runs the polls; a bounded count of them, not of real time.
        bool recorded = false;
        for (int poll = 0; poll < 20000 && !recorded; ++poll) {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
            recorded = Rows(*volts) >= RunRows;
        }
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "Stop did not stop";
        ASSERT_TRUE(recorded) << Rows(*volts) << " rows arrived";
        QList<QUuid> runs;
        volts->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        ASSERT_EQ(runs.size(), 1);
        mRun = RecordedRun::Read(*volts, runs.first());
        ZData::IDataBundle2D* plotted = mPlotArea->GetRenderSet(0)->GetRenderers().first()->GetBundle();
        ASSERT_TRUE(WaitOnTheClock([&] { return plotted->GetNumberOfRows() == mRun.mValues.size(); }))
            << "the graph holds " << plotted->GetNumberOfRows() << " of " << mRun.mValues.size() << " rows";
        ASSERT_NO_FATAL_FAILURE(ClickIntoTheWindow());
        const QPointF frame = FrameOf(*mItem);
        ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
        ClickOnPage(frame);
        ClickToolBar(*mItem, QStringLiteral("PropAutoScale"));
        ZLinearAxis* horizontal = mPlotArea->GetIndependentAxis();
        const double last = mRun.mTimes.last();
        ASSERT_TRUE(WaitOnTheClock([&] {
            return horizontal->GetMaximum() >= last && horizontal->GetMaximum() < 2 * last;
        })) << "the time axis shows "
            << horizontal->GetMinimum() << " to " << horizontal->GetMaximum() << " s for a run to " << last
            << " s";
    }
    // The event loop run on the test clock until the run's line is drawn whole (its renderer asks for no
    // further paint) and the box's figures are complete; the milliseconds that took on the event loop,
    // -1 when it had not settled by the bound.
    qint64 UntilSettled(const std::function<void()>& alongside = nullptr)
    {
        ZTwoDimensionDataRender* line = mPlotArea->GetRenderSet(0)->GetRenderers().first();
        ZData::IDataBundle2D* bundle = line->GetBundle();
        QElapsedTimer waited;
        waited.start();
        const bool settled = QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                if (alongside)
                    alongside();
                return !line->IsRedrawTimerRunning() && bundle->GetInputStatistics(1).mComplete;
            },
            SettleBoundMs);
        return settled ? waited.elapsed() : -1;
    }
    static constexpr int SettleBoundMs = 10000;
};

TEST_F(GraphSelectionLongRunRoadTest,
    TheMenuBarAnswersWhileABoxsFiguresAreComputedAndTheyAndThoseOfEachPulledStretchAreItsRows)
{
    ASSERT_NO_FATAL_FAILURE(RecordALongRun());
    ASSERT_GE(mRun.mValues.size(), RunRows);
    EXPECT_NEAR(mRun.mTimes[1] - mRun.mTimes[0], mRun.mTimes.last() / (mRun.mTimes.size() - 1), 1e-9);

    // Select, then Σ as a table and the linear fit, as a teacher does it; the menu bar clicked while
    // the fit's figures are computed.
    ClickToolBar(*mItem, QStringLiteral("PropCreateSelection"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectionToolsOf(*mGraph).size() == 1; }, 2000))
        << "Select made no box";
    ZSmartToolBox* box = BoxOf(*SelectionToolsOf(*mGraph).first());
    ASSERT_NE(box, nullptr);
    ShowTheStatisticsTable(*mItem);
    TickListEntry(*mItem, QStringLiteral("CurveFits"), QStringLiteral("Linear"),
        [](const QAction& action) { return action.text().startsWith(QStringLiteral("Linear:")); });
    // The fit of the box's rows under way: its box shows its progress line.
    const auto fitting = [this] {
        const QList<VNCurveFitAnnotationToolWidget*> fits = ShownFitBoxes();
        return fits.size() == 1 && fits.first()->GetCurveFit()->IsFitRunning();
    };
    // The bundles' selection tasks run on the test clock's timer.
    const bool underWay = QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return fitting();
        },
        2000);
    const qint64 answered = ClickTheMenuBar();
    RecordProperty("menu_answer_ms", int(answered));
    EXPECT_TRUE(underWay) << "the fit's figures were in before the menu bar was clicked: not the case tested";
    EXPECT_GE(answered, 0) << "the File menu never opened";
    EXPECT_LE(answered, MenuAnswerMs) << "a click on the menu bar waited while the figures were computed";

    // The figures of the rows in the box's stretch of time, counted by hand.
    std::pair<double, double> stretch = StretchOf(*mPlotArea, *box);
    RangeFigures inside = FiguresOf(mRun, stretch.first, stretch.second);
    ASSERT_GT(inside.mCount, RunRows / 5);
    ASSERT_LT(inside.mCount, RunRows / 2);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(inside, "of the new box"));
    SaveScreenshot(QStringLiteral("road-selection-long-run"));

    // The top right handle (the boxes of the figures stand below it) pulled to the right in steps of
    // 10 px, held between them: each stretch's figures come.
    ZBoxControlPointWidget* handle = HandleOf(*box, ControlPointTopRight);
    ASSERT_NE(handle, nullptr) << "the box shows no top right handle";
    QPointF grip = GripOf(*handle);
    ASSERT_FALSE(grip.isNull()) << "the handle is covered";
    PressOnPage(grip);
    for (int step = 0; step < 5; ++step) {
        const QPointF to = grip + QPointF(10, 0);
        MoveHeldOnPage(grip, to, 1);
        grip = to;
        stretch = StretchOf(*mPlotArea, *box);
        inside = FiguresOf(mRun, stretch.first, stretch.second);
        SCOPED_TRACE(step);
        QMap<QString, QString> table;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                table = StatisticsTable();
                return NumberIn(table.value(QStringLiteral("Count"))) == inside.mCount;
            },
            FiguresWaitMs))
            << "the table shows Count " << qPrintable(table.value(QStringLiteral("Count"))) << " for "
            << inside.mCount;
        EXPECT_TRUE(Shows(table.value(QStringLiteral("Mean")), inside.mMean)) << "Mean";
    }
    ReleaseOnPage(grip);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(inside, "after the pull"));
    VNCurveFitAnnotationToolWidget* fit = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            fit = LinearFitBox();
            return fit && ShowsFigures(FitBoxValue(*fit, QStringLiteral("m")), inside.mSlope, 3);
        },
        FiguresWaitMs))
        << "the fit box shows m = "
        << qPrintable(fit ? FitBoxValue(*fit, QStringLiteral("m")) : QStringLiteral("(no box)")) << " for "
        << inside.mSlope;
    if (fit)
        EXPECT_TRUE(ShowsFigures(FitBoxValue(*fit, QStringLiteral("b")), inside.mIntercept, 3)) << "b";
    // As it stands once the fit has ended and its box is laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fitting(); }, FiguresWaitMs));
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-selection-long-run-pulled"));

    // The box's side handles pulled out to the plot's edges: the box holds the whole run, more rows
    // than a fit holds a design for, and the fit's box shows the line of every row.
    const QRectF plot = mPlotArea->GetDataArea()->sceneBoundingRect();
    for (const BoxControlPointType side : { ControlPointLeft, ControlPointRight }) {
        ZBoxControlPointWidget* pulled = HandleOf(*box, side);
        ASSERT_NE(pulled, nullptr);
        const QPointF at = GripOf(*pulled);
        ASSERT_FALSE(at.isNull()) << "a side handle is covered";
        ASSERT_NO_FATAL_FAILURE(PullTheHandle(
            *box, side, QPointF(side == ControlPointLeft ? plot.left() + 1 : plot.right() - 1, at.y())));
    }
    stretch = StretchOf(*mPlotArea, *box);
    const RangeFigures whole = FiguresOf(mRun, stretch.first, stretch.second);
    ASSERT_EQ(whole.mCount, mRun.mValues.size()) << "the box does not hold the whole run";
    ASSERT_GT(stretch.second, mRun.mTimes.last()) << "the right handle stopped at the run's end";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            fit = LinearFitBox();
            return !fitting() && fit && ShowsFigures(FitBoxValue(*fit, QStringLiteral("m")), whole.mSlope, 3);
        },
        FiguresWaitMs))
        << "the fit box shows m = "
        << qPrintable(fit ? FitBoxValue(*fit, QStringLiteral("m")) : QStringLiteral("(no box)")) << " for "
        << whole.mSlope;
    if (fit)
        EXPECT_TRUE(ShowsFigures(FitBoxValue(*fit, QStringLiteral("b")), whole.mIntercept, 3)) << "b";
    // What the screen shows of the plot is what it draws now: no box or handle where they stood.
    ASSERT_GE(UntilSettled(), 0) << "the line or the box's figures did not settle after the pull";
    const int left = PixelsLeftOnScreen(
        QStringLiteral("road-selection-long-run-past-the-end"), mPlotArea->sceneBoundingRect());
    ASSERT_GE(left, 0) << "the plot is not on the screen";
    EXPECT_EQ(left, 0) << "the screen still shows the box where it stood before the pull";
}

// The wheel turned over the plot of the long run with its box and statistics table, and the box dragged
// by a press inside it: after each step the line is drawn whole soon after and asks for no more paints,
// a zoom leaves the box's figures as they are (not computed again), each drag step brings the figures
// of its stretch, and the table's Mean is shown throughout.
TEST_F(GraphSelectionLongRunRoadTest, AZoomAndADragOfTheBoxSettleAndTheMeanStaysShown)
{
    ASSERT_NO_FATAL_FAILURE(RecordALongRun());
    ClickToolBar(*mItem, QStringLiteral("PropCreateSelection"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectionToolsOf(*mGraph).size() == 1; }, 2000))
        << "Select made no box";
    ZSmartToolBox* box = BoxOf(*SelectionToolsOf(*mGraph).first());
    ASSERT_NE(box, nullptr);
    ShowTheStatisticsTable(*mItem);
    const QString deviation = QStringLiteral("Standard Deviation");
    TickListEntry(*mItem, QStringLiteral("Statistics"), deviation,
        [&](const QAction& action) { return action.text() == deviation; });
    std::pair<double, double> stretch = StretchOf(*mPlotArea, *box);
    RangeFigures inside = FiguresOf(mRun, stretch.first, stretch.second);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(inside, "of the new box"));
    const QString mean = StatisticsTable().value(QStringLiteral("Mean"));
    ZData::IDataBundle2D* bundle = mPlotArea->GetRenderSet(0)->GetRenderers().first()->GetBundle();
    bool meanShown = true;
    const auto watch
        = [&] { meanShown = meanShown && !StatisticsTable().value(QStringLiteral("Mean")).isEmpty(); };
    ASSERT_GE(UntilSettled(), 0) << "the line or the box's figures did not settle after the box was made";

    // Three notches towards the person at the plot's middle: a zoom in each.
    AnnouncedStatistics announced(*bundle);
    const QPointF middle = mPlotArea->GetDataArea()->sceneBoundingRect().center();
    ZLinearAxis* time = mPlotArea->GetIndependentAxis();
    for (int notch = 0; notch < 3; ++notch) {
        SCOPED_TRACE(notch);
        const double span = time->GetMaximum() - time->GetMinimum();
        // The tool logs every selection it takes anew from its box.
        LogCapture log;
        QGraphicsView* view = PageView();
        const QPoint at = view->mapFromScene(middle);
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        EXPECT_LT(time->GetMaximum() - time->GetMinimum(), span) << "the wheel did not zoom in";
        const int announcedBefore = announced.mCount;
        const qint64 settled = UntilSettled(watch);
        RecordProperty(QStringLiteral("zoom_settled_ms_%1").arg(notch).toStdString(), int(settled));
        EXPECT_GE(settled, 0) << "the line went on being drawn after a zoom step";
        EXPECT_EQ(announced.mCount, announcedBefore) << "a zoom step computed the box's figures again";
        EXPECT_FALSE(log.Contains(QStringLiteral("changing selection range")))
            << "a zoom step selected the box's rows anew";
        EXPECT_EQ(StatisticsTable().value(QStringLiteral("Mean")), mean)
            << "a zoom changed the box's figures";
    }
    EXPECT_TRUE(meanShown) << "the table's Mean vanished during the zoom";

    // The box pressed inside and dragged right in steps of 10 px, held between them.
    QPointF grip = GripOf(*box);
    ASSERT_FALSE(grip.isNull()) << "the box is covered";
    PressOnPage(grip);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const QPointF to = grip + QPointF(10, 0);
        MoveHeldOnPage(grip, to, 1);
        grip = to;
        stretch = StretchOf(*mPlotArea, *box);
        inside = FiguresOf(mRun, stretch.first, stretch.second);
        QMap<QString, QString> table;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                watch();
                table = StatisticsTable();
                return NumberIn(table.value(QStringLiteral("Count"))) == inside.mCount
                    && Shows(table.value(QStringLiteral("Mean")), inside.mMean);
            },
            FiguresWaitMs))
            << "the table shows Count " << qPrintable(table.value(QStringLiteral("Count"))) << " and Mean "
            << qPrintable(table.value(QStringLiteral("Mean"))) << " for " << inside.mCount << " rows of mean "
            << inside.mMean;
        // Every figure of the step is that of its rows, counted by hand.
        ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(inside, "a drag step"));
        EXPECT_TRUE(Shows(StatisticsTable().value(deviation), inside.mStandardDeviation))
            << "Standard Deviation";
        const qint64 settled = UntilSettled(watch);
        RecordProperty(QStringLiteral("drag_settled_ms_%1").arg(step).toStdString(), int(settled));
        EXPECT_GE(settled, 0) << "the line went on being drawn after a drag step's figures";
    }
    ReleaseOnPage(grip);
    EXPECT_GE(UntilSettled(watch), 0) << "the line went on being drawn after the drag";
    EXPECT_TRUE(meanShown) << "the table's Mean vanished during the drag";
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(inside, "after the drag"));
    SaveScreenshot(QStringLiteral("road-selection-long-run-zoomed-and-dragged"));
}

} // namespace
