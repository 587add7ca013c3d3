#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "TwoInputCombo": P0 a b + P1 a + P2 b of inputs a and b; its magnitude when P3 > 0.
class OrvikMacro2InCombo : public OrvikMeasurementMacro
{
public:
    OrvikMacro2InCombo() { mInputClass = MultiInputClass; }
    void Compute() override;
};
