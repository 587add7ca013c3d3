#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IMeasurement;

// A measurement stopped being available; mFlag is the flag the removing operation was given.
class MeasurementRemovedEventArgs : public ZEventArgs
{
public:
    MeasurementRemovedEventArgs() = default;
    MeasurementRemovedEventArgs(IMeasurement* measurement, bool flag)
        : mMeasurement(measurement)
        , mFlag(flag)
    {
    }

    IMeasurement* mMeasurement = nullptr;
    bool mFlag = false;
};
} // namespace Korvel
