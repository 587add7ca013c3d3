#include "_OrvikGUILib/CrossPlatform/table/ZTableRowHeightSums.h"

#include <QtGlobal>

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Pending changes beyond which one rebuild (linear) is cheaper than adding each (logarithmic).
std::size_t PendingLimit(std::size_t rows)
{
    std::size_t depth = 1;
    while ((std::size_t(1) << depth) < rows)
        ++depth;
    return rows / depth + 1;
}
} // namespace

double ZTableRowHeightSums::Counted(double height)
{
    return height < WholeLimit ? double(int64_t(height)) : std::trunc(height);
}

void ZTableRowHeightSums::Count(double counted, int sign)
{
    if (counted == mBaseHeight)
        mBaseRows += sign;
    else if (counted < WholeLimit)
        mWholeTotal += sign * int64_t(counted);
    else
        mLargeTotal += sign * counted;
}

void ZTableRowHeightSums::ChangeOther(int row, double oldHeight, double height)
{
    const bool hadOwn = oldHeight == oldHeight;
    const double before = hadOwn ? Counted(oldHeight) : mBaseHeight;
    const double after = Counted(height);
    if (hadOwn && before == after)
        return;
    Count(before, -1);
    Count(after, 1);
    Note(row, after - before);
}

void ZTableRowHeightSums::Start(int rowCount, double baseHeight)
{
    mRowCount = rowCount > 0 ? rowCount : 0;
    const std::size_t n = static_cast<std::size_t>(mRowCount);
    // The tree's slots first hold the single heights; Finish adds them up.
    mTree.assign(n + 1, baseHeight);
    mTree[0] = 0.0;
    mPending.clear();
    mPendingLimit = PendingLimit(n);
    mBaseHeight = baseHeight;
    mBaseRows = mRowCount;
    mWholeTotal = 0;
    mLargeTotal = 0.0;
}

void ZTableRowHeightSums::Place(int row, double height)
{
    if (row < 0 || row >= mRowCount)
        return;
    double& slot = mTree[static_cast<std::size_t>(row) + 1];
    Count(slot, -1);
    slot = Counted(height);
    Count(slot, 1);
}

void ZTableRowHeightSums::Finish()
{
    const std::size_t n = mTree.size() - 1;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            mTree[parent] += mTree[i];
    }
    mStale = false;
    mCounting = true;
}

void ZTableRowHeightSums::StartCount()
{
    mBaseRows = mRowCount;
    mWholeTotal = 0;
    mLargeTotal = 0.0;
}

void ZTableRowHeightSums::CountRun(int firstRow, const double* heights, std::size_t count)
{
    if (firstRow < 0 || firstRow >= mRowCount)
        return;
    if (count > std::size_t(mRowCount - firstRow))
        count = std::size_t(mRowCount - firstRow);
    // Four heights at a time. The conversion gives the whole part of a usual height (below
    // WholeLimit) and -2^31 for NaN and larger ones, which the count of usual heights takes back;
    // the sums as doubles are exact, since a run is far too short to reach 2^53. The largest
    // height (NaN left out) tells whether a slow pass for the larger ones is needed.
    std::size_t i = 0;
    int64_t whole = 0;
    int64_t own = 0;
    bool large = false;
#if defined(__SSE2__)
    const __m128d limit = _mm_set1_pd(WholeLimit);
    __m128d sums[2] = { _mm_setzero_pd(), _mm_setzero_pd() };
    __m128i owned[2] = { _mm_setzero_si128(), _mm_setzero_si128() };
    __m128d highest = _mm_setzero_pd();
    for (; i + 4 <= count; i += 4) {
        for (int half = 0; half < 2; ++half) {
            const __m128d height = _mm_loadu_pd(heights + i + 2 * half);
            sums[half] = _mm_add_pd(sums[half], _mm_cvtepi32_pd(_mm_cvttpd_epi32(height)));
            owned[half] = _mm_sub_epi64(owned[half], _mm_castpd_si128(_mm_cmplt_pd(height, limit)));
            highest = _mm_max_pd(height, highest);
        }
    }
    double lanes[2];
    _mm_storeu_pd(lanes, _mm_add_pd(sums[0], sums[1]));
    int64_t ownLanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ownLanes), _mm_add_epi64(owned[0], owned[1]));
    own = ownLanes[0] + ownLanes[1];
    whole = int64_t(lanes[0]) + int64_t(lanes[1]) + (int64_t(i) - own) * (int64_t(1) << 31);
    large = _mm_movemask_pd(_mm_cmpge_pd(highest, limit)) != 0;
