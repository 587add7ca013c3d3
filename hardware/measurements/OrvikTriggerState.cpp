/*
 * Keeps the capture settings and brings a change to a running hub by stopping and restarting its
 * sampling. The setters of single capture values store first and then call RestartSampling;
 * Configure and SetSampleRate go through Reconfigure, which makes the change while the hub is
 * stopped. Both ways set mRestarting around the stop and the start, and neither starts a hub that
 * was not sampling. A failed restart is reported through the hub's OnError, not through the
 * setters' results.
 */
#include "hardware/measurements/OrvikTriggerState.h"

#include "hardware/manager/IKorvel.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>

namespace {
// The hub's answer and error code for a start of sampling that failed.
constexpr int RestartFailedCode = 5;
} // namespace

OrvikTriggerState::OrvikTriggerState(Korvel::IKorvel* hub)
    : mHub(hub)
{
}

bool OrvikTriggerState::SetTriggerCondition(int32_t condition)
{
    mTriggerCondition = condition;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::Configure(int32_t condition, Korvel::IMeasurement* measurement, bool stopAfterCapture,
    double level, double preTriggerTime, double postTriggerTime, const QVector<Korvel::ISensor*>& sensors,
    double rate)
{
    Reconfigure([&] {
        StoreSettings(condition, measurement, stopAfterCapture, level, preTriggerTime, postTriggerTime);
        GiveSamplePeriod(sensors, rate);
    });
    return false;
}

bool OrvikTriggerState::SetTrigger(int32_t condition, Korvel::IMeasurement* measurement,
    bool stopAfterCapture, double level, double preTriggerTime, double postTriggerTime)
{
    StoreSettings(condition, measurement, stopAfterCapture, level, preTriggerTime, postTriggerTime);
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetTriggerMeasurement(Korvel::IMeasurement* measurement)
{
    // The cast gives null for a null argument or another kind of IMeasurement, which means no
    // trigger.
    mTriggerMeasurement = dynamic_cast<OrvikMeasurement*>(measurement);
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetStopAfterCapture(bool stop)
{
    mStopAfterCapture = stop;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetTriggerLevel(double level)
{
    mTriggerLevel = level;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetDelay(double seconds)
{
    mDelay = seconds;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetStopLevel(double level)
{
    mStopLevel = level;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetPreTriggerTime(double seconds)
{
    mPreTriggerTime = seconds;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetPostTriggerTime(double seconds)
{
    mPostTriggerTime = seconds;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetCaptureWindow(double preTriggerTime, double postTriggerTime)
{
    // Both times change under one restart, where the two separate setters would stop and start the
    // hub twice.
    mPreTriggerTime = preTriggerTime;
    mPostTriggerTime = postTriggerTime;
    RestartSampling();
    return true;
}

bool OrvikTriggerState::SetSampleRate(const QVector<Korvel::ISensor*>& sensors, double rate)
{
    // The rate argument reaches SetSamplePeriod unchanged, so it is a period in seconds: 100
    // samples a second is 0.01.
    Reconfigure([&] { GiveSamplePeriod(sensors, rate); });
    return true;
}

void OrvikTriggerState::GiveSamplePeriod(const QVector<Korvel::ISensor*>& sensors, double period)
{
    for (Korvel::ISensor* sensor : sensors) {
        if (sensor)
            sensor->SetSamplePeriod(period);
    }
}

bool OrvikTriggerState::SetAuxiliaryFlag(bool flag)
{
    // This flag and the mute flag are stored without a restart, so a running sampling goes on.
    mAuxiliaryFlag = flag;
    return true;
}

bool OrvikTriggerState::SetMuteCaptureEvents(bool mute)
{
    mMuteCaptureEvents = mute;
    return true;
}

// Only the fields change: the hub is not stopped, and mHub is kept for later restarts.
void OrvikTriggerState::Reset()
{
    mTriggerMeasurement = nullptr;
    mTriggerCondition = 0;
    mTriggerLevel = 0.0;
    mPreTriggerTime = 0.0;
    mPostTriggerTime = 0.0;
    mDelay = 0.0;
    mStopLevel = 0.0;
    mStopAfterCapture = false;
    mAuxiliaryFlag = false;
    mMuteCaptureEvents = false;
    mTriggerFound = false;
    mCaptureReleased = false;
    mDeviceTriggered = false;
    mRestarting = false;
}

// Without this a second capture would not be looked for: OrvikSampleBuffer tests for a trigger
// only while mTriggerFound is false, and holds pairs back only while mCaptureReleased is false.
void OrvikTriggerState::ClearCaptureFlags()
{
    mTriggerFound = false;
    mCaptureReleased = false;
}

void OrvikTriggerState::RestartSampling()
{
    if (!IsHubSampling())
        return;
    // Set before the stop, so that whatever reacts to the stop can already tell it from a user's.
    mRestarting = true;
    mHub->StopSampling(false, false);
    StartAgain();
    mRestarting = false;
}

bool OrvikTriggerState::StartAgain()
{
    if (!mHub)
        return false;
    if (mHub->StartSampling(false) == 0)
        return true;
    qDebug() << "OrvikTriggerState: sampling could not be restarted";
    Korvel::ErrorEventArgs arguments(RestartFailedCode, 0, true);
    mHub->OnError.Raise(*mHub, arguments);
    return false;
}

void OrvikTriggerState::ForgetMeasurement(const OrvikMeasurement* measurement)
{
    // Clears the pointer before it can dangle. Another measurement, or null, changes nothing.
    if (measurement && mTriggerMeasurement == measurement)
        mTriggerMeasurement = nullptr;
}

void OrvikTriggerState::StoreSettings(int32_t condition, Korvel::IMeasurement* measurement,
    bool stopAfterCapture, double level, double preTriggerTime, double postTriggerTime)
{
    mTriggerCondition = condition;
    mTriggerMeasurement = dynamic_cast<OrvikMeasurement*>(measurement);
    mStopAfterCapture = stopAfterCapture;
    mTriggerLevel = level;
    mPreTriggerTime = preTriggerTime;
    mPostTriggerTime = postTriggerTime;
}

bool OrvikTriggerState::IsHubSampling() const
{
    return mHub && mHub->IsSampling();
}

template <typename Change> void OrvikTriggerState::Reconfigure(Change change)
{
    mRestarting = true;
    // Asked before the stop, because afterwards the hub could no longer tell whether it has to be
    // started again.
    const bool wasSampling = IsHubSampling();
    if (wasSampling)
        mHub->StopSampling(false, false);
    change();
    if (wasSampling)
        StartAgain();
    mRestarting = false;
}
