#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// The naming convention of a data source changed.
class ZNamingConventionEventArgs : public ZEventArgs
{
public:
    ZNamingConventionEventArgs(int32_t newConvention, int32_t oldConvention)
        : mNewConvention(newConvention)
        , mOldConvention(oldConvention)
    {
    }

    int32_t mNewConvention;
    int32_t mOldConvention;
};
} // namespace ZData
