#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// A measurement's values switched between numbers and texts. Kinds: 0 undetermined, 1 number, 2 text.
class ZDataTypeChangedEventArgs : public ZEventArgs
{
public:
    enum ValueKind : int32_t { KindUndetermined = 0, KindNumber = 1, KindText = 2 };

    ZDataTypeChangedEventArgs(int32_t previousKind, int32_t newKind)
        : mPreviousKind(previousKind)
        , mNewKind(newKind)
    {
    }

    int32_t mPreviousKind;
    int32_t mNewKind;
};
} // namespace ZData
