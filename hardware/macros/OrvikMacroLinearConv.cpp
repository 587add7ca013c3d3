/*
 * Applies one linear formula either per step or over a block of rows: with P0 = 2 and P1 = 1, an
 * input of 3 gives 7.
 */
#include "hardware/macros/OrvikMacroLinearConv.h"

void OrvikMacroLinearConv::Compute()
{
    if (const OrvikMeasurementMacro* input = TakeInput())
        mValue = input->GetValue() * mParams[0] + mParams[1];
}

void OrvikMacroLinearConv::StepRows(int32_t count)
{
    const OrvikMeasurementMacro* input = mInputs.isEmpty() ? nullptr : mInputs.constFirst();
    // An input that is this macro would be read from the rows this loop is still writing.
    if (!input || input == this || mTimerTests || mEquation) {
        OrvikMeasurementMacro::StepRows(count);
        return;
    }
    const RowChain chain = BeginRows();
    const Rows& rows = *input->GetRows();
    for (int32_t index = 0; index < count; ++index) {
        mHasValue = rows.mHasValues[index];
        mTime = mHasValue ? rows.mTimes[index] : RowTime(index);
        if (mHasValue)
            mValue = rows.mValues[index] * mParams[0] + mParams[1];
        Finish(chain);
        KeepRow(index);
    }
}
