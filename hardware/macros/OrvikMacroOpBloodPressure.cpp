/*
 * Runs cuff pressure through the detector and yields the newest oscillation.
 */
#include "hardware/macros/OrvikMacroOpBloodPressure.h"

namespace {
constexpr int32_t CuffPressureWindow = 50;
constexpr int32_t CuffOscillationWindow = 20;
} // namespace

void OrvikMacroOpBloodPressure::Reset()
{
    mDetector.Initialise(CuffPressureWindow, CuffOscillationWindow);
}

bool OrvikMacroOpBloodPressure::Evaluate()
{
    if (!EvaluateRead(1))
        return false;
    mDetector.AddSample(ArgumentValue(0));
    if (mDetector.GetOscillations().empty())
        return false;
    // The delay shifts the time back: a sample at 10 with a delay of 2 is stamped 8.
    mTime = ArgumentTime(0) - mDetector.GetDelay();
    mValue = mDetector.GetOscillations().back();
    return true;
}
