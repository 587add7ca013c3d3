#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
// Query: is a sensor supported? Preset true.
class SensorSupportQueryEventArgs : public ZEventArgs
{
public:
    SensorSupportQueryEventArgs() = default;
    explicit SensorSupportQueryEventArgs(int32_t sensorId)
        : mSensorId(sensorId)
        , mSupported(true)
    {
    }

    int32_t mSensorId = 0;
    bool mSupported = false;
};
} // namespace Korvel
