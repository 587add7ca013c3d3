#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IMeasurement;

// A hardware measurement's preferred colour or its use flag was set (also when neither changed).
// Colours are 32-bit RGB values, -1 for none.
class MeasurementPreferredColorChangedEventArgs : public ZEventArgs
{
public:
    MeasurementPreferredColorChangedEventArgs() = default;
    MeasurementPreferredColorChangedEventArgs(
        IMeasurement* measurement, bool oldHasColor, bool newHasColor, int32_t oldColor, int32_t newColor)
        : mMeasurement(measurement)
        , mOldHasColor(oldHasColor)
        , mNewHasColor(newHasColor)
        , mOldColor(oldColor)
        , mNewColor(newColor)
    {
    }

    IMeasurement* mMeasurement = nullptr;
    bool mOldHasColor = false;
    bool mNewHasColor = false;
    int32_t mOldColor = -1;
    int32_t mNewColor = -1;
};
} // namespace Korvel
