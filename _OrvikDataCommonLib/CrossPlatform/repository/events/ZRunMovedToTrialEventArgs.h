#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// A run moved from one trial to another.
class ZRunMovedToTrialEventArgs : public ZEventArgs
{
public:
    ZRunMovedToTrialEventArgs(uint32_t runNumber, uint32_t previousTrialNumber, uint32_t newTrialNumber)
        : mRunNumber(runNumber)
        , mPreviousTrialNumber(previousTrialNumber)
        , mNewTrialNumber(newTrialNumber)
    {
    }

    uint32_t mRunNumber;
    uint32_t mPreviousTrialNumber;
    uint32_t mNewTrialNumber;
};
} // namespace ZData
