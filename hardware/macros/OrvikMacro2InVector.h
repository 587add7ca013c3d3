#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "TwoInputVector": the length of the vector of inputs 0 and 1.
class OrvikMacro2InVector : public OrvikMeasurementMacro
{
public:
    OrvikMacro2InVector() { mInputClass = MultiInputClass; }
    void Compute() override;
};
