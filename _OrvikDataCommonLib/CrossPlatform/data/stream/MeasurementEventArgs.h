#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IMeasurement;

// Names the hardware measurement an event of the hardware layer is about.
class MeasurementEventArgs : public ZEventArgs
{
public:
    explicit MeasurementEventArgs(IMeasurement* measurement = nullptr)
        : mMeasurement(measurement)
    {
    }

    IMeasurement* mMeasurement;
};
} // namespace Korvel
