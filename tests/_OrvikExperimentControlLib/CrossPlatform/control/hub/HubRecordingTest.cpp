#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/ProbeOnHubFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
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
// The controller's state and run events and the hub's sampling-stopped event, one line each.
class RecordingEventLog : public ZEventHandlerHost
{
public:
    RecordingEventLog(ZExperimentControl& control, OrvikHardware& hub)
    {
        control.StateChanging.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnChanging));
        control.StateChanged.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnChanged));
        control.SamplingStarted.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnSamplingStarted));
        control.RunCreated.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnRunCreated));
        control.CurrentRunChanged.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnCurrentRun));
        hub.OnSamplingStopped.AddHandler(ZTwoArgDelegate(this, &RecordingEventLog::OnSamplingStopped));
    }
    QStringList mLines;

private:
    void OnChanging(IExperimentControl&, ZExperimentControlEventArgs& args)
    {
        mLines << QStringLiteral("StateChanging %1->%2").arg(args.OldState).arg(args.NewState);
    }
    void OnChanged(IExperimentControl&, ZExperimentControlEventArgs& args)
    {
        QString line = QStringLiteral("StateChanged %1->%2").arg(args.OldState).arg(args.NewState);
        // How a recording state was reached matters; Idle is reached one way.
        if (args.NewState != Idle)
            line += QStringLiteral(" byCondition=%1").arg(int(args.ByCondition));
        mLines << line;
    }
    void OnSamplingStarted(IExperimentControl&, ZEventArgs&) { mLines << QStringLiteral("SamplingStarted"); }
    void OnRunCreated(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("RunCreated %1").arg(args.RunNumber);
    }
    void OnCurrentRun(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("CurrentRunChanged %1").arg(args.RunNumber);
    }
    void OnSamplingStopped(Korvel::IKorvel&, const ZEventArgs&)
    {
        mLines << QStringLiteral("SamplingStopped");
    }
};

// A 10 Hz probe on a scripted interface through the real hub, beside the repository: every data poll
// hands the probe the frames whose 100 ms period ended on the test clock since the hub started.
class HubRecordingTest : public ProbeOnHubFixture
{
protected:
    static constexpr qint64 PeriodMs = 100;
    static constexpr qint64 PollMs = 50;

    void SetUp() override
    {
        ProbeOnHubFixture::SetUp();
        if (HasFatalFailure())
            return;
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
        mInterface->SetPollAction([this] { DeliverDueFrames(); });
    }
    // The hub's start marks the stream's time zero (a start resets the sensors).
    void MarkStart()
    {
        mStartMs = mClock->NowMs();
        mDelivered = 0;
    }
    void DeliverDueFrames()
    {
        const qint64 due = (mClock->NowMs() - mStartMs) / PeriodMs;
        QVector<int> raws;
        for (; mDelivered < due; ++mDelivered)
            raws.append(int(mDelivered));
        if (raws.isEmpty())
            return;
        const QByteArray bytes = SamplingCatalog::Frames(raws);
        mProbe->DeliverRawSamples(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(), false);
    }
    // Test time passes in data-poll steps, the hub polling after each.
    void Run(qint64 milliseconds)
    {
        for (qint64 step = 0; step < milliseconds / PollMs; ++step) {
            mClock->AdvanceMs(PollMs);
            mHub->PollForData();
        }
    }
    QString SamplesOfRun(int run) const
    {
        ZDataSet* data = VoltsOfRun(run);
        return QStringLiteral("run %1: %2 samples").arg(run).arg(data ? int(data->GetCount()) : -1);
    }
    // Records a new run for two seconds of test time and stops; the run's number.
    int RecordTwoSeconds(QStringList& lines)
    {
        ZNumberedObjectID run;
        MarkStart();
        EXPECT_TRUE(mControl->RecordNewRun(run));
        lines << QStringLiteral("keep-awake %1").arg(ZKeepAwake::Instance().Level());
        Run(2000);
        lines << SamplesOfRun(run.GetNumber());
        mControl->Stop();
        lines << QStringLiteral("keep-awake %1").arg(ZKeepAwake::Instance().Level());
        return run.GetNumber();
    }

    qint64 mStartMs = 0;
    qint64 mDelivered = 0;
};
} // namespace

