/*
 * Walks the detector's growing peak list, with mReported as the index of the next peak to publish.
 */
#include "hardware/macros/OrvikMacroOpBPPeak.h"

#include "hardware/macros/BloodPressureDetector.h"

bool OrvikMacroOpBPPeak::Evaluate()
{
    const BloodPressureDetector* detector = FindDetector();
    if (!detector || mReported >= detector->GetPeaks().size())
        return false;
    const BloodPressureDetector::Peak& peak = detector->GetPeaks()[mReported++];
    mTime = peak.mTime;
    mValue = peak.mAmplitude;
    return true;
}
