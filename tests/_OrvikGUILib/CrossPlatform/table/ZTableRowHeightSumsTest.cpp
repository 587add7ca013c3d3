#include "_OrvikGUILib/CrossPlatform/table/ZTableRowHeightSums.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
void ExpectSameAsLinearSums(const ZTableRowHeightSums& sums, const std::vector<double>& heights)
{
    std::vector<double> tops(heights.size() + 1, 0.0);
    for (std::size_t r = 0; r < heights.size(); ++r)
        tops[r + 1] = tops[r] + heights[r];
    for (std::size_t r = 0; r <= heights.size(); ++r)
        ASSERT_EQ(sums.GetTop(int(r)), tops[r]) << r;
    for (std::size_t r = 0; r < heights.size(); ++r) {
        if (heights[r] > 0)
            ASSERT_EQ(sums.GetRowAt(tops[r]), int(r)) << r;
    }
    EXPECT_EQ(sums.GetRowAt(tops.back()), -1);
}

// The rows that differ from the base height, as a section's records give them; those have heights
// of their own from then on.
void Rebuild(
    ZTableRowHeightSums& sums, const std::vector<double>& heights, double base, std::vector<bool>& own)
{
    sums.Rebuild(int(heights.size()), base, [&](auto visit) {
        for (std::size_t r = 0; r < heights.size(); ++r) {
            own[r] = heights[r] != base;
            if (own[r])
                visit(int(r), heights[r]);
        }
        visit(int(heights.size()), 1000.0); // outside the rows: left out
    });
}

// The total counted again from the heights as a section's record pages give them: runs of rows
// with NaN where a row has no height of its own, an odd run at the end, a run beyond the count.
void Recount(ZTableRowHeightSums& sums, const std::vector<double>& heights, const std::vector<bool>& own)
{
    std::vector<double> stored(heights.size() + 5, 1000.0);
    for (std::size_t r = 0; r < heights.size(); ++r)
        stored[r] = own[r] ? heights[r] : NAN;
    sums.Recount([&](auto visit) {
        const std::size_t run = 1024;
        for (std::size_t first = 0; first < stored.size(); first += run)
            visit(int(first), stored.data() + first, std::min(run, stored.size() - first));
    });
}

double LinearTotal(const std::vector<double>& heights)
{
    double total = 0.0;
    for (const double height : heights)
        total += height;
    return total;
}

void ExpectBatchesLikeTheLinearSums(double base)
{
    const int rows = 3000;
    ZTableRowHeightSums sums;
    std::vector<double> heights(rows, base);
    std::vector<bool> own(rows, false);
    heights[17] = 4.0;
    Rebuild(sums, heights, base, own);
    EXPECT_FALSE(sums.IsStale());
    ExpectSameAsLinearSums(sums, heights);
    QRandomGenerator random(175);
    for (const int batch : { 1, 3, 40, 200, 2999, 3000, 9000, 2 }) {
        for (int i = 0; i < batch; ++i) {
            const int row = batch >= rows ? i % rows : int(random.bounded(rows));
            const double height = random.bounded(0, 60);
            sums.Change(row, own[std::size_t(row)] ? heights[std::size_t(row)] : NAN, height);
            heights[std::size_t(row)] = height;
            own[std::size_t(row)] = true;
        }
        sums.Change(7, own[7] ? heights[7] : NAN, heights[7]);
        own[7] = true;
        heights[7] = std::trunc(heights[7]);
        if (!sums.IsCounting())
            Recount(sums, heights, own);
        ASSERT_EQ(sums.GetTotal(), LinearTotal(heights)) << base << " " << batch;
        // A change of every row asks for one rebuild rather than a walk of the tree per row.
        if (batch >= rows)
            EXPECT_TRUE(sums.IsStale()) << base << " " << batch;
        if (sums.IsStale())
            Rebuild(sums, heights, base, own);
        ExpectSameAsLinearSums(sums, heights);
        if (testing::Test::HasFatalFailure())
            return;
    }
}
} // namespace

// Changes wait for the next question in batches of every size: one, a few (added one by one),
// more than a rebuild costs (stale: rebuilt from the heights), the same row again within a batch,
// and heights set back to what they were; the total answers before anything is brought up to date.
// Rows without a height of their own sit at the base height, a whole number or not.
TEST(ZTableRowHeightSumsTest, BatchesOfChangesAnswerLikeTheLinearSums)
{
    for (const double base : { 25.0, 23.75 }) {
        ExpectBatchesLikeTheLinearSums(base);
        if (HasFatalFailure())
            return;
    }
}

