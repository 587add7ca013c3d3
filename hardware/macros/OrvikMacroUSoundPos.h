#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

// "USoundPos": an echo time in microseconds becomes a distance at the speed of sound P0 (m/s), which
// the measurement list copies from the sensor's speed-of-sound constant. At rates of 2 Hz and more the
// target moves while the sound travels: each distance is corrected by the next echo and reported a row
// late, at the earlier row's time.
class OrvikMacroUSoundPos : public OrvikMeasurementMacro
{
public:
    OrvikMacroUSoundPos() { mInputClass = ComputedClass; }

    void Reset() override;
    void Compute() override;
    bool IsPeriodic() override;
    bool IsOnSampleClock() override;

private:
    bool mCorrection = true;
    bool mHavePrevious = false;
    double mPreviousTime = 0.0;
    double mPreviousEcho = 0.0;
};
