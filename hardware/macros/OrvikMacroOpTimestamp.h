#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <cstdint>

// "timestamp" (word, scale): a device time in two 15-bit words. A word with bit 15 set brings the high
// part and yields nothing; a low word yields (low + high · 32768) · scale as both time and value.
class OrvikMacroOpTimestamp final : public OrvikMacroOperation
{
public:
    void Reset() override { mHighPart = 0; }
    bool Evaluate() override;
    bool IsPeriodic() override { return false; }
    bool IsOnSampleClock() override { return false; }

private:
    int32_t mHighPart = 0;
};
