#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "Temperature": a thermistor at the bottom of a divider whose top is R (P0 x 1000, read once at
// creation), its reading converted to degrees Celsius by a cubic in ln(v / (R - v)) whose coefficients
// change at three thresholds of the reading.
class OrvikMacroTemperature : public OrvikMeasurementMacro
{
public:
    OrvikMacroTemperature() { mInputClass = ComputedClass; }

    // Takes R and the thresholds from P0; a P0 whose R is no 32-bit count leaves them 0 (every value
    // then reads as not a number).
    void SetDivider(double p0);
    void Compute() override;

    int32_t GetDivider() const { return mDivider; }
    int32_t GetThreshold(int index) const;

private:
    int32_t mDivider = 0;
    int32_t mThreshold1 = 0;
    int32_t mThreshold2 = 0;
    int32_t mThreshold3 = 0;
};
