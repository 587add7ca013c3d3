#pragma once
#include "hardware/measurements/IFrameMode.h"

#include <cstdint>

class OrvikMeasurement;

namespace Korvel {
class IKorvel;
}

// The hardware layer's one set of triggered-capture settings and the flags of the capture in progress.
// The hardware manager owns it; the sample buffers and the interfaces whose devices trigger themselves
// read and write the fields directly while sampling. All fields are zero, false or null at first.
// Setters that change the capture restart a running sampling through the hub it was made with (none:
// never sampling). Main thread (the manager's data poll runs there).
class OrvikTriggerState : public Korvel::IFrameMode
{
public:
    // Conditions that test the level; any other condition triggers on the first sample that may.
    static constexpr int32_t RisingCondition = 2;
    static constexpr int32_t FallingCondition = 3;

    explicit OrvikTriggerState(Korvel::IKorvel* hub = nullptr);

    bool SetTriggerCondition(int32_t condition) override;
    bool Configure(int32_t condition, Korvel::IMeasurement* measurement, bool stopAfterCapture, double level,
        double preTriggerTime, double postTriggerTime, const QVector<Korvel::ISensor*>& sensors,
        double rate) override;
    bool SetTrigger(int32_t condition, Korvel::IMeasurement* measurement, bool stopAfterCapture, double level,
        double preTriggerTime, double postTriggerTime) override;
    bool SetTriggerMeasurement(Korvel::IMeasurement* measurement) override;
    bool SetStopAfterCapture(bool stop) override;
    bool SetTriggerLevel(double level) override;
    bool SetPreTriggerTime(double seconds) override;
    bool SetPostTriggerTime(double seconds) override;
    bool SetCaptureWindow(double preTriggerTime, double postTriggerTime) override;
    bool SetSampleRate(const QVector<Korvel::ISensor*>& sensors, double rate) override;
    bool GetAuxiliaryFlag() override { return mAuxiliaryFlag; }
    bool SetAuxiliaryFlag(bool flag) override;
    bool SetMuteCaptureEvents(bool mute) override;
    bool GetMuteCaptureEvents() override { return mMuteCaptureEvents; }
    bool IsDeviceTriggered() override { return mDeviceTriggered; }

    // What a device that logs on its own reads with its trigger: the wait after the trigger before
    // it logs (seconds, 0 none) and the stop condition's level.
    bool SetDelay(double seconds);
    bool SetStopLevel(double level);
    // Clears every field except the trigger time (the hardware set-up is cleared).
    void Reset();
    // Clears the found and released flags only (a start of sampling).
    void ClearCaptureFlags();
    // When the hub samples: stops and starts it again, with the restarting flag set meanwhile.
    void RestartSampling();
    // Starts the hub's sampling after a stop that was part of a restart. A start that fails is not
    // left silent: the hub raises its error event (failed to start sampling, stop sampling) and the
    // log says so. False then.
    bool StartAgain();
    // A measurement being destroyed stops being the trigger measurement.
    void ForgetMeasurement(const OrvikMeasurement* measurement);

    // Whose values are tested, not owned; null: no trigger, the sample buffers deliver directly.
    OrvikMeasurement* mTriggerMeasurement = nullptr;
    int32_t mTriggerCondition = 0;
    // In the trigger measurement's unit.
    double mTriggerLevel = 0.0;
    // Seconds kept before the trigger; only samples at least this late may trigger.
    double mPreTriggerTime = 0.0;
    // Seconds after the trigger at which the capture is complete.
    double mPostTriggerTime = 0.0;
    double mDelay = 0.0;
    double mStopLevel = 0.0;
    // True: sampling stops after one capture; false: the manager restarts it for the next.
    bool mStopAfterCapture = false;
    // Read by the universal interface only.
    bool mAuxiliaryFlag = false;
    // The manager does not raise the measurements' trigger-found and capture-complete events.
    bool mMuteCaptureEvents = false;
    // Time of the triggering sample.
    double mTriggerTime = 0.0;
    bool mTriggerFound = false;
    // The data poll has announced the trigger and shifted the buffered times.
    bool mCaptureReleased = false;
    // The device detects the trigger itself; the sample buffers do not test for it.
    bool mDeviceTriggered = false;
    // A stop or start of sampling is part of a reconfiguration, not a user's stop.
    bool mRestarting = false;

private:
    // Every sensor of the list that is not null takes the period (seconds).
    static void GiveSamplePeriod(const QVector<Korvel::ISensor*>& sensors, double period);
    void StoreSettings(int32_t condition, Korvel::IMeasurement* measurement, bool stopAfterCapture,
        double level, double preTriggerTime, double postTriggerTime);
    bool IsHubSampling() const;
    // Stops a running sampling, applies the change and starts sampling again when it ran.
    template <typename Change> void Reconfigure(Change change);

    Korvel::IKorvel* mHub;
};
