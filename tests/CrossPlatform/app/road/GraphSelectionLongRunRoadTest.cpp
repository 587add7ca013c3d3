// A long run of a probe on the simulated interface, recorded by Record Data and Stop on the test clock
// at the bar's fastest rate, on a graph made from the palette: a new box by Select, the statistics table
// and a linear fit on it. The window answers a click on its menu bar while the figures are computed,
// the figures are those of the rows in the box's stretch of time, and a pulled handle brings the
// figures of each new stretch.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QElapsedTimer>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int FasterRateButton = 8;
// Rows of the run: long enough that a statistics pass over a third of it is under way when the menu
// bar is clicked, short enough to record quickly on the test clock.
constexpr int RunRows = 2000000;
// What a click on the menu bar may wait at most, and the longest wait for figures.
constexpr qint64 MenuAnswerMs = 100;
constexpr int FiguresWaitMs = 20000;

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
}

} // namespace
