#pragma once
#include "hardware/macros/OrvikMacroOperation.h"

#include <cstdint>
#include <vector>

// "perbreathvolume" (flow, volume, breaths): the volume of each breath, from the volume at the changes
// of the flow's direction, averaged over the last N breaths (N the third argument, read once per run).
// A direction change counts only once the flow has moved more than 0.2 away from its value at the change.
class OrvikMacroOpPerBreathVolume final : public OrvikMacroOperation
{
public:
    void Reset() override;
    bool Evaluate() override;
    bool IsPeriodic() override { return false; }
    bool IsOnSampleClock() override { return false; }

private:
    double mPreviousFlow = 0.0;
    double mFlowAtChange = 0.0;
    int32_t mStepCounter = 0;
    bool mTowardsPositive = true;
    // Newest first.
    std::vector<double> mVolumes;
    int32_t mBreaths = 0;
};
