#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "Rate": counts summed over a gate time (P0, seconds) become a rate, scaled by P1. A gate in which a
// count fell below 3 reports 0. One value per gate, so the values are not periodic.
class OrvikMacroRate : public OrvikMeasurementMacro
{
public:
    OrvikMacroRate() { mInputClass = ComputedClass; }

    void Reset() override;
    void Compute() override;
    bool IsPeriodic() override { return false; }

private:
    double mElapsed = 0.0;
    double mSum = 0.0;
    bool mLowCount = false;
};
