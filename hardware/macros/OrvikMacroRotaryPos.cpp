/*
 * Keeps a running position from encoder counts and withholds rows in which nothing moved, if so
 * configured.
 */
#include "hardware/macros/OrvikMacroRotaryPos.h"

OrvikMacroRotaryPos::OrvikMacroRotaryPos(bool skipZero)
    : mSkipZero(skipZero)
{
    mInputClass = ComputedClass;
}

void OrvikMacroRotaryPos::Reset()
{
    OrvikMeasurementMacro::Reset();
    mStarted = false;
    if (mResetPosition)
        mPosition = 0.0;
}

void OrvikMacroRotaryPos::Compute()
{
    const OrvikMeasurementMacro* input = TakeInput();
    if (!input)
        return;
    const double counts = input->GetValue();
    if (mSkipZero && !mSingleReading) {
        // The first row after a reset passes even when it is 0, so the run has a starting value. A
        // single reading skips this test.
        if (mStarted && counts == 0.0) {
            mHasValue = false;
            return;
        }
        mStarted = true;
    }
    mPosition += mParams[0] * counts / mParams[1];
    mValue = mPosition;
}
