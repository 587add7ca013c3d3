// A graph that follows a recording as a teacher watches it: a graph from the palette takes the probe's
// voltage, the way its axes follow the data is chosen in its menu, and over a run of 25 s recorded by
// Record Data and Stop the time axis keeps the newest sample in view, also after "Autoscale" during the
// run and at the Stop.
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"
#include "tests/CrossPlatform/app/road/RoadToolBar.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The choices of the graph's Scaling list, by their texts; -1: the graph as the palette makes it.
constexpr int LiveNoChoice = -1;
constexpr int LiveIncreaseRateButton = 8;
constexpr int LiveRateLabel = 3;
constexpr double LiveRateHz = 1000.0;

struct FollowCase
{
    const char* mName;
    int mChoiceText;
};

void PrintTo(const FollowCase& c, std::ostream* out)
{
    *out << c.mName;
}

class LiveGraphRoadTest : public RoadProbeFixture, public ::testing::WithParamInterface<FollowCase>
{
protected:
    void SetUp() override
    {
        RoadProbeFixture::SetUp();
        if (HasFatalFailure())
            return;
        PlugTheProbe();
    }
    QGraphicsView* View() const { return CurrentPage()->GetContentScene()->views().value(0); }
    // The time of the run's newest sample, from the measurement's own data set.
    static double NewestTime(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        if (runs.isEmpty())
            return -1.0;
        const RecordedRun run = RecordedRun::Read(measurement, runs.last());
        return run.mTimes.isEmpty() ? -1.0 : run.mTimes.last();
    }
    // The newest sample is inside the time axis and the page draws the curve at its pixel column.
    void ExpectTheNewestSampleShown(VNPlotArea& plotArea, ZDataMeasurement& measurement, const char* when)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        ASSERT_FALSE(runs.isEmpty()) << when;
        const RecordedRun run = RecordedRun::Read(measurement, runs.last());
        ASSERT_GE(run.mValues.size(), 8) << when;
        ZLinearAxis* time = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
        ASSERT_TRUE(time && vertical);
        // The axis grows only by more than a tenth of a minor division, so that it is not laid out
        // again for every delivery: with no margin (Larger Only) the newest sample may lie up to that
        // far past its end. A delivery already in the run reaches the graph with its next redraw.
        const ZLinearScaleValues& scale = time->GetScaleValues();
        const double minors = scale.GetNumberOfMinorDivisions();
        const double step = scale.GetMajorDivisionSize() / (minors > 0.0 ? minors : 1.0) / 10.0;
        static_cast<void>(
            QTest::qWaitFor([&] { return time->GetMaximum() + step >= run.mTimes.last(); }, 2000));
        EXPECT_GE(time->GetMaximum() + step, run.mTimes.last())
            << when << ": the time axis ends at " << time->GetMaximum() << " s, the newest sample is at "
            << run.mTimes.last() << " s";
        RecordProperty(std::string("axis_end_ms_") + when, int(std::lround(time->GetMaximum() * 1000)));
        RecordProperty(std::string("newest_ms_") + when, int(std::lround(run.mTimes.last() * 1000)));
        ZRenderSet* renderSet = plotArea.GetRenderSet(0);
        ASSERT_TRUE(renderSet && !renderSet->GetRenderers().isEmpty()) << when;
        ZTwoDimensionDataRender* renderer = renderSet->GetRenderers().last();
        const QColor trace = renderer->GetBasicProperties().GetRenderColor();
        const QImage shown = PagePicture();
        const QRectF dataArea = plotArea.GetDataArea()->sceneBoundingRect();
        const QPoint last(int(time->mapToScene(time->ValueToPixel(run.mTimes.last()), 0).x()),
            int(vertical->mapToScene(0, vertical->ValueToPixel(run.mValues.last())).y()));
        // Up to that step past the area's right edge, where the curve's last column is drawn.
        const double reach = 1.0 + step * std::abs(time->GetPixelsPerUnit());
        EXPECT_TRUE(dataArea.adjusted(-1, -1, reach, 1).contains(last))
            << when << ": the newest sample maps to " << last.x() << "," << last.y() << " off the graph";
        // While the run records, its newest samples carry an orange head.
        const QColor head(QStringLiteral("darkorange"));
        const QPoint drawn(std::min(last.x(), int(dataArea.right())), last.y());
        EXPECT_TRUE(TraceNear(shown, drawn, trace) || TraceNear(shown, drawn, head))
            << when << ": the curve is not drawn at the newest sample's column " << drawn.x() << ", row "
            << drawn.y() << "; the data area ends at " << dataArea.right();
        if (!qEnvironmentVariableIsEmpty("S373A_DEBUG"))
            shown.save(QStringLiteral("/tmp/s373a_%1.png").arg(QString::fromLatin1(when)));
    }
};

