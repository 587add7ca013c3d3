#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Conditions {
// A trigger's frame mode changed: 0 off, 1 complete frames, 2 as data is available.
class ZTriggerFrameModeEventArgs : public ZEventArgs
{
public:
    explicit ZTriggerFrameModeEventArgs(int32_t frameMode)
        : FrameMode(frameMode)
    {
    }

    int32_t FrameMode;
};
} // namespace Conditions
