#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// Progress of copying a sensor's logged data: -1 when the copy starts, 0 to 50 while the device copies it
// into its transfer memory, 50 to 100 while the program reads it; the end is 100 and not failed, or 0
// and failed. A subscriber sets mCancel to stop the copy, after which no progress follows.
class HarvestDataProgressEventArgs : public ZEventArgs
{
public:
    HarvestDataProgressEventArgs() = default;
    HarvestDataProgressEventArgs(IInterface* iface, int32_t percent, bool finished, bool failed, bool cancel)
        : mInterface(iface)
        , mPercent(percent)
        , mFinished(finished)
        , mFailed(failed)
        , mCancel(cancel)
    {
    }

    IInterface* mInterface = nullptr;
    int32_t mPercent = 0;
    bool mFinished = false;
    bool mFailed = false;
    bool mCancel = false;
};
} // namespace Korvel
