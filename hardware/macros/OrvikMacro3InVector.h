#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "ThreeInputVector": the length of the vector of inputs 0, 1 and 2.
class OrvikMacro3InVector : public OrvikMeasurementMacro
{
public:
    OrvikMacro3InVector() { mInputClass = MultiInputClass; }
    void Compute() override;
};
