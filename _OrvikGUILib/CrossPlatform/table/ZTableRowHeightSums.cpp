#include "_OrvikGUILib/CrossPlatform/table/ZTableRowHeightSums.h"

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

void ZTableRowHeightSums::Reset(int rowCount, double height)
{
    mHeights.assign(static_cast<std::size_t>(rowCount > 0 ? rowCount : 0), height);
    mPending.clear();
    Build();
}

void ZTableRowHeightSums::Build() const
{
    const std::size_t n = mHeights.size();
    mTree.assign(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i) {
        mTree[i] += mHeights[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            mTree[parent] += mTree[i];
    }
    mStale = false;
}

void ZTableRowHeightSums::Set(int row, double height)
{
    if (row < 0 || row >= GetRowCount())
        return;
    double& stored = mHeights[static_cast<std::size_t>(row)];
    const double delta = height - stored;
    stored = height;
    if (mStale || delta == 0.0)
        return;
    if (mPending.size() >= PendingLimit(mHeights.size())) {
        mPending.clear();
        mStale = true;
        return;
    }
    mPending.emplace_back(row, delta);
}

void ZTableRowHeightSums::CatchUp() const
{
    if (mStale) {
        mPending.clear();
        Build();
        return;
    }
    for (const auto& change : mPending) {
        for (std::size_t i = static_cast<std::size_t>(change.first) + 1; i < mTree.size(); i += i & (~i + 1))
            mTree[i] += change.second;
    }
    mPending.clear();
}

double ZTableRowHeightSums::GetTop(int row) const
{
    Catch();
    double sum = 0.0;
    for (std::size_t i = static_cast<std::size_t>(row < GetRowCount() ? row : GetRowCount()); i > 0;
         i -= i & (~i + 1))
        sum += mTree[i];
    return sum;
}

int ZTableRowHeightSums::CountRowsEndingBy(double y, bool strict) const
{
    if (strict ? !(0.0 < y) : !(0.0 <= y))
        return 0;
    Catch();
    const std::size_t n = mHeights.size();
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
