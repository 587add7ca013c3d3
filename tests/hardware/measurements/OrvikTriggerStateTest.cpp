// The trigger state's setters: which restart a running sampling, which reconfigure around it, and what
// the two resets keep.
#include "tests/hardware/measurements/MeasurementFixtures.h"
#include "tests/hardware/measurements/SamplingHub.h"

// Settings that affect a capture stop and restart a running sampling, while the auxiliary flag and
// the muting of events are stored without touching it. With an idle hub a setter just stores its
// value.
TEST(OrvikTriggerStateTest, SettersRestartOnlyARunningSampling)
{
    SamplingHub hub;
    OrvikTriggerState trigger(&hub);
    // The hub reads the restarting flag through this pointer. Without it the calls would be
    // recorded as plain "stop" and "start", and the expected lists would not match.
    hub.mObserved = &trigger;
    trigger.SetTriggerLevel(1.5);
    EXPECT_EQ(trigger.mTriggerLevel, 1.5);
    EXPECT_TRUE(hub.mCalls.isEmpty()) << "nothing runs, nothing restarts";

    hub.mSampling = true;
    struct Setter
    {
        const char* mName;
        std::function<bool()> mCall;
        bool mRestarts;
    };
    // The entries act on one shared trigger state in this order, so later ones overwrite what
    // earlier ones set.
    const Setter setters[] = {
        { "level", [&] { return trigger.SetTriggerLevel(2.0); }, true },
        { "condition", [&] { return trigger.SetTriggerCondition(3); }, true },
        { "stop after capture", [&] { return trigger.SetStopAfterCapture(true); }, true },
        { "pre", [&] { return trigger.SetPreTriggerTime(0.25); }, true },
        { "post", [&] { return trigger.SetPostTriggerTime(0.75); }, true },
        { "window", [&] { return trigger.SetCaptureWindow(1, 2); }, true },
        { "measurement", [&] { return trigger.SetTriggerMeasurement(nullptr); }, true },
        { "trigger", [&] { return trigger.SetTrigger(2, nullptr, false, 1, 0, 1); }, true },
        { "auxiliary", [&] { return trigger.SetAuxiliaryFlag(true); }, false },
        { "mute", [&] { return trigger.SetMuteCaptureEvents(true); }, false },
    };
    for (const Setter& setter : setters) {
        hub.mCalls.clear();
        EXPECT_TRUE(setter.mCall()) << setter.mName;
        const QStringList expected
            = setter.mRestarts ? QStringList { "stop restarting", "start restarting" } : QStringList();
        EXPECT_EQ(hub.mCalls, expected) << setter.mName;
        // The flag is up only between the stop and the start; left up, it would make a later
        // ordinary stop look like part of a restart.
        EXPECT_FALSE(trigger.mRestarting);
    }
    // The level is 1 and not the 2.0 set first, because the later SetTrigger call passed 1; in the
    // same way it replaced the post time of 0.75.
    EXPECT_EQ(trigger.mTriggerLevel, 1.0);
    EXPECT_EQ(trigger.mPostTriggerTime, 1.0);
    EXPECT_TRUE(trigger.GetAuxiliaryFlag());
    EXPECT_TRUE(trigger.GetMuteCaptureEvents());
}

TEST(OrvikTriggerStateTest, ConfigureStopsOnceAppliesAndStartsOnce)
{
    LoadMeasurementTestCatalog();
    // Declared before the trigger state, which keeps a plain pointer to one of its measurements,
    // so the sensor is destroyed after it.
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001);
    SamplingHub hub;
    hub.mSampling = true;
    OrvikTriggerState trigger(&hub);
    hub.mObserved = &trigger;
    // Runs inside the hub's StopSampling, where the old measurement must still be in place:
    // samples of the old run must not meet half of the new settings.
    hub.mOnStop = [&] { EXPECT_EQ(trigger.mTriggerMeasurement, nullptr) << "applied after the stop"; };
    // Several settings change, but the hub sees a single stop and start. The result is false here
    // although the settings are applied, as the checks below show.
    EXPECT_FALSE(trigger.Configure(3, sensor->FindMeasurementById(1), true, 0.5, 0.1, 0.2, {}, 0.01));
    EXPECT_EQ(hub.mCalls, (QStringList { "stop restarting", "start restarting" }));
    EXPECT_EQ(trigger.mTriggerMeasurement, sensor->FindMeasurementById(1));
    EXPECT_EQ(trigger.mTriggerCondition, 3);
    EXPECT_TRUE(trigger.mStopAfterCapture);
    EXPECT_EQ(trigger.mPreTriggerTime, 0.1);
    hub.mCalls.clear();
    hub.mSampling = false;
    EXPECT_TRUE(trigger.SetSampleRate({}, 0.1));
    EXPECT_TRUE(hub.mCalls.isEmpty());
}

TEST(OrvikTriggerStateTest, ResetsKeepWhatTheyShould)
{
    OrvikTriggerState trigger;
    trigger.mTriggerTime = 4.0;
    trigger.mTriggerFound = true;
    trigger.mCaptureReleased = true;
    trigger.mDeviceTriggered = true;
    trigger.mRestarting = true;
    trigger.mTriggerLevel = 3.0;
    // Clears just the two flags of a finished capture. The device trigger, the restarting flag and
    // the settings stay.
    trigger.ClearCaptureFlags();
    EXPECT_FALSE(trigger.mTriggerFound);
    EXPECT_FALSE(trigger.mCaptureReleased);
    EXPECT_TRUE(trigger.mDeviceTriggered);
    EXPECT_TRUE(trigger.mRestarting);
    EXPECT_EQ(trigger.mTriggerLevel, 3.0);
    // Goes further and clears those flags and the level as well, but the trigger time of 4.0
    // survives both calls.
    trigger.Reset();
    EXPECT_EQ(trigger.mTriggerTime, 4.0);
    EXPECT_FALSE(trigger.mDeviceTriggered);
    EXPECT_FALSE(trigger.mRestarting);
    EXPECT_EQ(trigger.mTriggerLevel, 0.0);
}
