/*
 * Takes the square root of the summed squares: inputs 3 and 4 give 5.
 */
#include "hardware/macros/OrvikMacro2InVector.h"

#include <cmath>

void OrvikMacro2InVector::Compute()
{
    if (!TakeInputs(2))
        return;
    const double a = mInputs[0]->GetValue();
    const double b = mInputs[1]->GetValue();
    mValue = std::sqrt(a * a + b * b);
}
