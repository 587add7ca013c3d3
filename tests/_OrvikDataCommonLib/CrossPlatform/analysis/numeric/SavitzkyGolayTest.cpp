/*
 * Checks the smoothing weights by themselves and then the filter that applies them to a series.
 * The weights come in a one-based array in wrap-around order, which the tests unfold by hand. With
 * the filter a width is set first, GetEdgeCounts then says how many neighbours to take on each
 * side of an index, and SmoothAt is given those counts. Quartic data serves as the reference
 * because a fit of degree four has to give it back unchanged.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayFilter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

double Quartic(double x)
{
    return 0.5 + 2.0 * x - 0.3 * x * x + 0.01 * x * x * x - 0.0004 * x * x * x * x;
}

std::vector<double> QuarticSeries(int size)
{
    std::vector<double> series(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        series[static_cast<std::size_t>(i)] = Quartic(i);
    return series;
}

} // namespace

TEST(SavitzkyGolayWeightsTest, SevenPointQuarticWeightsAreTheTabledOnesInWrapAroundOrder)
{
    // Eight slots for seven weights: slot 0 is not part of the result and is not compared.
    double weights[8] = {};
    // The arguments after the array are the slots, the points to the left and right, the order of
    // the derivative and the degree of the polynomial.
    EXPECT_EQ(ComputeSavitzkyGolayWeights(weights, 7, 3, 3, 0, 4), 0);
    // (5, -30, 75, 131, 75, -30, 5) / 231: centre first, the left side near to far, the right side from
    // the end backwards.
    const double expected[8] = { 0, 131, 75, -30, 5, 5, -30, 75 };
    for (int k = 1; k <= 7; ++k)
        EXPECT_NEAR(weights[k] * 231.0, expected[k], 1e-9) << k;
}

TEST(SavitzkyGolayWeightsTest, LopsidedAndDerivativeWeightsFitTheirPolynomialExactly)
{
    // Two left, four right: the quartic fit through seven points of a quartic is the quartic itself.
    double weights[8] = {};
    ASSERT_EQ(ComputeSavitzkyGolayWeights(weights, 7, 2, 4, 0, 4), 0);
    double value = weights[1] * Quartic(10);
    for (int j = 1; j <= 2; ++j)
        value += weights[1 + j] * Quartic(10 - j);
    // The right neighbour at distance j sits in slot 8 - j: distance 1 in slot 7, distance 4 in
    // slot 4, next to the left side's slots 2 and 3.
    for (int j = 1; j <= 4; ++j)
        value += weights[7 + 1 - j] * Quartic(10 + j);
    EXPECT_NEAR(value, Quartic(10), 1e-9);

    // The first derivative of 3k + 1 over five points is 3.
    double slope[6] = {};
    ASSERT_EQ(ComputeSavitzkyGolayWeights(slope, 5, 2, 2, 1, 2), 0);
    // The centre is k = 0, where 3k + 1 is 1; the neighbours at distance k are 1 - 3k on the left
    // and 1 + 3k on the right.
    double derivative = slope[1] * 1.0;
    for (int k = 1; k <= 2; ++k)
        derivative += slope[1 + k] * (1.0 - 3.0 * k) + slope[5 + 1 - k] * (1.0 + 3.0 * k);
    EXPECT_NEAR(derivative, 3.0, 1e-9);
}

TEST(SavitzkyGolayWeightsTest, TooFewSlotsChangeNothingAndASingularSystemIsLogged)
{
    double weights[4] = { 9, 9, 9, 9 };
    // Two left, the centre and two right need five slots, and only three are offered.
    EXPECT_EQ(ComputeSavitzkyGolayWeights(weights, 3, 2, 2, 0, 4), 5);
    for (double weight : weights)
        EXPECT_EQ(weight, 9.0);

    // Has to exist before the call whose message it is to catch.
    LogCapture log;
    double single[2] = {};
    // One point cannot determine the five coefficients of a quartic, hence the singular matrix;
    // the call still returns 0 and a usable weight.
    EXPECT_EQ(ComputeSavitzkyGolayWeights(single, 1, 0, 0, 0, 4), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Singular matrix in routine LUDCMP")));
    EXPECT_DOUBLE_EQ(single[1], 1.0) << "one point smooths to itself";
}

TEST(SavitzkyGolayFilterTest, WidthsBelowFiveAreRefusedAndEvenWidthsTakeOneMorePoint)
{
    SavitzkyGolayFilter filter;
    EXPECT_FALSE(filter.SetWidth(4));
    EXPECT_EQ(filter.GetCentredWeights(), nullptr);
    // Six becomes seven points, three on each side of the centre, while GetWidth goes on returning
    // the six asked for.
    EXPECT_TRUE(filter.SetWidth(6));
    EXPECT_EQ(filter.GetPointCount(), 7u);
    EXPECT_EQ(filter.GetHalfWidth(), 3u);
    EXPECT_FALSE(filter.SetWidth(4));
    EXPECT_EQ(filter.GetWidth(), 6u) << "a refused width keeps the weights";
    EXPECT_FALSE(filter.SetWidth(SavitzkyGolayFilter::MaxWidth + 1));
}

TEST(SavitzkyGolayFilterTest, EdgeCountsSlideTheWindowInwardAtBothEnds)
{
    SavitzkyGolayFilter filter;
    ASSERT_TRUE(filter.SetWidth(7));
    struct Case
    {
        uint32_t index;
        uint32_t left;
        uint32_t right;
    };
    // Left and right add up to 6 in each case. Index 97 of 100 has only 98 and 99 to its right, so
    // the left side takes 4.
    const Case cases[] = { { 0, 0, 6 }, { 2, 2, 4 }, { 50, 3, 3 }, { 97, 4, 2 }, { 99, 6, 0 } };
    for (const Case& c : cases) {
        // No case expects 9, so a count that was not written shows.
        uint32_t left = 9;
        uint32_t right = 9;
        ASSERT_TRUE(filter.GetEdgeCounts(c.index, 100, left, right)) << c.index;
        EXPECT_EQ(left, c.left) << c.index;
        EXPECT_EQ(right, c.right) << c.index;
    }
    uint32_t left = 0;
    uint32_t right = 0;
    EXPECT_FALSE(filter.GetEdgeCounts(0, 6, left, right)) << "shorter than the window";
}

TEST(SavitzkyGolayFilterTest, SmoothingKeepsAQuarticEverywhereAndRefusesShortSeries)
{
    SavitzkyGolayFilter filter;
    ASSERT_TRUE(filter.SetWidth(9));
    const std::vector<double> series = QuarticSeries(40);
    // Runs over the ends too, where the window is lopsided: index 0 takes none on the left and
    // eight on the right.
    for (uint32_t index = 0; index < series.size(); ++index) {
        uint32_t left = 0;
        uint32_t right = 0;
        ASSERT_TRUE(filter.GetEdgeCounts(index, 40, left, right));
        EXPECT_NEAR(filter.SmoothAt(index, left, right, series.data(), 40), series[index], 1e-7) << index;
    }
    const std::vector<double> shortSeries = QuarticSeries(4);
    SavitzkyGolayFilter five;
    ASSERT_TRUE(five.SetWidth(5));
    uint32_t left = 0;
    uint32_t right = 0;
    EXPECT_FALSE(five.GetEdgeCounts(1, 4, left, right));
    // A refused point gives 0.0, which the quartic does not take at either index tried here.
    // Below, 38 + 4 = 42 lies past the last index, 39.
    EXPECT_EQ(five.SmoothAt(1, 2, 2, shortSeries.data(), 4), 0.0);
    EXPECT_EQ(filter.SmoothAt(38, 4, 4, series.data(), 40), 0.0) << "a window past the end reads nothing";
}

TEST(SavitzkyGolayFilterTest, NoiseAroundALineIsReduced)
{
    SavitzkyGolayFilter filter;
    ASSERT_TRUE(filter.SetWidth(11));
    std::vector<double> series(60);
    for (int i = 0; i < 60; ++i)
        series[static_cast<std::size_t>(i)] = i + (i % 2 == 0 ? 1.0 : -1.0);
    // Each raw point lies exactly 1 off the line, so the 40 points add up to 40, and the smoothed
    // ones have to stay below 40 / 3, about 13.3.
    double before = 0.0;
    double after = 0.0;
    // Five points are needed on each side, so from 10 to 49 the window is centred and the ends
    // play no part.
    for (uint32_t index = 10; index < 50; ++index) {
        uint32_t left = 0;
        uint32_t right = 0;
        ASSERT_TRUE(filter.GetEdgeCounts(index, 60, left, right));
        before += std::abs(series[index] - index);
        after += std::abs(filter.SmoothAt(index, left, right, series.data(), 60) - index);
    }
    EXPECT_LT(after, before / 3.0);
}
