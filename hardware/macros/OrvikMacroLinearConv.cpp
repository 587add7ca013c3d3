#include "hardware/macros/OrvikMacroLinearConv.h"

void OrvikMacroLinearConv::Compute()
{
    if (const OrvikMeasurementMacro* input = TakeInput())
        mValue = input->GetValue() * mParams[0] + mParams[1];
}
