#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "deriv": the slope between two successive values, stamped midway between their times; nothing for
// the first value after a reset.
class OrvikMacroOpDerivative final : public OrvikMacroOperation
{
public:
    void Reset() override { mHasPrevious = false; }
    bool Evaluate() override;
    bool IsOnSampleClock() override { return false; }

private:
    double mPreviousTime = 0.0;
    double mPreviousValue = 0.0;
    bool mHasPrevious = false;
};
