#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IMeasurement;

// A range selection gave a hardware measurement another digit count for its number format.
class MeasurementNumFmtDigitsCountChangedEventArgs : public ZEventArgs
{
public:
    MeasurementNumFmtDigitsCountChangedEventArgs() = default;
    MeasurementNumFmtDigitsCountChangedEventArgs(
        IMeasurement* measurement, int32_t outputMode, int32_t digits)
        : mMeasurement(measurement)
        , mOutputFormatMode(outputMode)
        , mDigitsCount(digits)
    {
    }

    IMeasurement* mMeasurement = nullptr;
    int32_t mOutputFormatMode = 1;
    int32_t mDigitsCount = 0;
};
} // namespace Korvel
