#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Prefix sums of the row heights of a table section with variable heights (a Fenwick tree), so
// that changing one height, the top of a row and the row at a y are logarithmic instead of walks
// over all rows above. The heights stay with the section: it gives them to Rebuild and Recount and
// reports each change with the height before and after. A row with a height of its own counts by
// the whole part of that height; the others by the base height. Changes wait until the next
// question about a place: a few are then added to the tree one by one; after many (a whole column
// of rows resized) the sums are stale and the section rebuilds them once. The total is counted as
// the heights change until the tree is stale; then it waits as well and the section recounts it
// from the heights, which is cheaper than the rebuild, and it is counted again for as many changes.
// So every change costs at most a logarithmic share, whether questions come after each change or
// after all of them. Totals are exact while they stay below 2^53. Heights are not negative. Owned
// by its section; GUI thread.
class ZTableRowHeightSums
{
public:
    // Every row at `baseHeight` but those that forEach(visit) visits as visit(row, own height);
    // rows outside the count are left out.
    template <typename ForEach> void Rebuild(int rowCount, double baseHeight, ForEach forEach)
    {
        Start(rowCount, baseHeight);
        forEach([this](int row, double height) { Place(row, height); });
        Finish();
    }

    // Counts the total again from the heights, which forEach(visit) hands over as
    // visit(first row, own heights of the rows from there, how many), NaN where a row has none; the
    // tree is stale afterwards.
    template <typename ForEachRun> void Recount(ForEachRun forEach)
    {
        StartCount();
        forEach([this](int firstRow, const double* heights, std::size_t count) {
            CountRun(firstRow, heights, count);
        });
        FinishCount();
    }

    // The row's own height went from `oldHeight` to `height`; oldHeight is NaN for a row that was
    // at the base height because it had no height of its own.
    void Change(int row, double oldHeight, double height)
    {
        // Rows resized one by one mostly end here: the total waits for a recount.
        if (!mCounting || unsigned(row) >= unsigned(mRowCount))
            return;
        // A column of rows resized one by one comes here for every row: whole parts taken by the
        // conversion (NaN fails the test), one integer addition to the total.
        if (oldHeight < WholeLimit && height < WholeLimit) {
            const int64_t delta = int64_t(height) - int64_t(oldHeight);
            if (delta == 0)
                return;
            mWholeTotal += delta;
            Note(row, double(delta));
            return;
        }
        ChangeOther(row, oldHeight, height);
    }

    // Too many changes wait: rebuild before asking about places.
    bool IsStale() const { return mStale; }
    // Whether the total follows the changes; when not, Recount (or Rebuild) before GetTotal.
    bool IsCounting() const { return mCounting; }
    // The heights are no longer those counted: changes are left out until the next Rebuild.
    void StopCounting() { mCounting = false; }
    int GetRowCount() const { return mRowCount; }
    double GetTotal() const;
    // Sum of the heights of the rows above `row` (0..row-1); row may be the count.
    double GetTop(int row) const;
    // The largest k (0..count) with GetTop(k) <= y, or < y when `strict`.
    int CountRowsEndingBy(double y, bool strict) const;
    // The row with top <= y < top + height; -1 when there is none.
    int GetRowAt(double y) const;

private:
    // Heights below are counted in an integer, which no number of them can overflow.
    static constexpr double WholeLimit = 2147483648.0;

    // The height a row with a height of its own counts by.
    static double Counted(double height);
    // Adds a counted height to the total (sign 1) or takes it away (-1).
    void Count(double counted, int sign);
    void ChangeOther(int row, double oldHeight, double height);
    void Start(int rowCount, double baseHeight);
    void Place(int row, double height);
    void Finish();
    void StartCount();
    void CountRun(int firstRow, const double* heights, std::size_t count);
    void FinishCount();
    // A counted change: waits for the tree, or for the next rebuild once the tree is stale.
    void Note(int row, double delta);
    void AddPending(int row, double delta);
    // The sum the tree holds for the rows above `row` (at most the count).
    double TreeTop(std::size_t row) const;
    // Adds the changes that wait to the tree.
    void Catch() const
    {
        if (!mPending.empty())
            CatchUp();
    }
    void CatchUp() const;

    int mRowCount = 0;
    bool mCounting = false;
    mutable std::vector<double> mTree; // 1-based
    // (row, height difference) of changes not yet in the tree.
    mutable std::vector<std::pair<int, double>> mPending;
    bool mStale = false;
    // Pending changes beyond which one rebuild (linear) is cheaper than adding each (logarithmic).
    std::size_t mPendingLimit = 0;
    // Changes still counted into the total after a recount, while the tree is stale.
    std::size_t mCountedLeft = 0;
    // The total as the rows at the base height and the sum of the others: their whole heights below
    // WholeLimit in an integer, larger ones in a double.
    double mBaseHeight = 0.0;
    int mBaseRows = 0;
    int64_t mWholeTotal = 0;
    double mLargeTotal = 0.0;
};
