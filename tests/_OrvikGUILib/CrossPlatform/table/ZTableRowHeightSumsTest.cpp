#include "_OrvikGUILib/CrossPlatform/table/ZTableRowHeightSums.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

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
} // namespace

// Changes wait for the next question in batches of every size: one, a few (added one by one),
// more than a rebuild costs (the tree is rebuilt), the same row again within a batch, and
// heights set back to what they were; the total answers before the tree is brought up to date.
TEST(ZTableRowHeightSumsTest, BatchesOfChangesAnswerLikeTheLinearSums)
{
    const int rows = 3000;
    ZTableRowHeightSums sums;
    sums.Reset(rows, 25.0);
    std::vector<double> heights(rows, 25.0);
    QRandomGenerator random(175);
    for (const int batch : { 1, 3, 40, 200, 2999, 3000, 9000, 2 }) {
        for (int i = 0; i < batch; ++i) {
            const int row = batch >= rows ? i % rows : int(random.bounded(rows));
            const double height = random.bounded(0, 60);
            sums.Set(row, height);
            heights[std::size_t(row)] = height;
        }
        sums.Set(7, heights[7]);
        // The total while the changes still wait, then every place.
        double total = 0.0;
        for (const double height : heights)
            total += height;
        ASSERT_EQ(sums.GetTotal(), total) << batch;
        ExpectSameAsLinearSums(sums, heights);
        if (HasFatalFailure())
            return;
    }
}
