#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/RecordingEventLog.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

using namespace ExperimentControls;

namespace {
constexpr int SecondsUnit = 256;

// The probe reads 2 × raw + 1 volts, its raw values counting up from 0 one every 100 ms: the level
// 10 V is passed rising by the sample of 0.5 s (11 V). The recording's start condition triggers in
// the hardware: the hub's real trigger state holds the capture and its frame-complete notice ends the
// recording.
class HardwareTriggerTest : public HubRecordingFixture
{
protected:
    OrvikMeasurement* Volts() const { return mProbe->FindMeasurementById(SamplingCatalog::VoltsMeasurement); }
    OrvikTriggerState& Trigger() const { return *static_cast<OrvikTriggerState*>(mHub->GetTriggerState()); }
    IExperimentSettings& Settings() const { return *mControl->GetActiveSettings(); }

    // Rising through 10 V, with the seconds of data kept before the trigger (none: keep none).
    void ArmStart(double preTriggerSeconds)
    {
        ZStartCondition& start = Settings().GetStartCondition();
        ASSERT_EQ(start.SetDataSourceId(Volts()->GetEUID()), Ok);
        start.SetUseHardwareTriggering(true);
        start.SetBehavior(Conditions::PositiveEdge);
        start.SetThreshold(ZPhysicalQuantity(10.0, 0));
        start.SetKeepPreData(preTriggerSeconds > 0.0);
        start.SetDataLengths({ ZDuration(preTriggerSeconds, SecondsUnit), ZDuration(0.0, SecondsUnit) });
        start.SetActive(true);
    }
    // A stop condition on the time base: the capture's length after the trigger.
    void ArmStop(double seconds)
    {
        ZStopCondition& stop = Settings().GetStopCondition();
        ASSERT_EQ(stop.SetDataSourceId(ZDataRepository::Instance()->GetMasterTimeToken().GetEUID()), Ok);
        stop.SetBehavior(Conditions::IsAbove);
        stop.SetThreshold(ZPhysicalQuantity(seconds, SecondsUnit));
        stop.SetActive(true);
    }
    static QString TimesAndValues(ZDataSet& data)
    {
        QStringList pairs;
        for (uint32_t i = 0; i < data.GetCount(); ++i) {
            ZDataValue time;
            ZDataValue value;
            data.GetIndependentValue(i, time);
            data.GetValue(i, value);
            pairs << QStringLiteral("%1:%2").arg(time.GetValue(), 0, 'f', 1).arg(value.GetValue());
        }
        return pairs.join(QLatin1Char(' '));
    }
};
} // namespace

TEST_F(HardwareTriggerTest, TheCaptureFillsTheRunAndItsCompletionEndsTheRecording)
{
    ArmStart(0.2);
    ArmStop(0.5);
    RecordingEventLog log(*mControl, *mHub);
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    EXPECT_EQ(mControl->GetState(), Recording) << "the hardware waits for the trigger, not the controller";

    OrvikTriggerState& trigger = Trigger();
    EXPECT_TRUE(trigger.mMuteCaptureEvents);
    EXPECT_TRUE(trigger.mStopAfterCapture);
    EXPECT_EQ(trigger.mTriggerMeasurement, Volts());
    EXPECT_DOUBLE_EQ(trigger.mTriggerLevel, 10.0);
    EXPECT_EQ(trigger.mTriggerCondition, OrvikTriggerState::RisingCondition);
    EXPECT_DOUBLE_EQ(trigger.mPreTriggerTime, 0.2);
    EXPECT_DOUBLE_EQ(trigger.mPostTriggerTime, 0.5);
    EXPECT_EQ(mHub->OnFrameComplete.HandlerCount(), 1);

    Run(900);
    EXPECT_EQ(mControl->GetState(), Recording) << "0.5 s after the trigger has not passed yet";
    Run(300);
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mHub->IsSampling());
    EXPECT_EQ(mHub->OnFrameComplete.HandlerCount(), 0) << "one capture ends one recording";
    EXPECT_EQ(log.mLines,
        QStringList({ "StateChanging 0->2", "SamplingStarted", "RunCreated 1", "CurrentRunChanged 1",
            "StateChanged 0->2 byCondition=0", "StateChanging 2->0", "SamplingStopped",
            "StateChanged 2->0" }));
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run.GetNumber() });
    ZDataSet* data = VoltsOfRun(run.GetNumber());
    ASSERT_NE(data, nullptr);
    // From 0.2 s before the trigger to 0.5 s after it, on the trigger's time.
    EXPECT_EQ(TimesAndValues(*data), "-0.2:7 -0.1:9 0.0:11 0.1:13 0.2:15 0.3:17 0.4:19 0.5:21");
}

