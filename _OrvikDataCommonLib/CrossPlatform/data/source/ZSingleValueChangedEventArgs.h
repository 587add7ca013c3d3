#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// The value of a single-value source changed; both values in its base unit.
class ZSingleValueChangedEventArgs : public ZEventArgs
{
public:
    ZSingleValueChangedEventArgs(const ZDataValue& oldValue, const ZDataValue& newValue)
        : mOldValue(oldValue)
        , mNewValue(newValue)
    {
    }

    ZDataValue mOldValue;
    ZDataValue mNewValue;
};
} // namespace ZData
