#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Conditions {
// A condition's setting changed; the flag is always false from a plain condition.
class ZConditionEventArgs : public ZEventArgs
{
public:
    explicit ZConditionEventArgs(bool flag = false)
        : Flag(flag)
    {
    }

    bool Flag;
};
} // namespace Conditions
