/*
 * Joins two words into one report and adds its ticks and steps to running totals. The first word
 * yields nothing; the second completes the report.
 */
#include "hardware/macros/OrvikMacroOpKiwetPos.h"

namespace {
constexpr int32_t NoReport = 0xFFFF;
constexpr int32_t FirstHalfBit = 0x8000;
constexpr int32_t BackwardBit = 0x800;
} // namespace

void OrvikMacroOpKiwetPos::Reset()
{
    mTicks = 0;
    mSteps = 0;
    mElapsed = 0.0;
    mPosition = 0.0;
}

bool OrvikMacroOpKiwetPos::Evaluate()
{
    if (!EvaluateRead(3))
        return false;
    const int32_t word = IntegerPart(ArgumentValue(0));
    if (word == NoReport)
        return false;
    if (word & FirstHalfBit) {
        // Ticks take 12 high bits here and 11 low bits from the second word; steps take three bits
        // from each. Words 0x9001 and 0x2805 give 2048 + 5 = 2053 ticks and 8 + 2 = 10 steps,
        // backward, so -10.
        mTicks = (word & 0xFFF) << 11;
        mSteps = (word >> 9) & 0x38;
        return false;
    }
    mTicks |= word & 0x7FF;
    mSteps |= (word >> 12) & 7;
    if (word & BackwardBit)
        mSteps = -mSteps;
    mElapsed += mTicks * ArgumentValue(1);
    mPosition += mSteps * ArgumentValue(2);
    mTime = mElapsed;
    mValue = mPosition;
    mTicks = 0;
    mSteps = 0;
    return true;
}
