#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class ICalibration;

// A change of a measurement's stored polynomial calibrations. mChange: 0 added (mIndex the new entry,
// mOtherIndex the one current before), 1 removed, 2 relabelled (both indexes the entry), 3 made current
// (mOtherIndex the previous one), 5 copied into fixed position mOtherIndex (0 to 3).
class PolynomialCalibrationChangedEventArgs : public ZEventArgs
{
public:
    PolynomialCalibrationChangedEventArgs() = default;
    PolynomialCalibrationChangedEventArgs(
        ICalibration* calibration, int32_t change, int32_t index, int32_t otherIndex)
        : mCalibration(calibration)
        , mChange(change)
        , mIndex(index)
        , mOtherIndex(otherIndex)
    {
    }

    ICalibration* mCalibration = nullptr;
    int32_t mChange = 0;
    int32_t mIndex = 0;
    int32_t mOtherIndex = 0;
};
} // namespace Korvel
