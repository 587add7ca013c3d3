/*
 * Gives callers one abstract face for reading, setting, stepping and clamping a single sensor's
 * rate and for reporting changes. SensorSettingsCollection holds its entries through this type and
 * saves, prints and deletes them by virtual calls. The events are plain public members, so each
 * object has its own handlers.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSensorSettingsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QVector>

namespace Korvel {
class ISensor;
}

namespace ExperimentControls {
class IExperimentControl;

// The sampling choices of one sensor in one experiment settings entry. Nothing here raises the
// events; the owning settings entry listens to them. Main thread only.
class ISensorSettings : public ISavable
{
public:
    // Virtual, as SensorSettingsCollection::Clear deletes entries through this base.
    ~ISensorSettings() override = default;

    virtual bool GetSensorFlag() = 0;
    virtual SamplingRate GetSamplingRate() = 0;
    virtual void SetSamplingRate(SamplingRate rate) = 0;
    virtual bool SupportsZeroOnStart() = 0;
    virtual bool ZeroSensor() = 0;
    // Returned by reference, so an implementation must keep the list alive as long as callers read
    // it.
    virtual const QVector<SamplingRate>& GetAvailableSamplingRates() = 0;
    virtual bool IsUsable() = 0;
    virtual void IncreaseSamplingRate() = 0;
    virtual void DecreaseSamplingRate() = 0;
    virtual bool CanIncreaseSamplingRate() = 0;
    virtual bool CanDecreaseSamplingRate() = 0;
    // Takes the rate by reference so that an implementation can change it in place.
    virtual bool ClampSamplingRate(SamplingRate& rate) = 0;
    virtual Korvel::ISensor* GetSensor() = 0;
    virtual QString ToDebugString() = 0;
    virtual void SetSensorFlag(bool flag) = 0;

    ZEvent<ISensorSettings&, const ZExperimentSensorSettingsEventArgs&> SensorSettingsModified;
    ZEvent<IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs&> SensorRateChanging;
    ZEvent<IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs&> SensorRateChanged;
};
} // namespace ExperimentControls
