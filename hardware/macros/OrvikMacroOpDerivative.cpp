/*
 * Turns successive readings into slopes: values 2 and 5 at times 1 and 3 yield 1.5, stamped 2.
 */
#include "hardware/macros/OrvikMacroOpDerivative.h"

bool OrvikMacroOpDerivative::Evaluate()
{
    if (!EvaluateRead(1))
        return false;
    const double time = ArgumentTime(0);
    const double value = ArgumentValue(0);
    const bool had = mHasPrevious;
    if (had) {
        mTime = (mPreviousTime + time) / 2.0;
        mValue = (value - mPreviousValue) / (time - mPreviousTime);
    }
    // Stored on the first step too, so that the second has a partner.
    mPreviousTime = time;
    mPreviousValue = value;
    mHasPrevious = true;
    return had;
}
