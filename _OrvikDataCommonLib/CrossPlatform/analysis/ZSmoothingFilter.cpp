/*
 * Turns a window of neighbouring values into one smoothed value, by Savitzky-Golay weights or a
 * plain average. SetWindow records the requested window, AdjustWindowToCount derives the working
 * one from the row count, and each change of it recomputes the symmetric weights. A caller then
 * asks GetWindowBounds for a row's reach and passes exactly those values to Compute. Compute
 * writes to a shared scratch array, so calls on one filter must not overlap.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothingFilter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <vector>

ZSmoothingFilter::ZSmoothingFilter()
{
    ComputeSymmetricWeights();
}

ZSmoothingFilter::~ZSmoothingFilter() = default;

bool ZSmoothingFilter::SetWindow(uint32_t window, int32_t mode)
{
    if (window < 2)
        return false;
    if (window == mRequestedWindow && mode == mMode)
        return true;
    mRequestedWindow = window;
    mMode = mode;
    UseWorkingWindow(window);
    return true;
}

// Shrinks a Savitzky-Golay window to the largest odd size that fits and restores it once enough
// rows exist: requested 5 gives 3 for n = 4 and 5 again for n = 5. True means the weights changed.
bool ZSmoothingFilter::AdjustWindowToCount(uint32_t n)
{
    uint32_t wanted = mRequestedWindow;
    if (n < mRequestedWindow) {
        if (mMode != SavitzkyGolay || n <= 2)
            return false;
        wanted = (n % 2) ? n : n - 1;
    }
    if (wanted == mWorkingWindow)
        return false;
    UseWorkingWindow(wanted);
    return true;
}

void ZSmoothingFilter::UseWorkingWindow(uint32_t window)
{
    mWorkingWindow = window;
    mOddWindow = window | 1u;
    mHalfWindow = window >> 1;
    ComputeSymmetricWeights();
}

void ZSmoothingFilter::ComputeWeights(uint32_t left, uint32_t right, QVector<double>& weights) const
{
    const int points = int(left + right + 1);
    weights.fill(0.0, points);
    if (mMode != SavitzkyGolay) {
        // Equal weights; an even window counts its two end points half.
        const double share = 1.0 / double(mWorkingWindow);
        for (double& weight : weights)
            weight = share;
        // Window 4 spans 5 points: three of 1/4 and two ends of 1/8 still add up to 1.
        if (mWorkingWindow % 2 == 0 && points > 1) {
            weights.first() = share / 2.0;
            weights.last() = share / 2.0;
        }
        return;
    }
    // The routine counts from 1: the centre first, then the left points, the right ones from the end.
    std::vector<double> layout(size_t(points) + 1, 0.0);
    ComputeSavitzkyGolayWeights(layout.data(), points, int(left), int(right), 0, mPolynomialOrder);
    // With left and right 2, layout 1 to 5 lands in weights 2, 1, 0, 4, 3.
    weights[int(left)] = layout[1];
    for (uint32_t j = 1; j <= left; ++j)
        weights[int(left - j)] = layout[j + 1];
    for (uint32_t j = 1; j <= right; ++j)
        weights[int(left + j)] = layout[size_t(points) - j + 1];
}

void ZSmoothingFilter::ComputeSymmetricWeights()
{
    if (mMode == SavitzkyGolay)
        ComputeWeights(mHalfWindow, mHalfWindow, mSymmetric);
    else
        ComputeWeights(mHalfWindow, mOddWindow - 1 - mHalfWindow, mSymmetric);
}

// Near the ends the window slides instead of shrinking, so left + right + 1 stays constant: with
// half 2 and 100 rows, row 1 gets 1 and 3, row 99 gets 4 and 0.
bool ZSmoothingFilter::GetWindowBounds(uint32_t i, uint32_t n, uint32_t& left, uint32_t& right) const
{
    const uint64_t window = 2ull * mHalfWindow + 1;
    if (window > n || i >= n)
        return false;
    left = mHalfWindow;
    right = mHalfWindow;
    if (i < mHalfWindow) {
        left = i;
        right = 2 * mHalfWindow - i;
    } else if (uint64_t(i) + mHalfWindow > uint64_t(n) - 1) {
        right = n - 1 - i;
        left = 2 * mHalfWindow - right;
    }
    return true;
}

ZDataValue ZSmoothingFilter::Compute(
    uint32_t row, uint32_t left, uint32_t right, const QVector<ZDataValue>& values)
{
    Q_UNUSED(row);
    if (uint64_t(values.size()) != uint64_t(left) + right + 1)
        return ZDataValue::MakeSet(0.0);
    const QVector<double>* weights = &mSymmetric;
    // Off-centre Savitzky-Golay weights depend on the row's position in the window; average
    // weights depend just on the number of points, so the stored ones serve there too.
    if (mMode == SavitzkyGolay && left != right) {
        ComputeWeights(left, right, mShifted);
        weights = &mShifted;
    } else if (weights->size() != values.size()) {
        ComputeWeights(left, right, mShifted);
        weights = &mShifted;
    }
    ZDataValue sum = ZDataValue::MakeSet(0.0);
    for (int k = 0; k < values.size(); ++k)
        sum += ZDataValue::MakeSet((*weights)[k]) * values[k];
    // The values start at row - left, so the row's own is at left. A flag survives where both the
    // sum and this value carry it.
    const ZDataValue& own = values[int(left)];
    return ZDataValue(sum.GetState() | (sum.GetFlags() & own.GetFlags()), sum.GetValue());
}
