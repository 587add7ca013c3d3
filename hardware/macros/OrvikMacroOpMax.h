/*
 * Yields the running maximum whenever x yields, stamped with x's current time, not the time the
 * maximum occurred.
 */
#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "max" (x): the largest x since the reset.
class OrvikMacroOpMax final : public OrvikMacroOperation
{
public:
    void Reset() override { mLargest = StartValue; }
    bool Evaluate() override
    {
        if (!EvaluateRead(1))
            return false;
        // A NaN fails the comparison and leaves the maximum alone.
        if (ArgumentValue(0) > mLargest)
            mLargest = ArgumentValue(0);
        mTime = ArgumentTime(0);
        mValue = mLargest;
        return true;
    }

private:
    static constexpr double StartValue = -1e200;
    double mLargest = StartValue;
};
