#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "integral" (x): the running total of x times the sample period since the reset.
class OrvikMacroOpIntegral final : public OrvikMacroOperation
{
public:
    void Reset() override { mTotal = 0.0; }
    bool Evaluate() override
    {
        if (!EvaluateRead(1))
            return false;
        mTotal += SamplePeriod() * ArgumentValue(0);
        mTime = ArgumentTime(0);
        mValue = mTotal;
        return true;
    }

private:
    double mTotal = 0.0;
};
