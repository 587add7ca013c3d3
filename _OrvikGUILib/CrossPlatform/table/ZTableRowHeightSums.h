#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// Prefix sums of the row heights of a table section with variable heights (a Fenwick tree), so
// that changing one height, the top of a row and the row at a y are logarithmic instead of walks
// over all rows above. Changes wait until the next question about a place: a few are then added to
// the tree one by one, many (a whole column of rows resized) rebuild it once, so every change costs
// at most a logarithmic share either way. The total is counted as the heights change and needs no
// tree; it is exact while the heights other than the one given to Reset are whole numbers. Heights
// are not negative. Owned by its section; GUI thread.
class ZTableRowHeightSums
{
public:
    // Every row gets `height`; single rows are then changed with Set.
    void Reset(int rowCount, double height);
    void Set(int row, double height)
    {
        if (row < 0 || row >= GetRowCount())
            return;
        double& stored = mHeights[static_cast<std::size_t>(row)];
        const double old = stored;
        if (old == height)
            return;
        stored = height;
        if (old == mBaseHeight)
            --mBaseRows;
        else
            mOtherTotal -= old;
        if (height == mBaseHeight)
            ++mBaseRows;
        else
            mOtherTotal += height;
        if (!mStale)
            AddPending(row, height - old);
    }

    int GetRowCount() const { return static_cast<int>(mHeights.size()); }
    double GetHeight(int row) const { return mHeights[static_cast<std::size_t>(row)]; }
    // Sum of the heights of the rows above `row` (0..row-1); row may be the count.
    double GetTop(int row) const;
    double GetTotal() const;
    // The largest k (0..count) with GetTop(k) <= y, or < y when `strict`.
    int CountRowsEndingBy(double y, bool strict) const;
    // The row with top <= y < top + height; -1 when there is none.
    int GetRowAt(double y) const;

private:
    void AddPending(int row, double delta);
    void Build() const;
    // The sum the tree holds for the rows above `row` (at most the count).
    double TreeTop(std::size_t row) const;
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
    // Pending changes beyond which one rebuild (linear) is cheaper than adding each (logarithmic).
    std::size_t mPendingLimit = 0;
    // The total as the rows at the height given to Reset and the sum of the others.
    double mBaseHeight = 0.0;
    int mBaseRows = 0;
    double mOtherTotal = 0.0;
};
