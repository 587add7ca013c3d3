#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "diff" (a, b, optional mode): once both a and b have yielded since the last result, a - b stamped
// midway between their times (divided by their time difference when the mode yields exactly 1); then
// it waits for both again.
class OrvikMacroOpDiff final : public OrvikMacroOperation
{
public:
    void Reset() override;
    bool Evaluate() override;

private:
    struct Mark
    {
        double mTime = 0.0;
        double mValue = 0.0;
        bool mSet = false;
    };
    void Keep(int index, Mark& mark);

    Mark mA;
    Mark mB;
};
