#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

// A recorded interface of a type the matcher may not create.
class ZHardwareMatcherErrorEventArgs : public ZEventArgs
{
public:
    ZHardwareMatcherErrorEventArgs(int32_t code, int32_t type)
        : mCode(code)
        , mType(type)
    {
    }
    int32_t mCode = 0;
    int32_t mType = 0;
};
