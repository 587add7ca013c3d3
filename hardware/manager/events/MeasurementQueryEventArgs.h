#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IMeasurement;

// Query: may this measurement be removed? Preset true; false counts it as in use.
class MeasurementQueryEventArgs : public ZEventArgs
{
public:
    MeasurementQueryEventArgs() = default;
    explicit MeasurementQueryEventArgs(IMeasurement* measurement)
        : mMeasurement(measurement)
        , mAllowed(true)
    {
    }

    IMeasurement* mMeasurement = nullptr;
    bool mAllowed = false;
};
} // namespace Korvel
