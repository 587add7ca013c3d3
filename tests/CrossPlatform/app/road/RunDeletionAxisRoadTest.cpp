// Two runs of a voltage probe on the graph Collect Sensor Data makes, 10 s and 22 s long; the 22-s run
// deleted by Delete Last Run on the control bar: the time axis shows the 10-s run, and Ctrl+Z brings
// the 22 s back.
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QToolButton>

namespace {

constexpr int DeleteLastRunButton = 5;

// The length of a run is taken from its recorded times, not from how long the test has waited, so
// the helpers go through the probe's first measurement and its latest run.
class RunDeletionAxisRoadTest : public RoadProbeFixture
{
protected:
    // Null without a probe, with a probe that has no measurement (value(0) of an empty list is
    // null), or when the repository's source is of another type.
    static ZDataMeasurement* Volts()
    {
        OrvikMeasurement* volts = Probe() ? Probe()->GetMeasurements(false).value(0) : nullptr;
        return volts
            ? dynamic_cast<ZDataMeasurement*>(ZDataRepository::Instance()->GetDataSource(volts->GetEUID()))
            : nullptr;
    }
    // A run that is missing or still empty counts as 0.0 s, so a wait on the length goes on
    // instead of calling last() on no times.
    static double LastTime(ZDataMeasurement& measurement)
    {
        ZDataSet* run = measurement.GetDataSet(measurement.GetLastOwnDataSetId());
        return run && run->GetCount() > 0 ? RecordedRun::Read(measurement, run->GetID()).mTimes.last() : 0.0;
    }
    // Record Data, the test clock moved on until the run is that long, then Stop.
    void RecordForSeconds(double seconds)
    {
        QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
        ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data is greyed";
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        ZDataMeasurement* volts = Volts();
        ASSERT_NE(volts, nullptr);
        // Each pass moves the test clock 100 ms, so 22 s on that clock take 220 passes; the 20000
        // ms limit is real time.
        const bool long_enough = QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(100);
                QCoreApplication::processEvents();
                return LastTime(*volts) >= seconds;
            },
            20000);
        // Stop comes before the length is asserted, so a run that stayed too short is not left
        // recording.
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        ASSERT_TRUE(long_enough) << "the run reached " << LastTime(*volts) << " s";
        ASSERT_TRUE(WaitOnTheClock([] { return ZExperimentControl::Instance()->IsIdle(); }));
    }
};

TEST_F(RunDeletionAxisRoadTest, DeletingTheLongestRunShrinksTheTimeAxisAndUndoGrowsItAgain)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(PlugTheProbe());
    ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ContinuousSensor));
    VNLineGraph* graph = nullptr;
    for (WorkbookItem* item : Items())
        graph = graph ? graph : qobject_cast<VNLineGraph*>(item->GetContentWidget());
    ASSERT_NE(graph, nullptr) << "Collect Sensor Data made no graph";
    ASSERT_NO_FATAL_FAILURE(RecordForSeconds(10.0));
    // The longer run comes second: if the 10-s run is still the latest when the wait begins, its
    // length cannot end a wait for 22 s.
    ASSERT_NO_FATAL_FAILURE(RecordForSeconds(22.0));
    ZLinearAxis* time = graph->GetPlotAreas().value(0)->GetIndependentAxis();
    ASSERT_NE(time, nullptr);
    // Without this starting point, an axis that never grew could pass the shrink check below.
    ASSERT_TRUE(WaitOnTheClock([time] { return time->GetMaximum() >= 22.0; }))
        << "the time axis ends at " << time->GetMaximum() << " s after the 22-s run";

    // The answer is set before the click that raises the question.
    mAsker->Answer(QStringLiteral("DeleteLastRun"), ZAskButton::Yes);
    QToolButton* remove = CurrentPage()->GetControlBar()->GetButton(DeleteLastRunButton);
    ASSERT_TRUE(remove && remove->isVisible() && remove->isEnabled());
    // A third of the width keeps the click on the button's face, away from the arrow that opens
    // its menu.
    QTest::mouseClick(
        remove, Qt::LeftButton, Qt::NoModifier, QPoint(remove->width() / 3, remove->height() / 2));
    ASSERT_EQ(ZExperimentControl::Instance()->GetRunNumbers(), QList<int> { 1 });
    // The range leaves room for an axis ending a little past 10 s, but not for one still reaching
    // 22 s.
    EXPECT_TRUE(WaitOnTheClock([time] { return time->GetMaximum() >= 10.0 && time->GetMaximum() < 15.0; }))
        << "after the 22-s run went the time axis shows " << time->GetMinimum() << " to "
        << time->GetMaximum() << " s";
    SaveScreenshot(QStringLiteral("road-run-deleted-time-axis"));

    UndoByTheKeyboard();
    // This tells of the undo only together with the shrink check, as an axis that never shrank
    // would pass too.
    EXPECT_TRUE(WaitOnTheClock([time] { return time->GetMaximum() >= 22.0; }))
        << "after Ctrl+Z the time axis ends at " << time->GetMaximum() << " s";
}

} // namespace
