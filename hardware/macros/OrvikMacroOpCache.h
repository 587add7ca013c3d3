#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "cache" (x): the last value x yielded, at every step once there is one.
class OrvikMacroOpCache final : public OrvikMacroOperation
{
public:
    void Reset() override
    {
        mKeptTime = 0.0;
        mKeptValue = 0.0;
        mHasValue = false;
    }
    bool Evaluate() override
    {
        if (EvaluateRead(1)) {
            mKeptTime = ArgumentTime(0);
            mKeptValue = ArgumentValue(0);
            mHasValue = true;
        }
        mTime = mKeptTime;
        mValue = mKeptValue;
        return mHasValue;
    }

private:
    double mKeptTime = 0.0;
    double mKeptValue = 0.0;
    bool mHasValue = false;
};
