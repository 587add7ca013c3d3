#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "sum" (x): the running total of x since the reset.
class OrvikMacroOpSum final : public OrvikMacroOperation
{
public:
    void Reset() override { mTotal = 0.0; }
    bool Evaluate() override
    {
        if (!EvaluateRead(1))
            return false;
        mTotal += ArgumentValue(0);
        mTime = ArgumentTime(0);
        mValue = mTotal;
        return true;
    }

private:
    double mTotal = 0.0;
};