// Own heights count by their whole part, also one equal to a fractional base and ones too large for
// the integer total; the total and the places follow them through changes to other heights.
TEST(ZTableRowHeightSumsTest, OwnHeightsCountByTheirWholePart)
{
    const double base = 23.75;
    const double large = 3e9 + 0.5;
    ZTableRowHeightSums sums;
    sums.Rebuild(6, base, [&](auto visit) {
        visit(1, 12.7);
        visit(2, base);
        visit(3, large);
    });
    ExpectSameAsLinearSums(sums, { base, 12.0, 23.0, 3e9, base, base });
    EXPECT_EQ(sums.GetTotal(), base + 12.0 + 23.0 + 3e9 + base + base);
    struct Change
    {
        int row;
        double from; // NaN: the row had no height of its own
        double to;
    };
    const std::vector<std::vector<Change>> batches = {
        { { 0, NAN, 7.2 }, { 3, large, 40.9 } },
        { { 4, NAN, large }, { 4, large, 1.5 } },
        { { 2, base, 23.2 }, { 5, NAN, base } },
    };
    const std::vector<std::vector<double>> expected = {
        { 7.0, 12.0, 23.0, 40.0, base, base },
        { 7.0, 12.0, 23.0, 40.0, 1.0, base },
        { 7.0, 12.0, 23.0, 40.0, 1.0, 23.0 },
    };
    for (std::size_t b = 0; b < batches.size(); ++b) {
        for (const Change& change : batches[b])
            sums.Change(change.row, change.from, change.to);
        ASSERT_FALSE(sums.IsStale());
        double total = 0.0;
        for (const double height : expected[b])
            total += height;
        EXPECT_EQ(sums.GetTotal(), total) << b;
        ExpectSameAsLinearSums(sums, expected[b]);
    }
}

// Random resizes with questions after every change, every few, or only at the end, against the
// linear sums of a plain array; heights whole, fractional, zero and too large for the integer total,
// a fractional base. Counting again is needed at most once in many changes, however the questions
// come.
TEST(ZTableRowHeightSumsTest, ResizesAndQuestionsInAnyOrderAnswerLikeTheLinearSums)
{
    struct Case
    {
        int rows;
        double base;
        int changes;
        int askEvery; // questions after every n-th change
        bool inOrder; // rows resized one after the other, as a whole column
        bool places; // tops and hit tests as well as the total
    };
    const std::vector<Case> cases = {
        { 3000, 25.0, 9000, 1, false, false },
        { 3000, 23.75, 9000, 1, true, false },
        { 2500, 25.0, 7500, 7, true, false },
        { 1500, 25.0, 4500, 97, false, true },
        { 2049, 19.5, 6000, 1000, true, true },
        { 1000, 25.0, 3000, 3000, true, true },
        { 1, 25.0, 20, 1, true, true },
        { 7, 25.0, 40, 3, false, true },
    };
    QRandomGenerator random(1750);
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const Case& k = cases[c];
        ZTableRowHeightSums sums;
        std::vector<double> heights(std::size_t(k.rows), k.base);
        std::vector<bool> own(std::size_t(k.rows), false);
        Rebuild(sums, heights, k.base, own);
        int recounts = 0;
        for (int i = 1; i <= k.changes; ++i) {
            const std::size_t row = k.inOrder ? std::size_t(i % k.rows) : std::size_t(random.bounded(k.rows));
            const int kind = int(random.bounded(10));
            const double height = kind == 0 ? 3e9 + random.bounded(100)
                : kind == 1                 ? 0.0
                : kind <= 4                 ? random.bounded(0, 80) / 4.0
                                            : double(random.bounded(5, 60));
            sums.Change(int(row), own[row] ? heights[row] : NAN, height);
            heights[row] = std::trunc(height);
            own[row] = true;
            if (i % k.askEvery != 0 && i != k.changes)
                continue;
            if (!sums.IsCounting()) {
                ++recounts;
                Recount(sums, heights, own);
            }
            ASSERT_EQ(sums.GetTotal(), LinearTotal(heights)) << c << " " << i;
            if (k.places) {
                if (sums.IsStale())
                    Rebuild(sums, heights, k.base, own);
                ExpectSameAsLinearSums(sums, heights);
                if (HasFatalFailure())
                    return;
            }
        }
        double depth = 1.0;
        while (std::pow(2.0, depth) < k.rows)
            ++depth;
        EXPECT_LE(recounts, k.changes * depth / k.rows + 1) << c;
    }
}
