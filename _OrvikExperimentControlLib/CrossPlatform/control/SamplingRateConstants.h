#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"

// Special and default sampling rates of experiment control, fixed before main.
namespace SamplingRateConstants {
// 0 without unit: no rate; the start value of the rates of conditions and triggers.
extern const SamplingRate UnsetSamplingRate;
// The largest finite double in hertz: the largest sampling rate of the program.
extern const SamplingRate MaxFrequencySamplingRate;
// The largest finite double in seconds: the start of searches for the slowest or common rate.
extern const SamplingRate MaxPeriodSamplingRate;
// 20 Hz: the rate of new sampling settings.
extern const SamplingRate DefaultSamplingRate;
} // namespace SamplingRateConstants
