#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IMeasurement;
class ISensor;

// A constant measurement of a sensor got a new value; mMeasurement is null when the change concerns the
// sensor as a whole.
class SensorConstantEventArgs : public ZEventArgs
{
public:
    SensorConstantEventArgs() = default;
    SensorConstantEventArgs(ISensor* sensor, IMeasurement* measurement)
        : mSensor(sensor)
        , mMeasurement(measurement)
    {
    }

    ISensor* mSensor = nullptr;
    IMeasurement* mMeasurement = nullptr;
};
} // namespace Korvel
