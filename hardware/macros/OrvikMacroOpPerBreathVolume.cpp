/*
 * Watches the flow for a change of sign, waits until it has settled in the new direction, then
 * records the volume. Each recording for a turn to negative flow yields the average difference
 * between neighbouring volumes.
 */
#include "hardware/macros/OrvikMacroOpPerBreathVolume.h"

#include <cmath>

namespace {
constexpr double SettledFlowChange = 0.2;
} // namespace

void OrvikMacroOpPerBreathVolume::Reset()
{
    mPreviousFlow = 0.0;
    mFlowAtChange = 0.0;
    mStepCounter = 0;
    mTowardsPositive = true;
    mVolumes.clear();
    mBreaths = 0;
}

bool OrvikMacroOpPerBreathVolume::Evaluate()
{
    if (ArgumentCount() < 3)
        return false;
    // The result is ignored, so an argument that yields nothing still contributes the value it
    // holds.
    EvaluateArguments(0);
    if (mBreaths == 0)
        mBreaths = IntegerPart(ArgumentValue(2));
    const double flow = ArgumentValue(0);
    bool yielded = false;
    // Zero flow counts as positive.
    const bool changed = (mPreviousFlow < 0.0 && flow >= 0.0) || (mPreviousFlow >= 0.0 && flow < 0.0);
    if (changed) {
        mStepCounter = 1;
        mFlowAtChange = flow;
        mTowardsPositive = flow >= 0.0;
    } else if (mStepCounter != 0 && mStepCounter < INT32_MAX) {
        ++mStepCounter;
    }
    // A nonzero counter marks a change awaiting confirmation. On the step of the change the
    // difference is 0, so confirmation comes later at the earliest.
    if (mStepCounter != 0 && std::fabs(mFlowAtChange - flow) > SettledFlowChange) {
        // Two volumes per breath; doubled in 64 bits so that a huge count cannot overflow.
        const int64_t kept = 2 * static_cast<int64_t>(mBreaths);
        if (!mVolumes.empty() && static_cast<int64_t>(mVolumes.size()) >= kept)
            mVolumes.pop_back();
        mVolumes.insert(mVolumes.begin(), ArgumentValue(1));
        if (!mTowardsPositive && mVolumes.size() >= 2) {
            const std::size_t pairs = mVolumes.size() / 2;
            double sum = 0.0;
            // Newest first, volumes 2.5, 2.0, 2.6, 2.0 give (0.5 + 0.6) / 2 = 0.55.
            for (std::size_t i = 0; i < pairs; ++i)
                sum += mVolumes[2 * i] - mVolumes[2 * i + 1];
            mValue = sum / static_cast<double>(pairs);
            yielded = true;
        }
        mStepCounter = 0;
    }
    mPreviousFlow = flow;
    mTime = ArgumentTime(1);
    return yielded;
}
