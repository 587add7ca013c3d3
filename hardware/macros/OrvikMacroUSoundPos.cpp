/*
 * Converts echo times to distances in one of three ways: with the time moved to the moment of
 * reflection, plainly at long periods, or corrected by the following echo. The last way holds one
 * echo between rows, which a reset drops.
 */
#include "hardware/macros/OrvikMacroUSoundPos.h"

namespace {
constexpr double MicrosecondsThereAndBack = 2000000.0;
constexpr double Microseconds = 1000000.0;
// From this period on the echo is short beside the row spacing and needs no correction.
constexpr double UncorrectedPeriod = 0.5;
} // namespace

void OrvikMacroUSoundPos::Reset()
{
    OrvikMeasurementMacro::Reset();
    mHavePrevious = false;
}

bool OrvikMacroUSoundPos::IsPeriodic()
{
    // Without the correction each time is shifted by its own echo, so the spacing of the values
    // varies.
    return mCorrection && InputsAll(&OrvikMeasurementMacro::IsPeriodic);
}

bool OrvikMacroUSoundPos::IsOnSampleClock()
{
    return mCorrection && InputsAll(&OrvikMeasurementMacro::IsOnSampleClock);
}

void OrvikMacroUSoundPos::Compute()
{
    const OrvikMeasurementMacro* input = TakeInput();
    if (!input)
        return;
    const double echo = input->GetValue();
    const double speed = mParams[0];
    if (!mCorrection || mSingleReading) {
        // Halfway through the echo the sound met the target.
        mTime = input->GetTime() + echo / MicrosecondsThereAndBack;
        mValue = speed * echo / MicrosecondsThereAndBack;
        return;
    }
    const double period = CurrentBlock().mPeriod;
    // A period of exactly 0.5 s takes this branch, and no row is held back.
    if (period >= UncorrectedPeriod) {
        mValue = speed * echo / MicrosecondsThereAndBack;
        return;
    }
    if (!mHavePrevious) {
        mHavePrevious = true;
        mPreviousTime = input->GetTime();
        mPreviousEcho = echo;
        mHasValue = false;
        return;
    }
    const double e0 = mPreviousEcho / Microseconds;
    const double e1 = echo / Microseconds;
    mTime = mPreviousTime;
    // Equal echoes leave the distance as it is. Echoes of 0.010 s and 0.012 s, 0.1 s apart at 340
    // m/s, give (1 - 0.002 / 0.202) * 1.7, about 1.683 m.
    mValue = (1 - (e1 - e0) / (2 * period + e1 - e0)) * (e0 * 0.5 * speed);
    mPreviousTime = input->GetTime();
    mPreviousEcho = echo;
}
