/*
 * Remembers the high part until another replaces it, so several low words can share one.
 */
#include "hardware/macros/OrvikMacroOpTimestamp.h"

namespace {
constexpr int32_t HighWordBit = 0x8000;
constexpr int32_t WordBits = 0x7FFF;
constexpr double HighWordScale = 32768.0;
} // namespace

bool OrvikMacroOpTimestamp::Evaluate()
{
    if (!EvaluateRead(2))
        return false;
    const int32_t word = IntegerPart(ArgumentValue(0));
    if (word & HighWordBit) {
        mHighPart = word & WordBits;
        return false;
    }
    // Words 0x8002 and 5 at scale 0.001 give (5 + 65536) · 0.001 = 65.541.
    mTime = (word + mHighPart * HighWordScale) * ArgumentValue(1);
    mValue = mTime;
    return true;
}
