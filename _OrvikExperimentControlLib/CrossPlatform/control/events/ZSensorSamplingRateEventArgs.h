#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

namespace ExperimentControls {
class IExperimentSettings;
}

namespace Conditions {
// A sensor's rate (null sensor: every sensor of the settings entry), the rate asked for, the settings
// entry concerned and two flags its listeners write.
class ZSensorSamplingRateEventArgs : public ZEventArgs
{
public:
    ZSensorSamplingRateEventArgs(const QUuid& sensorUid, const SamplingRate& rate,
        const SamplingRate& requestedRate, ExperimentControls::IExperimentSettings* settings)
        : SensorUid(sensorUid)
        , Rate(rate)
        , RequestedRate(requestedRate)
        , Settings(settings)
    {
    }

    QUuid SensorUid;
    SamplingRate Rate;
    SamplingRate RequestedRate;
    ExperimentControls::IExperimentSettings* Settings;
    bool Cancel = false;
    bool Handled = false;
};
} // namespace Conditions
