/*
 * Adds the weighted product and inputs: parameters 1, 2, 3, 1 with inputs 2 and -5 give -21, kept
 * as 21.
 */
#include "hardware/macros/OrvikMacro2InCombo.h"

#include <cmath>

void OrvikMacro2InCombo::Compute()
{
    if (!TakeInputs(2))
        return;
    const double a = mInputs[0]->GetValue();
    const double b = mInputs[1]->GetValue();
    mValue = mParams[0] * a * b + mParams[1] * a + mParams[2] * b;
    if (mParams[3] > 0.0)
        mValue = std::fabs(mValue);
}
