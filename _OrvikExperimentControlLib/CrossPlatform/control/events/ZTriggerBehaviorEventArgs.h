#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Conditions {
// A trigger's behaviour changed (a condition behaviour code 0 to 6).
class ZTriggerBehaviorEventArgs : public ZEventArgs
{
public:
    explicit ZTriggerBehaviorEventArgs(int32_t behavior)
        : Behavior(behavior)
    {
    }

    int32_t Behavior;
};
} // namespace Conditions
