/*
 * Feeds lists of values one by one into a fresh RunningDeviation and checks count, mean and
 * deviation after the last value. It then clears the same object and checks that nothing of the
 * list remains.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RunningDeviation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinite = std::numeric_limits<double>::infinity();

TEST(RunningDeviationTest, MeanAndDeviationOfTheValuesSoFar)
{
    // The deviation divides by one less than the count: 1, 2, 6 have mean 3 and squared distances
    // 4 + 1 + 9 = 14, and 14 / 2 = 7. No value or a single one gives 0.
    const struct
    {
        std::vector<double> values;
        double mean;
        double deviation;
    } cases[] = {
        { {}, 0, 0 },
        { { 7 }, 7, 0 },
        { { 3, 5 }, 4, std::sqrt(2.0) },
        { { 1, 2, 6 }, 3, std::sqrt(7.0) },
        // A sum of squares less the squared sum gives 0 here.
        { { 1e9 + 1, 1e9 + 2, 1e9 + 6 }, 1e9 + 3, std::sqrt(7.0) },
        { { -1e15, -1e15 + 2 }, -1e15 + 1, std::sqrt(2.0) },
        { std::vector<double>(1000, 293.15), 293.15, 0 },
        // Not a number makes both not a number; so does an infinity among other values.
        { { NotANumber }, NotANumber, NotANumber },
        { { 1, NotANumber, 2 }, NotANumber, NotANumber },
        { { Infinite }, Infinite, 0 },
        { { 1, Infinite }, Infinite, NotANumber },
    };
    for (const auto& c : cases) {
        RunningDeviation deviation;
        for (double value : c.values)
            deviation.Add(value);
        SCOPED_TRACE(c.values.empty() ? 0.0 : c.values.front());
        EXPECT_EQ(deviation.GetCount(), c.values.size());
        // NaN equals nothing, itself included, so it needs its own check; an infinite mean
        // compares equal as usual.
        if (std::isnan(c.mean))
            EXPECT_TRUE(std::isnan(deviation.GetMean()));
        else
            EXPECT_DOUBLE_EQ(deviation.GetMean(), c.mean);
        if (std::isnan(c.deviation))
            EXPECT_TRUE(std::isnan(deviation.GetDeviation()));
        else
            EXPECT_DOUBLE_EQ(deviation.GetDeviation(), c.deviation);
        // After the rows with NaN this also shows that the NaN does not outlive the clearing.
        deviation.Clear();
        EXPECT_EQ(deviation.GetCount(), 0u);
        EXPECT_EQ(deviation.GetDeviation(), 0.0);
    }
}

} // namespace
