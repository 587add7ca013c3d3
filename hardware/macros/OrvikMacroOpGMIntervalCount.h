#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <cstdint>

// "gmIntervalCount" (x): the count since the start of the current cycle of N steps, N the interval the
// sensor forwards (seconds, kept over a reset) over the sample period; with N of 1, x itself.
class OrvikMacroOpGMIntervalCount final : public OrvikMacroOperation
{
public:
    void SetParameter(double value) override { mInterval = value; }
    void Reset() override;
    bool Evaluate() override;

private:
    double mInterval = 0.0;
    double mSum = 0.0;
    // Wider than a cycle can be, so that a cycle of 0 steps counts on without overflow.
    int64_t mCounter = 0;
    int32_t mStepsPerCycle = 0;
};
