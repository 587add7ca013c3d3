#pragma once
#include "hardware/macros/OrvikMacroOpBPReader.h"

// "bppulse": each pulse rate the detector computes, once, at the detector's current time.
class OrvikMacroOpBPPulse final : public OrvikMacroOpBPReader
{
public:
    bool Evaluate() override;
};
