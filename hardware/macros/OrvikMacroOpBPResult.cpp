/*
 * Publishes the pressure its getter selects, then stays silent until Reset.
 */
#include "hardware/macros/OrvikMacroOpBPResult.h"

bool OrvikMacroOpBPResult::Evaluate()
{
    const BloodPressureDetector* detector = FindDetector();
    if (!detector || mReported)
        return false;
    const BloodPressureDetector::Result& result = (detector->*mGetter)();
    // Zero leaves mReported false, so the next step asks again.
    if (result.mValue == 0.0)
        return false;
    mTime = result.mTime;
    mValue = result.mValue;
    mReported = true;
    return true;
}