// What a start hands the trigger state beyond the capture above; a source that has no hardware behind
// it arms nothing.
TEST_F(HardwareTriggerTest, TheStartSetsTheCaptureWindowFromTheConditions)
{
    struct Row
    {
        const char* mWhat;
        double mPreTrigger;
        bool mStopCondition;
        bool mHardwareSource;
        double mExpectedPre;
        double mExpectedPost;
    };
    const Row rows[] = {
        { "no stop condition: the default record length", 0.2, false, true, 0.2, 10000.0 },
        // A window left by an earlier capture must not keep data nobody asked for.
        { "no pre-trigger data kept: none, whatever the state held", 0.0, true, true, 0.0, 0.5 },
        { "a source without hardware arms nothing", 0.2, true, false, 0.3, 0.0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mWhat);
        Trigger().Reset();
        Trigger().mPreTriggerTime = 0.3;
        ArmStart(row.mPreTrigger);
        if (!row.mHardwareSource)
            Settings().GetStartCondition().SetDataSourceId(
                ZDataRepository::Instance()->GetMasterTimeToken().GetEUID());
        if (row.mStopCondition)
            ArmStop(0.5);
        else
            Settings().GetStopCondition().SetActive(false);
        ZNumberedObjectID run;
        MarkStart();
        ASSERT_TRUE(mControl->RecordNewRun(run));
        EXPECT_EQ(Trigger().mTriggerMeasurement, row.mHardwareSource ? Volts() : nullptr);
        EXPECT_EQ(Trigger().mMuteCaptureEvents, row.mHardwareSource);
        EXPECT_DOUBLE_EQ(Trigger().mPreTriggerTime, row.mExpectedPre);
        EXPECT_DOUBLE_EQ(Trigger().mPostTriggerTime, row.mExpectedPost);
        EXPECT_EQ(mHub->OnFrameComplete.HandlerCount(), row.mHardwareSource ? 1 : 0);
        mControl->Stop();
    }
}

// The trigger the recording armed is taken back: the next acquisitions stream every sample.
TEST_F(HardwareTriggerTest, AcquisitionsAfterATriggeredRecordingStreamAgain)
{
    for (bool monitorNext : { false, true }) {
        SCOPED_TRACE(monitorNext ? "monitoring next" : "recording next");
        ArmStart(0.2);
        ArmStop(0.5);
        ZNumberedObjectID triggered;
        MarkStart();
        ASSERT_TRUE(mControl->RecordNewRun(triggered));
        // Stopped before the trigger came.
        Run(300);
        mControl->Stop();
        Settings().GetStartCondition().SetUseHardwareTriggering(false);
        Settings().GetStartCondition().SetActive(false);
        Settings().GetStopCondition().SetActive(false);

        MarkStart();
        if (monitorNext) {
            ASSERT_TRUE(mControl->StartMonitoring());
        } else {
            ZNumberedObjectID run;
            ASSERT_TRUE(mControl->RecordNewRun(run));
        }
        EXPECT_EQ(Trigger().mTriggerMeasurement, nullptr);
        Run(2000);
        EXPECT_EQ(mControl->GetState(), monitorNext ? Monitoring : Recording);
        ZDataSet* data = VoltsOfRun(mControl->GetCurrentRun().GetNumber());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetCount(), 20u);
        mControl->Stop();
    }
}

// The mode is told to the hub's trigger state when it changes and when its settings become active; a
// running sampling is not restarted for it.
TEST_F(HardwareTriggerTest, TheFastMonitorModeReachesTheHubsTriggerState)
{
    IExperimentSettings* second = mControl->CreateSettings(2, true);
    ASSERT_NE(second, nullptr);
    second->SetRecordingMode(FastMonitor);
    ASSERT_NE(mControl->CreateSettings(1, true), nullptr);
    mControl->SetActiveSettings(1);
    IExperimentSettings& first = Settings();
    first.SetRecordingMode(FastMonitor);
    EXPECT_TRUE(Trigger().mAuxiliaryFlag);
    first.SetRecordingMode(Continuous);
    EXPECT_FALSE(Trigger().mAuxiliaryFlag);

    MarkStart();
    ASSERT_TRUE(mControl->StartMonitoring());
    mJournal.Take();
    mControl->SetActiveSettings(2);
    EXPECT_TRUE(Trigger().mAuxiliaryFlag);
    EXPECT_TRUE(mJournal.Take().filter(QStringLiteral("Sampling")).isEmpty());
    mControl->Stop();
    mControl->SetActiveSettings(1);
    EXPECT_FALSE(Trigger().mAuxiliaryFlag);
}
