/*
 * Smooths single points of a series with a quartic fit over a sliding window. SetWidth must come
 * first: it sizes one buffer and stores the centred weights in its back half, while the front half
 * is scratch for lopsided windows. A caller asks GetEdgeCounts how many points lie on each side of
 * an index and hands those counts to SmoothAt. There the middle of the series uses the stored
 * weights, and the ends solve for new ones at each call.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayFilter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"

#include <QDebug>

namespace {
// A quartic has five coefficients, so five points are the fewest that fix it.
constexpr uint32_t ShortestWidth = 5;
constexpr int QuarticOrder = 4;
} // namespace

SavitzkyGolayFilter::SavitzkyGolayFilter() = default;

SavitzkyGolayFilter::~SavitzkyGolayFilter() = default;

bool SavitzkyGolayFilter::SetWidth(uint32_t width)
{
    if (width < ShortestWidth)
        return false;
    if (width > MaxWidth) {
        qWarning("SavitzkyGolayFilter::SetWidth: a width of %u is wider than %u", width, MaxWidth);
        return false;
    }
    if (width == mRequestedWidth && mBuffer)
        return true;
    mRequestedWidth = width;
    if (width == mWidth && mBuffer)
        return true;
    // Two arrays of the odd point count, counted from 1, with a spare element each: width 6 gives
    // 7 points and 2 x 9 = 18 doubles.
    const uint32_t needed = ((width | 1u) + 2u) * 2u;
    if (needed > mCapacity) {
        mBuffer.reset(new double[needed]());
        mCapacity = needed;
    }
    mWidth = width;
    mPointCount = width | 1u;
    mHalfWidth = width / 2;
    ComputeSavitzkyGolayWeights(mBuffer.get() + mCapacity / 2, static_cast<int>(mPointCount),
        static_cast<int>(mHalfWidth), static_cast<int>(mHalfWidth), 0, QuarticOrder);
    return true;
}

const double* SavitzkyGolayFilter::GetCentredWeights() const
{
    return mBuffer ? mBuffer.get() + mCapacity / 2 : nullptr;
}

bool SavitzkyGolayFilter::GetEdgeCounts(uint32_t index, uint32_t size, uint32_t& left, uint32_t& right) const
{
    if (mPointCount > size)
        return false;
    const int64_t half = mHalfWidth;
    int64_t l = half;
    int64_t r = half;
    const int64_t i = index;
    const int64_t last = static_cast<int64_t>(size) - 1;
    if (i < half) {
        l = i;
        r = 2 * half - i;
    } else if (i + half > last) {
        // With half 2 and size 10, index 8 gives k = 1, so 3 points left and 1 right.
        const int64_t k = i + half - last;
        l = half + k;
        r = half - k;
        if (r < 0) {
            l += r;
            r = 0;
        }
    }
    left = static_cast<uint32_t>(l);
    right = static_cast<uint32_t>(r);
    return true;
}

double SavitzkyGolayFilter::SmoothAt(
    uint32_t index, uint32_t left, uint32_t right, const double* series, uint32_t size)
{
    if (!series || static_cast<uint64_t>(size) < static_cast<uint64_t>(left) + right + 1)
        return 0.0;
    // A window that reaches outside the series has nothing to read there.
    if (index < left || static_cast<uint64_t>(index) + right >= size)
        return 0.0;
    if (!mBuffer)
        return series[index];
    const double* c = GetCentredWeights();
    if (left == right && left == mHalfWidth) {
        // For 5 points the left neighbours sit at c[2] and c[3], the right ones at c[5] and c[4].
        double value = c[1] * series[index];
        for (uint32_t j = 1; j <= mHalfWidth; ++j)
            value += c[j + 1] * series[index - j] + c[mPointCount - j + 1] * series[index + j];
        return value;
    }
    // A larger window would make the weight routine return without writing, leaving old scratch
    // values to be used.
    if (static_cast<uint64_t>(left) + right + 1 > mPointCount)
        return 0.0;
    double* lopsided = mBuffer.get();
    ComputeSavitzkyGolayWeights(lopsided, static_cast<int>(mPointCount), static_cast<int>(left),
        static_cast<int>(right), 0, QuarticOrder);
    double value = lopsided[1] * series[index];
    for (uint32_t j = 1; j <= left; ++j)
        value += lopsided[j + 1] * series[index - j];
    for (uint32_t j = 1; j <= right; ++j)
        value += lopsided[mPointCount - j + 1] * series[index + j];
    return value;
}