// The probe's voltage recorded for 25 s into a graph made from the palette: at 12, 20 and 25 s of the
// run, after "Autoscale" at 20 s and after the Stop, the time axis reaches the newest sample and the
// curve is drawn there, whichever way the axes follow the data.
TEST_P(LiveGraphRoadTest, TheTimeAxisFollowsTheNewestSampleThroughARun)
{
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    ASSERT_NE(item, nullptr);
    auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ZDataMeasurement* volts = dynamic_cast<ZDataMeasurement*>(
        ZDataRepository::Instance()->GetDataSource(Probe()->GetMeasurements(false).value(0)->GetEUID()));
    ASSERT_NE(volts, nullptr);
    ChooseFromTheAxisMenu(*vertical, volts->GetLongName());
    if (GetParam().mChoiceText != LiveNoChoice)
        ASSERT_NO_FATAL_FAILURE(ChooseScalingOnTheToolBar(*item, GetParam().mChoiceText));

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data stays greyed";
    // The probe at 1 kHz, a rate that fills the graph's columns many times over in 25 s: the bar's
    // faster arrow clicked until the rate shown is there, each click showing a faster rate.
    QToolButton* faster = bar->GetButton(LiveIncreaseRateButton);
    QLabel* rateShown = bar->GetLabel(LiveRateLabel);
    ASSERT_TRUE(faster && rateShown);
    ExperimentControls::ISensorSettings* probeRate
        = ZExperimentControl::Instance()->GetActiveSettings()->GetActiveSensorSettings();
    ASSERT_NE(probeRate, nullptr);
    const auto rate = [probeRate] { return probeRate->GetSamplingRate().InHertz().GetValue(); };
    for (int click = 0; click < 20 && rate() < LiveRateHz - 0.5; ++click) {
        ASSERT_TRUE(faster->isEnabled()) << "no faster rate than " << rate();
        const QString before = rateShown->text();
        QTest::mouseClick(faster, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_NE(rateShown->text(), before) << "a click on the faster arrow left " << before.toStdString();
    }
    RecordProperty("rate_hz", int(std::lround(1.0 / Probe()->GetSamplePeriod(true))));
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    ASSERT_TRUE(WaitOnTheClock([&] { return NewestTime(*volts) > 1.0; }));
    // The page drawn once, as the window draws it: the legend takes its place.
    ASSERT_NE(OnlyRunAsDrawn(*plotArea), nullptr);

    ASSERT_TRUE(WaitOnTheClock([&] { return NewestTime(*volts) >= 12.0; }));
    ExpectTheNewestSampleShown(*plotArea, *volts, "12s");
    ASSERT_TRUE(WaitOnTheClock([&] { return NewestTime(*volts) >= 20.0; }));
    ExpectTheNewestSampleShown(*plotArea, *volts, "20s");
    // "Autoscale" on the graph's tool bar during the run: the axes fit the data so far, and follow on
    // from there.
    ASSERT_NO_FATAL_FAILURE(ClickPropertyToolBarButton(*item, QStringLiteral("PropAutoScale")));
    ExpectTheNewestSampleShown(*plotArea, *volts, "autoscaled");
    ASSERT_TRUE(WaitOnTheClock([&] { return NewestTime(*volts) >= 25.0; }));
    ExpectTheNewestSampleShown(*plotArea, *volts, "25s");

    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "Stop did not stop";
    QCoreApplication::processEvents();
    ExpectTheNewestSampleShown(*plotArea, *volts, "stopped");
    SaveScreenshot(QStringLiteral("live-graph-%1").arg(QString::fromLatin1(GetParam().mName)));
}

INSTANTIATE_TEST_SUITE_P(EveryWayTheAxesFollow, LiveGraphRoadTest,
    ::testing::Values(FollowCase { "Default", LiveNoChoice }, FollowCase { "LargerOnly", 11129 },
        FollowCase { "Always", 11130 }),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.mName); });

} // namespace
