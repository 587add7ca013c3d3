/*
 * Turns a reading into a resistance and that into degrees Celsius; a reading of 5 with P0 at 0 and
 * one of -5 with P0 set both give 1.3 on the first curve.
 */
#include "hardware/macros/OrvikMacroCITemperature.h"

#include <cmath>

void OrvikMacroCITemperature::Compute()
{
    const OrvikMeasurementMacro* input = TakeInput();
    if (!input)
        return;
    const double v = input->GetValue();
    bool secondCurve = false;
    double r = 0.0;
    if (mParams[0] == 0.0) {
        r = v * 1.3 / (10.0 - v);
    } else if (v < 0.0) {
        r = -v * 1.3 / (v + 10.0);
    } else {
        r = v * 36000.0;
        secondCurve = true;
    }
    // The floor keeps zero and negative resistances out of the logarithm.
    if (r < 0.0001)
        r = 0.0001;
    if (r > 360000.0)
        r = 360000.0;
    const double l = std::log(r);
    if (secondCurve)
        mValue = 1.0 / (8.253e-4 + 2.045e-4 * l + 1.144e-7 * l * l * l) - 273.15;
    else
        mValue = 1.0 / (0.003354 + 2.564e-4 * l + 2.388e-6 * l * l + 8.377e-8 * l * l * l) - 273.15;
}
