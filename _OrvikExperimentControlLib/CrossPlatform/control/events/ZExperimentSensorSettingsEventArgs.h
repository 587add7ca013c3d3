#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
class ISensorSettings;

// The sensor settings concerned; not owned.
class ZExperimentSensorSettingsEventArgs : public ZEventArgs
{
public:
    explicit ZExperimentSensorSettingsEventArgs(ISensorSettings* sensorSettings)
        : SensorSettings(sensorSettings)
    {
    }

    ISensorSettings* SensorSettings;
};
} // namespace ExperimentControls
