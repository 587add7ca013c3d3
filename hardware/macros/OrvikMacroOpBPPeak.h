#pragma once
#include "hardware/macros/OrvikMacroOpBPReader.h"

#include <cstddef>

// "bppeak": the detector's accepted pulse peaks, one per step, each once, as (time, amplitude).
class OrvikMacroOpBPPeak final : public OrvikMacroOpBPReader
{
public:
    void Reset() override { mReported = 0; }
    bool Evaluate() override;

private:
    std::size_t mReported = 0;
};
