#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IMeasurement;

// One block of samples from a hardware measurement: mCount (time, value) pairs of doubles, time
// first, in increasing time order. The pairs belong to the sender and are valid only during the
// raise: a listener copies what it keeps.
class ZNewDataEventArgs : public ZEventArgs
{
public:
    ZNewDataEventArgs(const double* pairs, int32_t count, IMeasurement* measurement = nullptr)
        : mData(pairs)
        , mCount(pairs ? count : 0)
        , mMeasurement(measurement)
    {
    }

    // The time and the value of sample index (0 <= index < mCount).
    double TimeAt(int32_t index) const { return mData[2 * index]; }
    double ValueAt(int32_t index) const { return mData[2 * index + 1]; }

    const double* mData;
    int32_t mCount;
    IMeasurement* mMeasurement;
};
} // namespace Korvel
