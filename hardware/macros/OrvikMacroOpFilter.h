#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "filter" (x, low, high): passes x on only while it lies within [low, high].
class OrvikMacroOpFilter final : public OrvikMacroOperation
{
public:
    bool Evaluate() override
    {
        if (!EvaluateRead(3))
            return false;
        const double x = ArgumentValue(0);
        if (x < ArgumentValue(1) || x > ArgumentValue(2))
            return false;
        PassOn(0);
        return true;
    }
    bool IsPeriodic() override { return false; }
};
