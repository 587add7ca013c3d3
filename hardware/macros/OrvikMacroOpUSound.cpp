/*
 * Converts echo times to distances, either at once for slow sampling or one step late with a
 * correction for movement.
 */
#include "hardware/macros/OrvikMacroOpUSound.h"

namespace {
constexpr double MicrosecondsPerSecond = 1000000.0;
constexpr double SlowestCorrectedPeriod = 0.5;
} // namespace

bool OrvikMacroOpUSound::Evaluate()
{
    if (!EvaluateRead(2))
        return false;
    const double echo = ArgumentValue(0) / MicrosecondsPerSecond;
    const double time = ArgumentTime(0);
    const double speed = ArgumentValue(1);
    const double period = SamplePeriod();
    if (period >= SlowestCorrectedPeriod) {
        mTime = time;
        // Halved because the sound travels out and back.
        mValue = speed * echo * 0.5;
        return true;
    }
    const bool had = mHasPrevious;
    if (had) {
        const double change = echo - mPreviousEcho;
        mTime = mPreviousTime;
        // With a period of 0.1 s, speed 340 and echoes of 0.010 then 0.012 s, 2.04 is scaled by 1
        // - 0.002 / 0.202 to about 2.02.
        mValue = (1.0 - change / (2.0 * period + change)) * (echo * 0.5 * speed);
    }
    mPreviousTime = time;
    mPreviousEcho = echo;
    mHasPrevious = true;
    return had;
}
