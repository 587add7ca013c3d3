/*
 * Carries the type before and after a change as plain integers, stored as given without checking
 * that they differ.
 */
#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// A calculated measurement's independent-variable type changed.
class ZIndependentVariableTypeChangedEventArgs : public ZEventArgs
{
public:
    ZIndependentVariableTypeChangedEventArgs(int32_t oldType, int32_t newType)
        : mOldType(oldType)
        , mNewType(newType)
    {
    }

    int32_t mOldType;
    int32_t mNewType;
};
} // namespace ZData
