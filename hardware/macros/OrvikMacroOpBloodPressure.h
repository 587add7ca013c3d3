#pragma once
#include "hardware/macros/BloodPressureDetector.h"
#include "hardware/macros/OrvikMacroOperation.h"

// "bloodpressure" (pressure): feeds the cuff pressure to its detector and yields the pressure
// oscillation, aligned with the pressure by the detector's filter delay. The reader operations of other
// measurements publish the detector's results.
class OrvikMacroOpBloodPressure final : public OrvikMacroOperation
{
public:
    void Reset() override;
    bool Evaluate() override;

    BloodPressureDetector& GetDetector() { return mDetector; }

private:
    BloodPressureDetector mDetector;
};
