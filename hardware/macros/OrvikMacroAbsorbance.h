#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "Absorbance": percent transmittance in, absorbance out, the transmittance held to [0.1, 100].
class OrvikMacroAbsorbance : public OrvikMeasurementMacro
{
public:
    OrvikMacroAbsorbance() { mInputClass = ComputedClass; }
    void Compute() override;
};
