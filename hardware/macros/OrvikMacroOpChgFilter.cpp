/*
 * Compares x with the last value passed on, so slow drift adds up.
 */
#include "hardware/macros/OrvikMacroOpChgFilter.h"

#include <cmath>

bool OrvikMacroOpChgFilter::Evaluate()
{
    if (!EvaluateRead(2))
        return false;
    const double x = ArgumentValue(1);
    // With threshold 2 after 10, 12 is held back and 12.5 passes.
    if (mHasPrevious && ArgumentValue(0) >= std::fabs(mPrevious - x))
        return false;
    PassOn(1);
    mPrevious = x;
    mHasPrevious = true;
    return true;
}
