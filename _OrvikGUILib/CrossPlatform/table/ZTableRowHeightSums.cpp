#include "_OrvikGUILib/CrossPlatform/table/ZTableRowHeightSums.h"

void ZTableRowHeightSums::Reset(int rowCount, double height)
{
    mHeights.assign(static_cast<std::size_t>(rowCount > 0 ? rowCount : 0), height);
    Build();
}

void ZTableRowHeightSums::Build()
{
    const std::size_t n = mHeights.size();
    mTree.assign(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i) {
        mTree[i] += mHeights[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            mTree[parent] += mTree[i];
    }
}

void ZTableRowHeightSums::Set(int row, double height)
{
    if (row < 0 || row >= GetRowCount())
        return;
    const double delta = height - mHeights[static_cast<std::size_t>(row)];
    mHeights[static_cast<std::size_t>(row)] = height;
    for (std::size_t i = static_cast<std::size_t>(row) + 1; i < mTree.size(); i += i & (~i + 1))
        mTree[i] += delta;
}

double ZTableRowHeightSums::GetTop(int row) const
{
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
