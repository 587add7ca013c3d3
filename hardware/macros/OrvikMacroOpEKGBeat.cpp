/*
 * Turns each beat time into a rate from the gap to the beat before, drops implausible rates, and
 * yields either the rate itself or a truncated average over the window.
 */
#include "hardware/macros/OrvikMacroOpEKGBeat.h"

namespace {
constexpr double SlowestRate = 30.0;
constexpr double FastestRate = 240.0;
} // namespace

void OrvikMacroOpEKGBeat::Reset()
{
    mPreviousBeat = 0.0;
    mFirstBeat = true;
    mBeats.clear();
}

bool OrvikMacroOpEKGBeat::Evaluate()
{
    if (!EvaluateRead(2))
        return false;
    const double beat = ArgumentValue(0);
    const double window = ArgumentValue(1);
    // Beats at 10.0 and 10.8 s give 75.
    const double rate = 60.0 / (beat - mPreviousBeat);
    // Moved on even when the rate is rejected, so that the next gap starts from this beat.
    mPreviousBeat = beat;
    // Written so that a rate that is not a number counts as out of range too.
    if (!(rate >= SlowestRate && rate <= FastestRate) || mFirstBeat) {
        mFirstBeat = false;
        return false;
    }
    if (window == 0.0) {
        mValue = rate;
    } else {
        mBeats.push_back({ rate, beat });
        std::size_t outside = 0;
        while (outside < mBeats.size() && beat - mBeats[outside].mTime > window)
            ++outside;
        mBeats.erase(mBeats.begin(), mBeats.begin() + static_cast<std::ptrdiff_t>(outside));
        // A negative window drops even the beat just added; the division below needs at least one.
        if (mBeats.empty())
            return false;
        int sum = 0;
        // The sum is truncated after each addition: 75.6 and 80.7 give 75, then 155, and an
        // average of 77.
        for (const Beat& kept : mBeats)
            sum = static_cast<int>(sum + kept.mRate);
        mValue = sum / static_cast<int>(mBeats.size());
    }
    mTime = beat;
    return true;
}
