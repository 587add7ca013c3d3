#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class ISensor;

// The sensor an event is about.
class SensorEventArgs : public ZEventArgs
{
public:
    SensorEventArgs() = default;
    explicit SensorEventArgs(ISensor* sensor)
        : mSensor(sensor)
    {
    }

    ISensor* mSensor = nullptr;
};
} // namespace Korvel
