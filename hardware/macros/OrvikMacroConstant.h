#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "Constant": the value the datasheet or the user set, at every row's time.
class OrvikMacroConstant : public OrvikMeasurementMacro
{
public:
    OrvikMacroConstant() { mInputClass = ComputedClass; }
    void Compute() override { mHasValue = true; }
};
