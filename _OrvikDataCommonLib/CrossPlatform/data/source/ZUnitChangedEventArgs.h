#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// The base or the default unit of a data source changed. mValue is passed through from the operation
// that changed the unit (0 when it has none).
class ZUnitChangedEventArgs : public ZEventArgs
{
public:
    ZUnitChangedEventArgs(int32_t oldUnit, int32_t newUnit, int32_t value)
        : mOldUnit(oldUnit)
        , mNewUnit(newUnit)
        , mValue(value)
    {
    }

    int32_t mOldUnit;
    int32_t mNewUnit;
    int32_t mValue;
};
} // namespace ZData
