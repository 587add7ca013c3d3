#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <cstdint>

// "kiwetpos" (word, tick time, step size): the coding board's position reports, each in two 16-bit
// words (ticks and steps since the last report), accumulated into a time and a position.
class OrvikMacroOpKiwetPos final : public OrvikMacroOperation
{
public:
    void Reset() override;
    bool Evaluate() override;
    bool IsPeriodic() override { return false; }
    bool IsOnSampleClock() override { return false; }

private:
    int32_t mTicks = 0;
    int32_t mSteps = 0;
    double mElapsed = 0.0;
    double mPosition = 0.0;
};
