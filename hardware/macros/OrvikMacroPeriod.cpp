/*
 * Times a periodic input from peak to peak over a ring of (time, value) rows. Once the ring is
 * full, the extremes of its rows set two levels for the peak search, and a peak found becomes the
 * start of the next search. Rows are known by their running index since the reset; index modulo
 * ring size is the slot.
 */
#include "hardware/macros/OrvikMacroPeriod.h"

#include <algorithm>
#include <cmath>

void OrvikMacroPeriod::Reset()
{
    OrvikMeasurementMacro::Reset();
    mCount = 0;
}

void OrvikMacroPeriod::SizeWindow()
{
    mStartIndex = 0;
    // Tested in double: a period of 0 (a sensor that is off) makes the quotient infinite.
    const double rows = std::trunc(mParams[2] / CurrentBlock().mPeriod);
    // P2 = 2 at a period of 0.25 s gives 8 rows. An infinite or NaN quotient fails these tests and
    // the old size stays.
    if (rows >= 0.0 && rows < WindowLimit)
        mWindow.resize(static_cast<int>(rows));
}

// With low 1 and high 9, the values 5, 0, 6, 9.5, 10, 8 arm at 0, start the peak at 9.5, move it
// to 10 and end it at 8.
bool OrvikMacroPeriod::FindPeak(double low, double high, int64_t& peakIndex) const
{
    const std::array<double, 2>* window = mWindow.constData();
    const int64_t size = mWindow.size();
    const auto valueAt = [window, size](int64_t index) { return window[index % size][1]; };
    int64_t i = mStartIndex;
    while (i < mCount && !(valueAt(i) < low))
        ++i;
    ++i;
    while (i < mCount && !(valueAt(i) > high))
        ++i;
    if (i >= mCount)
        return false;
    peakIndex = i;
    double peak = valueAt(i);
    for (++i; i < mCount; ++i) {
        const double value = valueAt(i);
        if (value > peak) {
            peak = value;
            peakIndex = i;
        } else if (value < high) {
            return true;
        }
    }
    return false;
}

void OrvikMacroPeriod::Compute()
{
    mHasValue = false;
    const OrvikMeasurementMacro* input = mInputs.isEmpty() ? nullptr : mInputs.first();
    if (!input || !input->HasValue())
        return;
    if (mCount == 0)
        SizeWindow();
    const int32_t size = mWindow.size();
    if (size == 0)
        return;
    mWindow[static_cast<int>(mCount % size)] = { input->GetTime(), input->GetValue() };
    ++mCount;
    if (mCount < size)
        return;
    // Older rows are overwritten: with 4 slots and 6 rows stored, the search starts no earlier
    // than row 2.
    mStartIndex = std::max(mStartIndex, mCount - size);

    mMaximum = mMinimum = input->GetValue();
    for (const std::array<double, 2>& pair : qAsConst(mWindow)) {
        if (pair[1] > mMaximum)
            mMaximum = pair[1];
        else if (pair[1] < mMinimum)
            mMinimum = pair[1];
    }
    const double range = mMaximum - mMinimum;
    const double low = mMinimum + range * mParams[1] / 100.0;
    const double high = mMaximum - range * mParams[0] / 100.0;

    int64_t peakIndex = 0;
    if (!FindPeak(low, high, peakIndex))
        return;
    const std::array<double, 2>& previous = mWindow[static_cast<int>(mStartIndex % size)];
    const std::array<double, 2>& peak = mWindow[static_cast<int>(peakIndex % size)];
    // Moves on even when no value is reported below, so the same peak is not found twice.
    mStartIndex = peakIndex;
    if (peak[0] > mParams[2]) {
        mHasValue = true;
        mTime = peak[0];
        mValue = mParams[3] / (peak[0] - previous[0]);
    }
}
