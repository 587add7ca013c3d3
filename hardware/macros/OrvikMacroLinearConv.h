#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "LinearConv": input 0's value times P0 plus P1, at input 0's time.
class OrvikMacroLinearConv : public OrvikMeasurementMacro
{
public:
    OrvikMacroLinearConv() { mInputClass = ComputedClass; }
    void Compute() override;
    void StepRows(int32_t count) override;
};
