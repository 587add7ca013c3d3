#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "chgfilter" (threshold, x): passes x on only when it moved more than the threshold from the last value
// passed on; the first value after a reset always passes.
class OrvikMacroOpChgFilter final : public OrvikMacroOperation
{
public:
    void Reset() override { mHasPrevious = false; }
    bool Evaluate() override;
    bool IsPeriodic() override { return false; }

private:
    double mPrevious = 0.0;
    bool mHasPrevious = false;
};
