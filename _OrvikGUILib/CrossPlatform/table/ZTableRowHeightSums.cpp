#include "_OrvikGUILib/CrossPlatform/table/ZTableRowHeightSums.h"

#include <cmath>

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
    if (!mStale)
        AddPending(row, after - before);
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
}

void ZTableRowHeightSums::AddPending(int row, double delta)
{
    if (mPending.size() >= mPendingLimit) {
        mPending.clear();
        mStale = true;
        return;
    }
    mPending.emplace_back(row, delta);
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
