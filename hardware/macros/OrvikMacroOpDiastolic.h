/*
 * Hands the base class the detector getter that sets this result apart from its siblings.
 */
#pragma once
#include "hardware/macros/OrvikMacroOpBPResult.h"

// "diastolic": the diastolic pressure.
class OrvikMacroOpDiastolic final : public OrvikMacroOpBPResult
{
public:
    OrvikMacroOpDiastolic()
        : OrvikMacroOpBPResult(&BloodPressureDetector::GetDiastolic)
    {
    }
};
