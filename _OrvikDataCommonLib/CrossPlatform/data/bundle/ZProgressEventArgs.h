#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// One step of a bundle's long work (completing its alignment). A plain value.
class ZProgressEventArgs : public ZEventArgs
{
public:
    enum Step : int32_t { Announce = 0, Begin = 1, StepDone = 2, End = 3 };

    ZProgressEventArgs() = default;
    // With Begin the value is the number of steps.
    ZProgressEventArgs(int32_t step, int32_t value)
        : mStep(step)
        , mValue(value)
    {
    }

    int32_t mStep = Announce;
    int32_t mValue = 0;
};
} // namespace ZData
