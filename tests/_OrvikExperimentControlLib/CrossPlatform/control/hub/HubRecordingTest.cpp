/*
 * Records and monitors a simulated ten hertz probe through the real hub and checks the runs,
 * samples, events and keep-awake level that result. Time is a test clock: MarkStart sets the
 * stream's zero just before a start, and Run advances the clock and polls the hub, which delivers
 * the frames that have come due. A table of cases then takes each recording mode, and monitoring,
 * through one start and stop, and compares what the repository keeps. The last tests cover run
 * numbering, after a reset and in calibration mode.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/RecordingEventLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/ZKeepAwake.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QStringList>

#include <ostream>

using namespace ExperimentControls;

namespace {
using HubRecordingTest = HubRecordingFixture;
} // namespace

TEST_F(HubRecordingTest, TwoSecondsOfATenHertzSensorGiveTheGoldenLog)
{
    // Listens from before the start, so the first state change is caught too. RecordTwoSeconds
    // appends its own keep-awake and sample lines to the same list, which fixes their place among
    // the events: the level is 1 once recording has begun and back at 0 after the last state
    // change.
    RecordingEventLog log(*mControl, *mHub);
    RecordTwoSeconds(log.mLines);
    // Two seconds are 40 polls of 50 ms. A frame falls due every 100 ms, so 20 samples arrive.
    const QStringList golden = {
        QStringLiteral("StateChanging 0->2"),
        QStringLiteral("SamplingStarted"),
        QStringLiteral("RunCreated 1"),
        QStringLiteral("CurrentRunChanged 1"),
        QStringLiteral("StateChanged 0->2 byCondition=0"),
        QStringLiteral("keep-awake 1"),
        QStringLiteral("run 1: 20 samples"),
        QStringLiteral("StateChanging 2->0"),
        QStringLiteral("SamplingStopped"),
        QStringLiteral("StateChanged 2->0"),
        QStringLiteral("keep-awake 0"),
    };
    EXPECT_EQ(log.mLines.join('\n').toStdString(), golden.join('\n').toStdString());
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { 1 });
    // The common rate reached the sensor: the samples lie a tenth of a second apart.
    ZDataSet* data = VoltsOfRun(1);
    ASSERT_NE(data, nullptr);
    // Index 19 is the last of the 20 samples. The first lies at 0 s, so this one lies at 19 × 0.1
    // = 1.9 s, within a small tolerance for rounding.
    ZDataValue last;
    ASSERT_EQ(data->GetIndependentValue(19, last), ZData::NoError);
    EXPECT_NEAR(last.GetValue(), 1.9, 1e-9);
}

TEST_F(HubRecordingTest, AFailedHardwareStartDeletesTheRunAndTheNextRecordingIsWhole)
{
    // Makes the interface answer the start with a failure. It has to be set before the recording
    // is asked for.
    mInterface->AnswerStart(false);
    LogCapture errors;
    ZNumberedObjectID failed;
    EXPECT_FALSE(mControl->RecordNewRun(failed));
    EXPECT_TRUE(errors.Contains("\"HardwareError\"")) << errors.Lines().join('\n').toStdString();
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    // The failed start must give back its keep-awake request, or the machine would be held awake
    // with nothing recording.
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);

    mInterface->AnswerStart(true);
    QStringList lines;
    // The number is taken from the recording instead of assuming 1, so the test does not depend on
    // whether the failed run used up a number.
    const int run = RecordTwoSeconds(lines);
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("keep-awake 1"), QStringLiteral("run %1: 20 samples").arg(run),
            QStringLiteral("keep-awake 0") }));
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run });
}

// A new run asked for while monitoring is refused by the state change and changes nothing: the
// stop of the monitoring deletes no recorded run.
TEST_F(HubRecordingTest, ARefusedNewRunWhileMonitoringLeavesTheRecordedRun)
{
    QStringList lines;
    const int recorded = RecordTwoSeconds(lines);
    ASSERT_EQ(SamplesOfRun(recorded), QStringLiteral("run %1: 20 samples").arg(recorded));
    MarkStart();
    ASSERT_TRUE(mControl->StartMonitoring());
    Run(500);
    // Remembered so that the refused request can be shown to leave the monitor run current.
    const int monitorRun = mControl->GetCurrentRun().GetNumber();
    mControl->GetActiveSettings()->SetRecordWithoutSampling(true);

    ZNumberedObjectID run;
    EXPECT_FALSE(mControl->RecordNewRun(run));
    // The caller's identifier stays at its default, so a refused request cannot be mistaken for a
    // run.
    EXPECT_EQ(run, ZNumberedObjectID());
    EXPECT_EQ(mControl->GetState(), int(Monitoring));
    EXPECT_EQ(mControl->GetCurrentRun().GetNumber(), monitorRun);
    mControl->Stop();
    EXPECT_TRUE(mControl->IsIdle());
    // The monitor run is not listed here. The list and the sample count are both checked, because
    // a stop that discarded the wrong run could empty its data or drop it altogether.
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { recorded });
    EXPECT_EQ(SamplesOfRun(recorded), QStringLiteral("run %1: 20 samples").arg(recorded));
}

namespace {
// Must differ from every recording mode used in the table, since the test compares against it to
// choose between monitoring and recording.
constexpr int MonitoringRow = -1;

struct RecordingModeCase
{
    const char* mName;
    int mMode; // a recording mode, or MonitoringRow
    bool mMonitorFirst;
    bool mWithData;
    // Whether a run without recorded data outlives the stop. It decides between ContinuousEmpty,
    // which leaves no run, and ContinuousEmptyKept, which leaves run 1.
    bool mKeepEmptyRuns;
    // The mode the repository reports once collection has started. Monitoring expects 3, the same
    // value as the FastMonitor row.
    int mCollectionMode;
    int mState;
    // Experiment runs only. A monitor run never appears here, which is why it has a flag of its
    // own.
    QList<int> mRunsAfterStop;
    // After the stop: the monitor run exists, and (with a monitoring first) it is another one.
    bool mMonitorRunLeft;
    // The samples of the probe that the run left after the stop holds (the recorded or the monitor run).
    int mSamplesLeft;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordingModeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RecordingModeCase& row, std::ostream* out)
{
    *out << row.mName;
}

class RecordingModesTest : public HubRecordingTest, public ::testing::WithParamInterface<RecordingModeCase>
{
protected:
    // Null when there is no monitor run. Successive monitor runs share one fixed number, so only
    // the unique identifier tells a new one from the one before.
    QUuid MonitorRunUid()
    {
        return mControl->GetRunUid(ZNumberedObjectID(MonitorRunNumber, RunNamespaceName));
    }
    static constexpr int MonitorRunNumber = ZExperimentControl::MonitorRunNumber;
};
} // namespace

// Half a second of recording or monitoring, then a stop that is one state change with no error.
TEST_P(RecordingModesTest, TheRepositoryCollectsInTheModeAndTheStopLeavesTheRuns)
{
    const RecordingModeCase& row = GetParam();
    mControl->SetKeepEmptyRuns(row.mKeepEmptyRuns);
    QUuid firstMonitorRun;
    if (row.mMonitorFirst) {
        MarkStart();
        ASSERT_TRUE(mControl->StartMonitoring());
        Run(500);
        mControl->Stop();
        // Read after the stop, because a monitor run outlives its monitoring until a later start
        // replaces or removes it.
        firstMonitorRun = MonitorRunUid();
        ASSERT_FALSE(firstMonitorRun.isNull());
    }
    // Without the poll action the clock still advances and the hub still polls, but the probe
    // delivers no frames, so the run stays empty.
    if (!row.mWithData)
        mInterface->SetPollAction(nullptr);

    MarkStart();
    QUuid madeRun;
    if (row.mMode == MonitoringRow) {
        ASSERT_TRUE(mControl->StartMonitoring());
        madeRun = MonitorRunUid();
    } else {
        mControl->GetActiveSettings()->SetRecordingMode(row.mMode);
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
        // A monitoring beforehand uses up no experiment number, so the first recording is run 1 in
        // every row.
        EXPECT_EQ(run.GetNumber(), 1);
        // Taken while the run exists: after a discard it could no longer be looked up by its
        // number.
        madeRun = mControl->GetRunUid(run);
    }
    ASSERT_FALSE(madeRun.isNull());
    EXPECT_EQ(ZDataRepository::Instance()->GetRecordingMode(), row.mCollectionMode);
    EXPECT_EQ(mControl->GetState(), row.mState);
    // Ten polls of 50 ms bring five frames, hence the 5 in the rows that keep the probe's samples.
    Run(500);

    // Attached only now, so the start is left out and the log holds just the stop. The filter
    // below then drops lines such as SamplingStopped, leaving one pair of state changes.
    RecordingEventLog events(*mControl, *mHub);
    LogCapture log;
    mControl->Stop();
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(ZDataRepository::Instance()->IsCollecting());
    EXPECT_EQ(events.mLines.filter(QStringLiteral("State")),
        (QStringList { QStringLiteral("StateChanging %1->0").arg(row.mState),
            QStringLiteral("StateChanged %1->0").arg(row.mState) }));
    EXPECT_FALSE(log.Contains("Experiment control error")) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(mControl->GetRunNumbers(), row.mRunsAfterStop);
    const QUuid monitorRun = MonitorRunUid();
    EXPECT_EQ(!monitorRun.isNull(), row.mMonitorRunLeft);
    if (row.mMonitorFirst && row.mMonitorRunLeft)
        EXPECT_NE(monitorRun, firstMonitorRun);

    // The run left holds the probe's samples; a discarded run and its data are gone.
    ZSensorMeasurement* mirror = VoltsMirror();
    ASSERT_NE(mirror, nullptr);
    // Monitoring rows take the answer from the flag, because the run list stays empty for them
    // even when their run is kept.
    const bool kept = row.mMode == MonitoringRow ? row.mMonitorRunLeft : !row.mRunsAfterStop.isEmpty();
    ZDataSet* data = mirror->LookupDataSet(madeRun);
    if (kept) {
        ASSERT_NE(data, nullptr);
        // A kept run always has a data set, even an empty one: ContinuousEmptyKept expects a count
        // of 0 here, not a null pointer.
        EXPECT_EQ(int(data->GetCount()), row.mSamplesLeft);
    } else {
        EXPECT_EQ(data, nullptr);
        // The repository must forget the run as well as its samples; 0 means that the identifier
        // no longer belongs to any run.
        EXPECT_EQ(ZDataRepository::GetDataParameterManager()->GetRunNumber(madeRun), 0u);
    }
    if (row.mMonitorFirst)
        EXPECT_EQ(mirror->LookupDataSet(firstMonitorRun), nullptr) << "the earlier monitor run";
}

// Manual samples and the pre-start data of a start condition that never fired are not recorded data:
// such runs go as empty ones do.
INSTANTIATE_TEST_SUITE_P(HubRecording, RecordingModesTest,
    ::testing::Values(
        RecordingModeCase { "None", RecordingModeNone, false, true, false, 0, Recording, { 1 }, false, 5 },
        RecordingModeCase { "Continuous", Continuous, false, true, false, 1, Recording, { 1 }, false, 5 },
        RecordingModeCase { "ContinuousEmpty", Continuous, false, false, false, 1, Recording, {}, false, 0 },
        RecordingModeCase {
            "ContinuousEmptyKept", Continuous, false, false, true, 1, Recording, { 1 }, false, 0 },
        RecordingModeCase { "Manual", Manual, false, true, false, 2, Recording, {}, false, 0 },
        RecordingModeCase { "ManualKept", Manual, false, true, true, 2, Recording, { 1 }, false, 0 },
        RecordingModeCase { "FastMonitor", FastMonitor, false, true, false, 3, Recording, { 1 }, false, 5 },
        RecordingModeCase { "PreStart", PreStart, false, true, false, 4, Recording, {}, false, 0 },
        RecordingModeCase {
            "CreateEmptyRun", CreateEmptyRun, false, true, false, 5, Recording, { 1 }, false, 5 },
        RecordingModeCase { "Monitoring", MonitoringRow, false, true, false, 3, Monitoring, {}, true, 5 },
        RecordingModeCase {
            "MonitoringEmpty", MonitoringRow, false, false, false, 3, Monitoring, {}, true, 0 },
        RecordingModeCase { "MonitoringAgain", MonitoringRow, true, true, false, 3, Monitoring, {}, true, 5 },
        RecordingModeCase {
            "RecordingAfterMonitoring", Continuous, true, true, false, 1, Recording, { 1 }, false, 5 }),
    [](const ::testing::TestParamInfo<RecordingModeCase>& info) { return std::string(info.param.mName); });

// A new experiment resets the name factory's numbers, the controller and the repository, in that
// order: the runs of the old one are gone and the next run is numbered 1 again.
TEST_F(HubRecordingTest, ANewExperimentNumbersRunsFromOneAgain)
{
    QStringList lines;
    // The first run has to be number 1, so that getting 1 again after the resets proves a restart.
    ASSERT_EQ(RecordTwoSeconds(lines), 1);
    Namespaces::ZNamespaceFactory::Instance().Reset();
    mControl->Reset();
    ZDataRepository::Instance()->Reset();
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());

    ZNumberedObjectID run;
    // No time passes during this recording. Its number is all that matters, and it is read before
    // the stop, which may discard an empty run.
    ASSERT_TRUE(mControl->RecordNewRun(run));
    EXPECT_EQ(run.GetNumber(), 1);
    mControl->Stop();
}

// A recording while calibrating makes a calibration run and reports it: numbered in its own book, the
// current calibration run, and outside the experiment's runs, whose current run it leaves alone.
TEST_F(HubRecordingTest, ACalibrationRecordingReportsItsNumberedCalibrationRun)
{
    QStringList lines;
    const int recorded = RecordTwoSeconds(lines);
    mControl->SetCalibrationMode(true);
    // The experiment already has a run 1, yet calibration also begins at 1 and goes on to 2. The
    // comparison includes the namespace, so the two runs numbered 1 are not taken for each other.
    for (int expected : { 1, 2 }) {
        ZNumberedObjectID run;
        MarkStart();
        ASSERT_TRUE(mControl->RecordNewRun(run)) << "calibration run " << expected;
        EXPECT_EQ(run, ZNumberedObjectID(expected, CalibrationRunNamespaceName));
        EXPECT_EQ(mControl->GetCurrentRun(), run);
        EXPECT_EQ(mControl->GetState(), int(Recording));
        Run(500);
        mControl->Stop();
        EXPECT_TRUE(mControl->IsIdle());
    }
    // Back in normal mode, the current run is again the one recorded before calibration, and
    // neither calibration run has joined the list.
    mControl->SetCalibrationMode(false);
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { recorded });
    EXPECT_EQ(mControl->GetCurrentRun(), ZNumberedObjectID(recorded, RunNamespaceName));
}
