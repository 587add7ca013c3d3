#pragma once

#include <cstdint>

// The points of an even grid, index × interval, each as the double nearest to the exact product of
// the index and the interval the person chose (a short decimal such as 0.05, or one over a whole rate
// such as 1/11025), so that step 3 of 0.05 s reads 0.15 and not 0.15000000000000002. Where the
// interval is neither, or the product leaves the exact range, it is the plain product. A plain value;
// any thread.
class ZGridSteps
{
public:
    ZGridSteps() = default;
    explicit ZGridSteps(double interval);

    double At(int64_t index) const;
    double GetInterval() const { return mInterval; }

private:
    double mInterval = 0.0;
    // The grid point is index × mNumerator / mDenominator, both whole numbers, while |index| stays
    // below mLargestIndex (the product is then exact).
    double mNumerator = 0.0;
    double mDenominator = 0.0;
    int64_t mLargestIndex = 0;
};
