#include "framework/core/numeric/ZGridSteps.h"

#include "framework/core/numeric/NumericTolerance.h"

#include <cmath>

namespace {
// Whole numbers up to here are exact in a double.
constexpr double ExactWholeNumbers = 9007199254740992.0;
constexpr double LargestRate = 1e12;
const double PowersOfTen[]
    = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
} // namespace

ZGridSteps::ZGridSteps(double interval)
    : mInterval(interval)
{
    if (!std::isfinite(interval) || !(interval > 0.0))
        return;
    // A short decimal: the interval is the double nearest to numerator / 10^places.
    const int places = CountDecimalPlaces(interval);
    const double scale = PowersOfTen[places];
    const double numerator = std::round(interval * scale);
    if (numerator >= 1.0 && numerator < ExactWholeNumbers && numerator / scale == interval) {
        mNumerator = numerator;
        mDenominator = scale;
    } else {
        // One over a whole rate.
        const double rate = std::round(1.0 / interval);
        if (!(rate >= 1.0 && rate <= LargestRate && 1.0 / rate == interval))
            return;
        mNumerator = 1.0;
        mDenominator = rate;
    }
    mLargestIndex = int64_t(ExactWholeNumbers / mNumerator);
}

double ZGridSteps::At(int64_t index) const
{
    if (mLargestIndex > 0 && index < mLargestIndex && index > -mLargestIndex)
        return double(index) * mNumerator / mDenominator;
    return double(index) * mInterval;
}
