#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// What a curve-fit bundle tells of its fit's progress: the fit's status code when the event goes out
// and the value the fit thread reported (its count of function evaluations).
class ZCurveFitBundleProgressEventArgs : public ZEventArgs
{
public:
    ZCurveFitBundleProgressEventArgs() = default;
    ZCurveFitBundleProgressEventArgs(int status, int progress)
        : mStatus(status)
        , mProgress(progress)
    {
    }

    int mStatus = 0;
    int mProgress = 0;
};
} // namespace ZData
