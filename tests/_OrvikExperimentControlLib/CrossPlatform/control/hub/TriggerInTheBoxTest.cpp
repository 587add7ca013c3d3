/*
 * Puts triggers on a probe's volts and compares what the managers answer with the trigger state
 * the hub ends up holding. A manager settles on an implementation once it has a bundle: a single
 * display trigger under monitoring goes to the hardware, while two display triggers are done in
 * software. The hardware trigger is one object that managers share and count, so its window and
 * rate are settled between them, and it goes when the last sharer is removed. The hardware tests
 * therefore create the trigger, start monitoring and then hand over the bundle, in that order.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZFrameControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSoftTrigger.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerInTheBox.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

using namespace ExperimentControls;

namespace {
constexpr int32_t Seconds = 256;
constexpr int32_t Milliseconds = 257;
// The sampling catalog's voltage group: V, then mV.
constexpr int32_t Volts = 4 * 256;
// Comes to 4 * 256 + 1 = 1025, the second unit of the voltage group.
constexpr int32_t Millivolts = Volts + 1;

// Display triggers on the probe's volts while the hub monitors: a single one is done by the hardware.
class TriggerInTheBoxTest : public HubRecordingFixture
{
protected:
    // Triggers go first because they still refer to the bundles they were given, and the base
    // fixture goes last because both live on what it set up. The managers and the hardware trigger
    // are reached through static calls, so one left behind would reach into the next test.
    void TearDown() override
    {
        ZTriggerManager::DeleteAllTriggers();
        for (ZData::IDataBundle* bundle : mBundles)
            ZDataRepository::Instance()->DeleteBundle(bundle);
        HubRecordingFixture::TearDown();
    }
    OrvikMeasurement* VoltsMeasurement() const
    {
        return mProbe->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    }
    // The cast is unchecked: the hub's trigger state has to be an OrvikTriggerState. The hub is
    // asked anew at each use, so a check sees the state after the latest change.
    OrvikTriggerState& State() const { return *static_cast<OrvikTriggerState*>(mHub->GetTriggerState()); }
    // Makes a new bundle at each call, with the probe's volts as input 1. A test that wants two
    // managers on the same bundle has to keep the pointer. The list keeps it for deletion in
    // TearDown, so tests do not delete it themselves.
    ZData::IDataBundle* VoltsBundle()
    {
        ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle2D(nullptr);
        bundle->SetInput(1, VoltsMirror()->GetDataToken());
        bundle->Open();
        mBundles << bundle;
        return bundle;
    }
    // A display trigger on the volts, rising through 500 mV with 100 ms before and 400 ms after.
    ZTriggerManager* Trigger()
    {
        // The trigger is returned active but without a bundle, so the choice between hardware and
        // software is still open and falls in the test.
        ZTriggerManager* trigger = nullptr;
        EXPECT_EQ(mControl->CreateTrigger(trigger, ZTriggerManager::DisplayTrigger), Ok);
        trigger->SetBehavior(Conditions::PositiveEdge);
        trigger->SetThreshold(ZPhysicalQuantity(500.0, Millivolts));
        trigger->SetDataLengths({ ZDuration(100.0, Milliseconds), ZDuration(400.0, Milliseconds) });
        trigger->SetActive(true);
        return trigger;
    }

    QList<ZData::IDataBundle*> mBundles;
};
} // namespace

TEST_F(TriggerInTheBoxTest, ASingleTriggerWhileMonitoringSetsUpTheHardware)
{
    ZTriggerManager* trigger = Trigger();
    MarkStart();
    ASSERT_TRUE(mControl->StartMonitoring());
    ASSERT_EQ(mControl->GetState(), Monitoring);
    // Handing over the bundle while the hub monitors is the step that creates the shared hardware
    // trigger and fills the hub's state.
    EXPECT_EQ(trigger->SetDataBundle(VoltsBundle(), 1), Ok);

    ZTriggerInTheBox* box = ZTriggerManager::GetSharedHardwareTrigger();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(trigger->GetImplementation(), box);
    // The two implementations exclude each other: with the hardware in use there is no soft
    // trigger.
    EXPECT_EQ(trigger->GetSoftTrigger(), nullptr);
    EXPECT_EQ(ZTriggerManager::GetHardwareShareCount(), 1);
    EXPECT_EQ(State().mTriggerCondition, Conditions::PositiveEdge);
    EXPECT_EQ(State().mTriggerMeasurement, VoltsMeasurement());
    EXPECT_DOUBLE_EQ(State().mTriggerLevel, 0.5) << "500 mV in the measurement's volts";
    EXPECT_EQ(box->GetThresholdConversion().GetTargetUnit(), VoltsMeasurement()->GetUnitType());
    // The hardware's times are in seconds, so the 100 ms and 400 ms of the helper arrive as 0.1
    // and 0.4. The later window is given in seconds and arrives with its numbers unchanged.
    EXPECT_DOUBLE_EQ(State().mPreTriggerTime, 0.1);
    EXPECT_DOUBLE_EQ(State().mPostTriggerTime, 0.4);
    EXPECT_TRUE(mHub->IsSampling()) << "the set-up restarts the hub's sampling, it does not end it";

    // Inactive, the hardware triggers at once; the behaviour is kept for the next activation.
    trigger->SetActive(false);
    EXPECT_EQ(State().mTriggerCondition, Conditions::Immediate);
    EXPECT_EQ(box->GetBehavior(), Conditions::PositiveEdge);
    trigger->SetActive(true);
    EXPECT_EQ(State().mTriggerCondition, Conditions::PositiveEdge);

    // A window that is no time leaves the hardware's window as it was.
    EXPECT_EQ(
        box->SetDataLengths({ ZDuration(std::nan(""), Seconds), ZDuration(1.0, Seconds) }), InvalidCondition);
    // The 1 s after the trigger would be valid by itself. That 0.4 still stands shows that a
    // window with one bad half is refused as a whole.
    EXPECT_DOUBLE_EQ(State().mPostTriggerTime, 0.4);
    EXPECT_EQ(trigger->SetDataLengths({ ZDuration(0.2, Seconds), ZDuration(0.5, Seconds) }), Ok);
    EXPECT_DOUBLE_EQ(State().mPreTriggerTime, 0.2);
    EXPECT_DOUBLE_EQ(State().mPostTriggerTime, 0.5);

    mControl->Stop();
    // This manager is the last sharer, so its removal also drops the shared trigger, and box must
    // not be used from here on.
    mControl->RemoveTrigger(trigger, false);
    EXPECT_EQ(ZTriggerManager::GetSharedHardwareTrigger(), nullptr);
    EXPECT_EQ(State().mTriggerCondition, Conditions::None) << "the hardware is left without a trigger";
    EXPECT_EQ(State().mTriggerMeasurement, nullptr);
}

TEST_F(TriggerInTheBoxTest, OnlyManagersThatShareTheHardwareTriggerGiveItUp)
{
    ZTriggerManager* builder = Trigger();
    MarkStart();
    ASSERT_TRUE(mControl->StartMonitoring());
    ZData::IDataBundle* bundle = VoltsBundle();
    // The builder is the manager whose bundle brings the shared trigger into being, and it counts
    // as the first sharer.
    builder->SetDataBundle(bundle, 1);
    ZTriggerInTheBox* box = ZTriggerManager::GetSharedHardwareTrigger();
    ASSERT_NE(box, nullptr);

    // A frame trigger on the same volts shares it; one without a bundle never selects.
    ZTriggerManager* sharer = nullptr;
    ASSERT_EQ(mControl->CreateTrigger(sharer, ZTriggerManager::FrameTrigger), Ok);
    sharer->SetDataBundle(bundle, 1);
    // Selecting outright returns the outcome, so the test can see that the frame trigger joined
    // the existing hardware trigger and raised the count from 1 to 2.
    EXPECT_EQ(sharer->SelectImplementation(), ZTriggerManager::HardwareSelected);
    EXPECT_EQ(ZTriggerManager::GetHardwareShareCount(), 2);
    ZTriggerManager* bystander = nullptr;
    ASSERT_EQ(mControl->CreateTrigger(bystander, ZTriggerManager::FrameTrigger), Ok);

    // One capture serves all: only the longest window may shrink it, only the fastest rate slow it.
    EXPECT_EQ(sharer->SetDataLengths({ ZDuration(0.1, Seconds), ZDuration(0.1, Seconds) }), Ignored);
    // The window in force is the builder's, 0.1 s before and 0.4 s after. The sharer's 0.1 and 0.1
    // would shorten it and is ignored, while 0.3 and 0.4 covers it and is taken. From then on the
    // sharer holds the longest window, so the builder can no longer shorten it either.
    EXPECT_EQ(sharer->SetDataLengths({ ZDuration(0.3, Seconds), ZDuration(0.4, Seconds) }), Ok);
    EXPECT_EQ(builder->SetDataLengths({ ZDuration(0.1, Seconds), ZDuration(0.1, Seconds) }), Ignored);
    const SamplingRate twenty(20.0, int32_t(SamplingRate::Hertz));
    // With 20 Hz from the builder, the sharer's 10 Hz would slow the common capture and is
    // dropped. Its 50 Hz is faster and goes through. The rate has to be read back, as the answer
    // does not tell the two apart.
    builder->SetSamplingRate(twenty);
    sharer->SetSamplingRate(SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
    EXPECT_NE(sharer->GetSamplingRate().GetRealValue(), 10.0) << "refused although it answers Ok";
    sharer->SetSamplingRate(SamplingRate(50.0, int32_t(SamplingRate::Hertz)));
    EXPECT_EQ(sharer->GetSamplingRate().GetRealValue(), 50.0);

    // The bystander never joined, so removing it must not lower the count or take the trigger from
    // the two that use it.
    mControl->RemoveTrigger(bystander, false);
    EXPECT_EQ(ZTriggerManager::GetSharedHardwareTrigger(), box);
    EXPECT_EQ(ZTriggerManager::GetHardwareShareCount(), 2);
    mControl->RemoveTrigger(builder, false);
    ASSERT_EQ(ZTriggerManager::GetSharedHardwareTrigger(), box) << "the sharer still uses it";
    EXPECT_EQ(ZTriggerManager::GetHardwareShareCount(), 1);
    // The builder is gone: a rate given now must not reach for it.
    EXPECT_EQ(box->SetSamplingRate(SamplingRate(20.0, int32_t(SamplingRate::Hertz))), Ok);
    mControl->RemoveTrigger(sharer, false);
    EXPECT_EQ(ZTriggerManager::GetSharedHardwareTrigger(), nullptr);
    mControl->Stop();
}

TEST_F(TriggerInTheBoxTest, AOneShotTriggerStopsTheCollectionOnTheHardwaresNotice)
{
    ZTriggerManager* trigger = Trigger();
    // Set before there is a bundle, and so before the hardware trigger exists. The later set-up
    // has to carry the flag over to the hub's mStopAfterCapture.
    trigger->SetOneShot(true);
    MarkStart();
    ASSERT_TRUE(mControl->StartMonitoring());
    trigger->SetDataBundle(VoltsBundle(), 1);
    EXPECT_TRUE(State().mStopAfterCapture);
    // Raised by hand in place of a real capture, so the test needs no signal that crosses the
    // threshold.
    mHub->OnTriggerFired.Raise(0);
    EXPECT_EQ(mControl->GetState(), Idle) << "at once, not on a later turn";

    // Not one-shot: the notice changes nothing.
    trigger->SetOneShot(false);
    // The trigger still has its bundle from the first monitoring, so a new start is enough to try
    // the notice again with one-shot off.
    ASSERT_TRUE(mControl->StartMonitoring());
    mHub->OnTriggerFired.Raise(0);
    EXPECT_EQ(mControl->GetState(), Monitoring);
    mControl->Stop();
}

TEST_F(TriggerInTheBoxTest, AOneShotSoftTriggerEndsMonitoringOnTheTurnAfterItsFirstFrame)
{
    // Two display triggers are done in software.
    ZTriggerManager* trigger = Trigger();
    // The second display trigger is what rules out the hardware. Both managers get the same bundle
    // below, and no shared trigger comes into being.
    ZTriggerManager* other = Trigger();
    trigger->SetOneShot(true);
    MarkStart();
    ASSERT_TRUE(mControl->StartMonitoring());
    ZData::IDataBundle* bundle = VoltsBundle();
    trigger->SetDataBundle(bundle, 1);
    other->SetDataBundle(bundle, 1);
    ASSERT_NE(trigger->GetSoftTrigger(), nullptr);
    EXPECT_EQ(ZTriggerManager::GetSharedHardwareTrigger(), nullptr);
    ZFrameControl* frames = trigger->GetSoftTrigger()->GetFrameControl();
    ASSERT_NE(frames, nullptr);

    frames->FramesComplete.Raise(*frames);
    EXPECT_EQ(mControl->GetState(), Monitoring) << "the frame's own dispatch ends first";
    // The stop is put off to a later turn, and advancing the clock by 1 ms lets that turn run.
    // Stopping inside the raise would end the collection while the frame's handlers are still
    // being called.
    mClock->AdvanceMs(1);
    EXPECT_EQ(mControl->GetState(), Idle);
}

TEST_F(TriggerInTheBoxTest, BundlesOfSensorsAtTwoRatesAreBroughtToTheFirstSensorsRate)
{
    OrvikSensor* second = mInterface->PlaceSensor(SamplingCatalog::SlowSensor, 1);
    ASSERT_NE(second, nullptr);
    second->Announce();
    // Per-sensor rates: each sensor keeps its own entry in the settings.
    auto* settings = dynamic_cast<ZExperimentSettings*>(mControl->GetActiveSettings());
    // With a common rate the two sensors could not start out with different periods, which is the
    // case this test needs.
    settings->SetUseCommonSamplingRate(false);
    ASSERT_TRUE(settings->AddSensor(mProbe->GetEUID()));
    ASSERT_TRUE(settings->AddSensor(second->GetEUID()));
    ASSERT_EQ(mProbe->SetSamplePeriod(0.1), 0);
    // The second sensor starts at 0.05 s, twice as fast as the probe's 0.1 s. Adding its bundle
    // has to slow it to 0.1 s, which shows that the first bundle's sensor decides and not the
    // faster one.
    ASSERT_EQ(second->SetSamplePeriod(0.05), 0);
    ZTriggerManager* trigger = Trigger();
    trigger->SetDataBundle(VoltsBundle(), 1);

    ZData::IDataBundle* other = ZDataRepository::Instance()->CreateBundle2D(nullptr);
    mBundles << other;
    OrvikMeasurement* volts = second->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    // The fixture's mirror belongs to the probe, so the second sensor's data source is looked up
    // by its own measurement's id.
    other->SetInput(1, ZDataRepository::Instance()->GetDataSource(volts->GetEUID())->GetDataToken());
    other->Open();
    EXPECT_EQ(trigger->AddDataBundle(other), Ok);
    EXPECT_EQ(trigger->GetSourceSensors().size(), 2);
    EXPECT_DOUBLE_EQ(second->GetSamplePeriod(false), 0.1);
    EXPECT_DOUBLE_EQ(mProbe->GetSamplePeriod(false), 0.1);
}
