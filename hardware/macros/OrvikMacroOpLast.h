#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "last" (trigger, x): the previous value of x at x's current time, once the trigger yields too; nothing
// for the first value after a reset.
class OrvikMacroOpLast final : public OrvikMacroOperation
{
public:
    void Reset() override { mHasPrevious = false; }
    bool Evaluate() override
    {
        if (!EvaluateRead(2))
            return false;
        const bool had = mHasPrevious;
        mTime = ArgumentTime(1);
        mValue = mPreviousValue;
        mPreviousValue = ArgumentValue(1);
        mHasPrevious = true;
        return had;
    }

private:
    double mPreviousValue = 0.0;
    bool mHasPrevious = false;
};
