#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

// "usound" (echo in µs, speed of sound): the distance to the reflector. Below a sample period of 0.5 s
// each distance is corrected for the movement between two echoes and stamped with the earlier one.
class OrvikMacroOpUSound final : public OrvikMacroOperation
{
public:
    void Reset() override { mHasPrevious = false; }
    bool Evaluate() override;
    bool IsPeriodic() override { return true; }
    bool IsOnSampleClock() override { return true; }

private:
    double mPreviousTime = 0.0;
    double mPreviousEcho = 0.0;
    bool mHasPrevious = false;
};
