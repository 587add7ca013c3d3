/*
 * Translates trigger settings into calls on the hardware's trigger state. The setters mostly store
 * the value through ZCondition and then write it to the hardware, converting units on the way.
 * CopyFrom runs the whole sequence with sampling suspended, and the constructor uses it to take
 * over a manager's settings. The hardware state is fetched anew for each operation and may be
 * absent, so it is tested before use.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerInTheBox.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "hardware/measurements/IFrameMode.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>

#include <cmath>
#include <utility>

namespace {
// A length in seconds; NaN when it has no time unit.
double InSeconds(ZDuration length)
{
    // Converts its own copy: 250 ms gives 0.25, while a length in metres gives NaN.
    if (!length.ConvertToUnit(SamplingRate::Seconds))
        return std::nan("");
    return length.GetRealValue();
}
} // namespace

ZTriggerInTheBox::ZTriggerInTheBox(ZTriggerManager* manager)
    : ZTrigger(QUuid())
    , mSettingsId(manager ? manager->GetSettingsId() : 0)
{
    // Without a manager nothing is copied to the hardware and the settings identifier stays 0.
    if (manager)
        CopyFrom(*manager);
}

ZTriggerInTheBox::~ZTriggerInTheBox()
{
    if (Korvel::IFrameMode* hardware = Hardware()) {
        // Leaves the hardware without a condition and without a measurement pointer once this
        // trigger is gone.
        hardware->SetTriggerCondition(Conditions::None);
        hardware->SetTriggerMeasurement(nullptr);
    }
}

Korvel::IFrameMode* ZTriggerInTheBox::Hardware()
{
    return ExperimentHardware::TriggerState();
}

bool ZTriggerInTheBox::ApplyMode()
{
    Korvel::IFrameMode* hardware = Hardware();
    // False without hardware or when the hardware refuses the mode. SetBehavior reports that
    // answer; SetActive does not.
    return hardware && hardware->SetTriggerCondition(mActive ? mBehavior : int32_t(Conditions::Immediate));
}

int ZTriggerInTheBox::Suspend()
{
    // The flag is set only when sampling was really running. A second Suspend finds sampling
    // stopped and leaves the flag set, so one Resume still restarts it.
    if (ExperimentHardware::IsSampling()) {
        ExperimentHardware::StopSampling(false, true);
        mStoppedSampling = true;
    }
    return ExperimentControls::Ok;
}

int ZTriggerInTheBox::Resume()
{
    // Only a sampling this trigger stopped starts again: an idle hub stays idle.
    if (std::exchange(mStoppedSampling, false))
        ExperimentHardware::StartSampling(true);
    return ExperimentControls::Ok;
}

int ZTriggerInTheBox::SetActive(bool active)
{
    ZCondition::SetActive(active);
    ApplyMode();
    return ExperimentControls::Ok;
}

int ZTriggerInTheBox::SetOneShot(bool oneShot)
{
    ZCondition::SetOneShot(oneShot);
    if (Korvel::IFrameMode* hardware = Hardware())
        hardware->SetStopAfterCapture(oneShot);
    return ExperimentControls::Ok;
}

int ZTriggerInTheBox::SetFrameMode(int32_t mode)
{
    if (mDataBundle)
        mDataBundle->SetBurstMode(mode);
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        bundle->SetBurstMode(mode);
    return ExperimentControls::Ok;
}

int ZTriggerInTheBox::SetThreshold(const ZPhysicalQuantity& threshold)
{
    ZCondition::SetThreshold(threshold);
    ZDataValue level = threshold;
    Korvel::IMeasurement* measurement = nullptr;
    if (GetInputMeasurement(mDataBundle, mDataBundleInput, measurement) == ExperimentControls::Ok
        && measurement) {
        // The hardware compares in the measurement's unit. With a threshold of 1 V and a
        // measurement in mV, the level sent is 1000. Without a measurement the number goes out in
        // the threshold's own unit.
        mThresholdConversion.SetSourceUnit(threshold.GetUnit());
        mThresholdConversion.SetTargetUnit(measurement->GetUnitType());
        mThresholdConversion.Convert(level);
    }
    // An unset level has no number to read, so NaN is sent and the hardware's answer decides the
    // result.
    const double value = level.IsUnset() ? std::nan("") : level.GetRealValue();
    Korvel::IFrameMode* hardware = Hardware();
    return hardware && hardware->SetTriggerLevel(value) ? ExperimentControls::Ok
                                                        : ExperimentControls::InvalidCondition;
}

int ZTriggerInTheBox::SetBehavior(int32_t behavior)
{
    ZCondition::SetBehavior(behavior);
    return ApplyMode() ? ExperimentControls::Ok : ExperimentControls::InvalidCondition;
}

int ZTriggerInTheBox::AddDataBundle(ZData::IDataBundle* bundle)
{
    if (!bundle)
        return ExperimentControls::Ignored;
    ZCondition::AddDataBundle(bundle);
    bundle->SetBurstMode(mFrameMode);
    return ExperimentControls::Ok;
}

int ZTriggerInTheBox::SetDataBundle(ZData::IDataBundle* bundle, int32_t input)
{
    ZCondition::SetDataBundle(bundle, input);
    // Stays null when the input has no hardware measurement, which clears the one the hardware
    // held before.
    Korvel::IMeasurement* measurement = nullptr;
    GetInputMeasurement(mDataBundle, mDataBundleInput, measurement);
    if (Korvel::IFrameMode* hardware = Hardware())
        hardware->SetTriggerMeasurement(measurement);
    return ExperimentControls::Ok;
}

int ZTriggerInTheBox::SetSamplingRate(const SamplingRate& rate)
{
    return ApplyRateToSourceSensors(rate, mSettingsId);
}

int ZTriggerInTheBox::SetDataLengths(const DataLengths& lengths)
{
    // Both lengths become seconds before the hardware sees them: 250 ms before and 2 s after the
    // trigger are sent as 0.25 and 2.
    const double pre = InSeconds(lengths.first);
    const double post = InSeconds(lengths.second);
    Korvel::IFrameMode* hardware = Hardware();
    // A window that is no time keeps the previous one: handing the hardware the raw numbers would
    // read milliseconds as seconds.
    if (std::isnan(pre) || std::isnan(post) || !hardware || !hardware->SetCaptureWindow(pre, post)) {
        qWarning("The hardware trigger kept its window: the lengths given are no window in seconds");
        return ExperimentControls::InvalidCondition;
    }
    return ExperimentControls::Ok;
}

void ZTriggerInTheBox::CopyFrom(ZCondition& other)
{
    // The base copy comes first because the calls below read the members it fills and pass them to
    // the hardware. Their answers are not checked, so one refused setting does not keep the others
    // from being applied.
    ZCondition::CopyFrom(other);
    Suspend();
    SetOneShot(mOneShot);
    SetThreshold(mThreshold);
    SetDataLengths(DataLengths(mPreDataLength, mPostDataLength));
    SetDataBundle(mDataBundle, mDataBundleInput);
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        AddDataBundle(bundle);
    SetFrameMode(mFrameMode);
    // Also writes the behaviour, since ApplyMode sends mBehavior while active; that is why
    // SetBehavior is not called here.
    SetActive(mActive);
    mSourceSensors = other.GetSourceSensors();
    Korvel::ISensor* sensor = nullptr;
    SamplingRate seconds = mSamplingRate;
    // A rate without a time unit counts as period 0 and fails the test below, as does a period
    // shorter than 2^-52 s, so no meaningless rate reaches the sensor.
    const double period = seconds.ConvertToUnit(SamplingRate::Seconds) ? seconds.GetRealValue() : 0.0;
    if (GetInputSensor(mDataBundle, mDataBundleInput, sensor) == ExperimentControls::Ok && sensor
        && std::abs(period) >= std::ldexp(1.0, -52)) {
        // The sensor may adjust this copy. Only an accepted rate is written back, so a refusal
        // leaves the copied rate in place.
        SamplingRate rate = mSamplingRate;
        if (ZExperimentControl::Instance()->ApplyRateToSensor(sensor, rate) == ExperimentControls::Ok)
            mSamplingRate = rate;
    }
    // Sampling restarts only after the complete set of settings has been written.
    Resume();
}
