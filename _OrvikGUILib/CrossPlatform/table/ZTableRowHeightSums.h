#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// Prefix sums of the row heights of a table section with variable heights (a Fenwick tree), so
// that changing one height, the top of a row and the row at a y are logarithmic instead of walks
// over all rows above. Changes wait until the next question: a few are then added to the tree one
// by one, many (a whole column of rows resized) rebuild it once, so every change costs at most
// a logarithmic share either way. Heights are not negative. Owned by its section; GUI thread.
class ZTableRowHeightSums
{
public:
    // Every row gets `height`; single rows are then changed with Set.
    void Reset(int rowCount, double height);
    void Set(int row, double height);

    int GetRowCount() const { return static_cast<int>(mHeights.size()); }
    double GetHeight(int row) const { return mHeights[static_cast<std::size_t>(row)]; }
    // Sum of the heights of the rows above `row` (0..row-1); row may be the count.
    double GetTop(int row) const;
    double GetTotal() const { return GetTop(GetRowCount()); }
    // The largest k (0..count) with GetTop(k) <= y, or < y when `strict`.
    int CountRowsEndingBy(double y, bool strict) const;
    // The row with top <= y < top + height; -1 when there is none.
    int GetRowAt(double y) const;

private:
    void Build() const;
    // Brings the tree up to date with the changes made since the last question.
    void Catch() const
    {
        if (mStale || !mPending.empty())
            CatchUp();
    }
    void CatchUp() const;

    std::vector<double> mHeights;
    mutable std::vector<double> mTree; // 1-based
    // (row, height difference) of changes not yet in the tree.
    mutable std::vector<std::pair<int, double>> mPending;
    // Too many changes wait: the tree is rebuilt from the heights.
    mutable bool mStale = false;
};
