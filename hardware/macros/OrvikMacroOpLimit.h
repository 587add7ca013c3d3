#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "limit" (x, low, high): x clamped to [low, high].
class OrvikMacroOpLimit final : public OrvikMacroOperation
{
public:
    bool Evaluate() override
    {
        if (!EvaluateRead(3))
            return false;
        const double x = ArgumentValue(0);
        const double low = ArgumentValue(1);
        const double high = ArgumentValue(2);
        mValue = x < low ? low : x > high ? high : x;
        return true;
    }
};
