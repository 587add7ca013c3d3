/*
 * Binds the once-per-run reader to the detector's mean pressure and adds no logic.
 */
#pragma once
#include "hardware/macros/OrvikMacroOpBPResult.h"

// "bpmap": the mean arterial pressure.
class OrvikMacroOpBPMAP final : public OrvikMacroOpBPResult
{
public:
    OrvikMacroOpBPMAP()
        : OrvikMacroOpBPResult(&BloodPressureDetector::GetMeanPressure)
    {
    }
};
