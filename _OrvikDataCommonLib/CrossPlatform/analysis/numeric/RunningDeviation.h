#pragma once

#include <cmath>
#include <cstdint>

// The mean and sample standard deviation of values added one at a time, by Welford's update about the
// first value. The values less the first are exact wherever the spread is small beside the offset, and
// no two large sums are subtracted, so a steady series or one far from zero keeps its spread, which a
// sum of squares less the squared sum loses. The calculator's running and cross-run deviations both use
// it, so they agree to the bit on the same values. A plain value; no lock.
class RunningDeviation
{
public:
    // Inline: it runs once per row of a series.
    void Add(double value)
    {
        if (mCount == 0) {
            // The first value is the shift, not shifted itself: inf - inf would turn an infinity into NaN.
            mShift = value;
            mCount = 1;
            return;
        }
        ++mCount;
        const double shifted = value - mShift;
        const double delta = shifted - mShiftedMean;
        mShiftedMean += delta / static_cast<double>(mCount);
        mSquares += delta * (shifted - mShiftedMean);
    }
    void Clear() { *this = RunningDeviation(); }

    std::uint64_t GetCount() const { return mCount; }
    double GetMean() const { return mCount == 0 ? 0.0 : mShift + mShiftedMean; }
    // 0 for fewer than two values, unless the one value is not a number; NaN once any value is NaN or
    // an infinity joins others.
    double GetDeviation() const
    {
        if (mCount < 2)
            return mCount == 1 && std::isnan(mShift) ? mShift : 0.0;
        return std::sqrt(mSquares / static_cast<double>(mCount - 1));
    }

private:
    std::uint64_t mCount = 0;
    double mShift = 0.0;
    double mShiftedMean = 0.0;
    // The sum of the squared distances from the mean.
    double mSquares = 0.0;
};
