/*
 * Gathers counts row by row until the gate time is reached, then yields one value and starts an
 * empty gate.
 */
#include "hardware/macros/OrvikMacroRate.h"

namespace {
constexpr double LowestCount = 3.0;
}

void OrvikMacroRate::Reset()
{
    OrvikMeasurementMacro::Reset();
    mElapsed = 0.0;
    mSum = 0.0;
    mLowCount = false;
}

void OrvikMacroRate::Compute()
{
    const OrvikMeasurementMacro* input = TakeInput();
    if (!input)
        return;
    const double period = CurrentBlock().mPeriod;
    const double count = input->GetValue();
    mElapsed += period;
    mSum += count;
    if (count < LowestCount)
        mLowCount = true;
    if (mElapsed < mParams[0]) {
        mHasValue = false;
        return;
    }
    if (mLowCount) {
        mValue = 0.0;
        mLowCount = false;
    } else {
        // With P0 = 1, P1 = 60, a period of 0.5 s and counts 4 and 4, this is 60 / (0.25 * 8) =
        // 30.
        mValue = mParams[0] * mParams[1] / (period * period * mSum);
    }
    mElapsed = 0.0;
    mSum = 0.0;
}
