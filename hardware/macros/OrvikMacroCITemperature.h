#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "CITemperature": a thermistor's reading as a resistance, converted to degrees Celsius by one of two
// cubics in ln(r). P0 not 0 marks a probe whose positive readings are resistances of a second kind.
class OrvikMacroCITemperature : public OrvikMeasurementMacro
{
public:
    OrvikMacroCITemperature() { mInputClass = ComputedClass; }
    void Compute() override;
};
