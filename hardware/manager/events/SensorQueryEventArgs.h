#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class ISensor;

// Query: may this sensor be removed, or this newly detected one be added? Preset true.
class SensorQueryEventArgs : public ZEventArgs
{
public:
    SensorQueryEventArgs() = default;
    explicit SensorQueryEventArgs(ISensor* sensor)
        : mSensor(sensor)
        , mAllowed(true)
    {
    }

    ISensor* mSensor = nullptr;
    bool mAllowed = false;
};
} // namespace Korvel