TEST_F(HubRecordingTest, TwoSecondsOfATenHertzSensorGiveTheGoldenLog)
{
    RecordingEventLog log(*mControl, *mHub);
    RecordTwoSeconds(log.mLines);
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
    ZDataValue last;
    ASSERT_EQ(data->GetIndependentValue(19, last), ZData::NoError);
    EXPECT_NEAR(last.GetValue(), 1.9, 1e-9);
}

TEST_F(HubRecordingTest, AFailedHardwareStartDeletesTheRunAndTheNextRecordingIsWhole)
{
    mInterface->AnswerStart(false);
    LogCapture errors;
    ZNumberedObjectID failed;
    EXPECT_FALSE(mControl->RecordNewRun(failed));
    EXPECT_TRUE(errors.Contains("\"HardwareError\"")) << errors.Lines().join('\n').toStdString();
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);

    mInterface->AnswerStart(true);
    QStringList lines;
    const int run = RecordTwoSeconds(lines);
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("keep-awake 1"), QStringLiteral("run %1: 20 samples").arg(run),
            QStringLiteral("keep-awake 0") }));
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run });
}

namespace {
constexpr int MonitoringRow = -1;

struct RecordingModeCase
{
    const char* mName;
    int mMode; // a recording mode, or MonitoringRow
    bool mMonitorFirst;
    bool mWithData;
    bool mKeepEmptyRuns;
    int mCollectionMode;
    int mState;
    QList<int> mRunsAfterStop;
    // After the stop: the monitor run exists, and (with a monitoring first) it is another one.
    bool mMonitorRunLeft;
};

void PrintTo(const RecordingModeCase& row, std::ostream* out)
{
    *out << row.mName;
}

class RecordingModesTest : public HubRecordingTest, public ::testing::WithParamInterface<RecordingModeCase>
{
protected:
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
        firstMonitorRun = MonitorRunUid();
        ASSERT_FALSE(firstMonitorRun.isNull());
    }
    if (!row.mWithData)
        mInterface->SetPollAction(nullptr);

    MarkStart();
    if (row.mMode == MonitoringRow) {
        ASSERT_TRUE(mControl->StartMonitoring());
    } else {
        mControl->GetActiveSettings()->SetRecordingMode(row.mMode);
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
        EXPECT_EQ(run.GetNumber(), 1);
    }
    EXPECT_EQ(ZDataRepository::Instance()->GetRecordingMode(), row.mCollectionMode);
    EXPECT_EQ(mControl->GetState(), row.mState);
    Run(500);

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
}

// Manual samples and the pre-start data of a start condition that never fired are not recorded data:
// such runs go as empty ones do.
INSTANTIATE_TEST_SUITE_P(HubRecording, RecordingModesTest,
    ::testing::Values(
        RecordingModeCase { "None", RecordingModeNone, false, true, false, 0, Recording, { 1 }, false },
        RecordingModeCase { "Continuous", Continuous, false, true, false, 1, Recording, { 1 }, false },
        RecordingModeCase { "ContinuousEmpty", Continuous, false, false, false, 1, Recording, {}, false },
        RecordingModeCase {
            "ContinuousEmptyKept", Continuous, false, false, true, 1, Recording, { 1 }, false },
        RecordingModeCase { "Manual", Manual, false, true, false, 2, Recording, {}, false },
        RecordingModeCase { "ManualKept", Manual, false, true, true, 2, Recording, { 1 }, false },
        RecordingModeCase { "FastMonitor", FastMonitor, false, true, false, 3, Recording, { 1 }, false },
        RecordingModeCase { "PreStart", PreStart, false, true, false, 4, Recording, {}, false },
        RecordingModeCase {
            "CreateEmptyRun", CreateEmptyRun, false, true, false, 5, Recording, { 1 }, false },
        RecordingModeCase { "Monitoring", MonitoringRow, false, true, false, 3, Monitoring, {}, true },
        RecordingModeCase { "MonitoringEmpty", MonitoringRow, false, false, false, 3, Monitoring, {}, true },
        RecordingModeCase { "MonitoringAgain", MonitoringRow, true, true, false, 3, Monitoring, {}, true },
        RecordingModeCase {
            "RecordingAfterMonitoring", Continuous, true, true, false, 1, Recording, { 1 }, false }),
    [](const ::testing::TestParamInfo<RecordingModeCase>& info) { return std::string(info.param.mName); });