#endif
    for (; i < count; ++i) {
        const double height = heights[i];
        if (height < WholeLimit) {
            whole += int64_t(height);
            ++own;
        } else if (height == height) {
            large = true;
        }
    }
    mWholeTotal += whole;
    mBaseRows -= int(own);
    if (!large)
        return;
    for (i = 0; i < count; ++i) {
        if (heights[i] >= WholeLimit) {
            --mBaseRows;
            Count(std::trunc(heights[i]), 1);
        }
    }
}

void ZTableRowHeightSums::FinishCount()
{
    mPending.clear();
    mStale = true;
    mCounting = true;
    mCountedLeft = mPendingLimit;
}

void ZTableRowHeightSums::Note(int row, double delta)
{
    if (!mStale) {
        AddPending(row, delta);
        return;
    }
    if (mCountedLeft == 0)
        mCounting = false;
    else
        --mCountedLeft;
}

// Apart from Note, whose usual case then saves no registers.
Q_NEVER_INLINE void ZTableRowHeightSums::AddPending(int row, double delta)
{
    if (mPending.size() < mPendingLimit) {
        mPending.emplace_back(row, delta);
        return;
    }
    // The total waits as well: a recount costs less than the rebuild the tree needs now.
    mPending.clear();
    mStale = true;
    mCounting = false;
}

void ZTableRowHeightSums::CatchUp() const
{
    for (const auto& change : mPending) {
        for (std::size_t i = static_cast<std::size_t>(change.first) + 1; i < mTree.size(); i += i & (~i + 1))
            mTree[i] += change.second;
    }
    mPending.clear();
}

double ZTableRowHeightSums::GetTotal() const
{
    // While changes wait, the counted total answers without bringing the tree up to date.
    if (mStale || !mPending.empty())
        return mBaseRows * mBaseHeight + (double(mWholeTotal) + mLargeTotal);
    return TreeTop(static_cast<std::size_t>(mRowCount));
}

double ZTableRowHeightSums::GetTop(int row) const
{
    if (row <= 0)
        return 0.0;
    if (row >= mRowCount)
        return GetTotal();
    Catch();
    return TreeTop(static_cast<std::size_t>(row));
}

double ZTableRowHeightSums::TreeTop(std::size_t row) const
{
    double sum = 0.0;
    for (std::size_t i = row; i > 0; i -= i & (~i + 1))
        sum += mTree[i];
    return sum;
}

int ZTableRowHeightSums::CountRowsEndingBy(double y, bool strict) const
{
    if (strict ? !(0.0 < y) : !(0.0 <= y))
        return 0;
    Catch();
    const std::size_t n = static_cast<std::size_t>(mRowCount);
    std::size_t step = 1;
    while (step * 2 <= n)
        step *= 2;
    std::size_t position = 0;
    double sum = 0.0;
    for (; step > 0; step /= 2) {
        const std::size_t next = position + step;
        if (next <= n) {
            const double candidate = sum + mTree[next];
            if (strict ? candidate < y : candidate <= y) {
                position = next;
                sum = candidate;
            }
        }
    }
    return static_cast<int>(position);
}

int ZTableRowHeightSums::GetRowAt(double y) const
{
    if (!(y >= 0.0))
        return -1;
    const int row = CountRowsEndingBy(y, false);
    return row < GetRowCount() ? row : -1;
}
