#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
class ISensorMeasurement;

// The sensor behind a sensor measurement came or went.
class ZSensorMeasurementEventArgs : public ZEventArgs
{
public:
    explicit ZSensorMeasurementEventArgs(ISensorMeasurement* sensorMeasurement)
        : mSensorMeasurement(sensorMeasurement)
    {
    }

    ISensorMeasurement* mSensorMeasurement;
};
} // namespace ZData
