#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "framework/core/events/ZEventArgs.h"

#include <memory>

namespace ExperimentControls {
// The slowest and the fastest rate a settings entry allows as its common rate; owned by the arguments.
class ZCommonSamplingRateRangeEventArgs : public ZEventArgs
{
public:
    ZCommonSamplingRateRangeEventArgs(const SamplingRate& slowest, const SamplingRate& fastest)
        : Slowest(std::make_unique<SamplingRate>(slowest))
        , Fastest(std::make_unique<SamplingRate>(fastest))
    {
    }

    std::unique_ptr<SamplingRate> Slowest;
    std::unique_ptr<SamplingRate> Fastest;
};
} // namespace ExperimentControls
