#pragma once
#include "hardware/macros/BloodPressureDetector.h"
#include "hardware/macros/OrvikMacroOpBPReader.h"

// A reader of one of the detector's three pressures, published once per run at the detector time of
// the peak that gave it.
class OrvikMacroOpBPResult : public OrvikMacroOpBPReader
{
public:
    using Getter = const BloodPressureDetector::Result& (BloodPressureDetector::*)() const;

    void Reset() override { mReported = false; }
    bool Evaluate() override;

protected:
    explicit OrvikMacroOpBPResult(Getter getter)
        : mGetter(getter)
    {
    }

private:
    Getter mGetter;
    bool mReported = false;
};
