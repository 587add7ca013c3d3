/*
 * Hands the base class the detector getter that sets this result apart from its siblings.
 */
#pragma once
#include "hardware/macros/OrvikMacroOpBPResult.h"

// "systolic": the systolic pressure.
class OrvikMacroOpSystolic final : public OrvikMacroOpBPResult
{
public:
    OrvikMacroOpSystolic()
        : OrvikMacroOpBPResult(&BloodPressureDetector::GetSystolic)
    {
    }
};
