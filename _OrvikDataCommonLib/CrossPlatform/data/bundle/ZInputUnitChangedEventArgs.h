#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// The unit of a bundle input changed (the unit its data source delivers, or the unit the input
// delivers). A plain value.
class ZInputUnitChangedEventArgs : public ZEventArgs
{
public:
    ZInputUnitChangedEventArgs() = default;
    ZInputUnitChangedEventArgs(int32_t input, int32_t previousUnit, int32_t newUnit)
        : mInput(input)
        , mPreviousUnit(previousUnit)
        , mNewUnit(newUnit)
    {
    }

    int32_t mInput = -1;
    int32_t mPreviousUnit = 0;
    int32_t mNewUnit = 0;
};
} // namespace ZData
