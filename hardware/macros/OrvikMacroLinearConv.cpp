#include "hardware/macros/OrvikMacroLinearConv.h"

void OrvikMacroLinearConv::Compute()
{
    const OrvikMeasurementMacro* input = mInputs.isEmpty() ? nullptr : mInputs.first();
    mHasValue = input && input->HasValue();
    if (!mHasValue)
        return;
    mTime = input->GetTime();
    mValue = input->GetValue() * mParams[0] + mParams[1];
}
