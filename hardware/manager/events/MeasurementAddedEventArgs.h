#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IMeasurement;

// A measurement became available; mReenabled is true when one that had been switched off is on again.
class MeasurementAddedEventArgs : public ZEventArgs
{
public:
    MeasurementAddedEventArgs() = default;
    MeasurementAddedEventArgs(IMeasurement* measurement, bool reenabled)
        : mMeasurement(measurement)
        , mReenabled(reenabled)
    {
    }

    IMeasurement* mMeasurement = nullptr;
    bool mReenabled = false;
};
} // namespace Korvel
