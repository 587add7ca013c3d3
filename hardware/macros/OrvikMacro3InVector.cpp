/*
 * Takes the square root of the three summed squares: inputs 2, 3 and 6 give 7.
 */
#include "hardware/macros/OrvikMacro3InVector.h"

#include <cmath>

void OrvikMacro3InVector::Compute()
{
    if (!TakeInputs(3))
        return;
    const double a = mInputs[0]->GetValue();
    const double b = mInputs[1]->GetValue();
    const double c = mInputs[2]->GetValue();
    mValue = std::sqrt(a * a + b * b + c * c);
}
