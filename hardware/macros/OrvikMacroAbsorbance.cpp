/*
 * Computes 2 - log10 of the transmittance: 10 gives 1, and the floor of 0.1 caps the result at 3.
 */
#include "hardware/macros/OrvikMacroAbsorbance.h"

#include <cmath>

void OrvikMacroAbsorbance::Compute()
{
    const OrvikMeasurementMacro* input = TakeInput();
    if (!input)
        return;
    double transmittance = input->GetValue();
    if (transmittance < 0.1)
        transmittance = 0.1;
    if (transmittance > 100.0)
        transmittance = 100.0;
    mValue = 2.0 - std::log10(transmittance);
}
