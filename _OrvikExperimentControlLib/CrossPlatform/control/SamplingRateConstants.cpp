/*
 * Defines the special rates once, so that their users share the same objects.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateConstants.h"

#include <limits>

namespace SamplingRateConstants {
const SamplingRate UnsetSamplingRate(0.0, int32_t(SamplingRate::NoUnit));
// As a period this is nearly 0 s, so SlowestDefaultRate can start from it.
const SamplingRate MaxFrequencySamplingRate(std::numeric_limits<double>::max(), int32_t(SamplingRate::Hertz));
const SamplingRate MaxPeriodSamplingRate(std::numeric_limits<double>::max(), int32_t(SamplingRate::Seconds));
const SamplingRate DefaultSamplingRate(20.0, int32_t(SamplingRate::Hertz));
} // namespace SamplingRateConstants
