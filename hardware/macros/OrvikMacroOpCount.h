#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "count" (x, interval): the total of x over each interval, reported once, stamped with the end of the
// sample that closed it.
class OrvikMacroOpCount final : public OrvikMacroOperation
{
public:
    void Reset() override
    {
        mTotal = 0.0;
        mIntervalEnd = 0.0;
    }
    bool Evaluate() override
    {
        if (!EvaluateRead(2))
            return false;
        mTotal += ArgumentValue(0);
        const double end = ArgumentTime(0) + SamplePeriod();
        if (ArgumentValue(1) + mIntervalEnd > end)
            return false;
        mValue = mTotal;
        mTime = end;
        mTotal = 0.0;
        mIntervalEnd = end;
        return true;
    }

private:
    double mTotal = 0.0;
    double mIntervalEnd = 0.0;
};
