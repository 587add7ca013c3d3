/*
 * Takes a pending pulse rate from the detector, where zero means there is none.
 */
#include "hardware/macros/OrvikMacroOpBPPulse.h"

#include "hardware/macros/BloodPressureDetector.h"

bool OrvikMacroOpBPPulse::Evaluate()
{
    BloodPressureDetector* detector = FindDetector();
    if (!detector || detector->GetPulseRate() == 0.0)
        return false;
    mTime = detector->GetCurrentTime();
    mValue = detector->GetPulseRate();
    // Cleared in the shared detector, not here.
    detector->ClearPulseRate();
    return true;
}
