/*
 * Checks that multiples of an interval come out as the double nearest to the exact decimal value,
 * without the noise of a plain floating-point product. The expected values are built by a second
 * route, from integer arithmetic and decimal text, so they don't share the rounding of the code
 * under test. Intervals that are no short decimal are compared with a division or a product
 * instead.
 */
#include "framework/core/numeric/ZGridSteps.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string Shortest(double value)
{
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The double nearest to index × digits / 10^places, read from its exact decimal text.
double NearestToDecimal(long long index, long long digits, int places)
{
    // The product stays an exact integer until the text is parsed, so rounding happens once. Index
    // 3 with digits 5 and 5 places gives "15", padded to "000015", then "0.00015".
    std::string text = std::to_string(index * digits);
    while (int(text.size()) <= places)
        text.insert(0, "0");
    text.insert(text.size() - size_t(places), ".");
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(ZGridSteps, GridPointsAreTheDoublesNearestToTheExactDecimals)
{
    const struct
    {
        const char* mWhat;
        double mInterval;
        long long mDigits;
        int mPlaces;
    } cases[] = {
        { "20 kHz", 5e-5, 5, 5 },
        { "20 Hz", 0.05, 5, 2 },
        { "a tenth", 0.1, 1, 1 },
        { "0.3 s", 0.3, 3, 1 },
        { "2.5 s", 2.5, 25, 1 },
        { "a millisecond", 0.001, 1, 3 },
    };
    for (const auto& c : cases) {
        const ZGridSteps steps(c.mInterval);
        // The largest index times the most digits, 4294967295 × 25, still fits a long long.
        for (long long index : { 0LL, 1LL, 3LL, 6LL, 7LL, 999LL, 36235741LL, 4294967295LL }) {
            EXPECT_EQ(steps.At(index), NearestToDecimal(index, c.mDigits, c.mPlaces))
                << c.mWhat << " at " << index;
        }
        EXPECT_EQ(steps.At(-3), -NearestToDecimal(3, c.mDigits, c.mPlaces)) << c.mWhat;
    }
    // The texts that a plain product gives with binary noise.
    EXPECT_EQ(Shortest(ZGridSteps(5e-5).At(36235741)), "1811.78705");
    EXPECT_EQ(Shortest(ZGridSteps(5e-5).At(3)), "0.00015");
    EXPECT_EQ(Shortest(ZGridSteps(0.05).At(6)), "0.3");
}

TEST(ZGridSteps, OneOverAWholeRateIsDividedByTheRateAndAnyOtherIntervalMultiplied)
{
    // 1/11025 is no short decimal: its points are index / 11025, correctly rounded.
    const ZGridSteps sound(1.0 / 11025);
    for (long long index : { 1LL, 3LL, 11025LL, 19845000LL })
        EXPECT_EQ(sound.At(index), double(index) / 11025.0) << index;
    EXPECT_EQ(sound.At(11025), 1.0);
    const double pi = std::acos(-1.0);
    EXPECT_EQ(ZGridSteps(pi).At(7), 7 * pi);
    // NaN is unequal to itself, so it is checked through isnan and left out of the comparison by
    // value.
    for (double odd : { 0.0, -0.5, std::nan(""), HUGE_VAL }) {
        const ZGridSteps steps(odd);
        EXPECT_EQ(std::isnan(steps.At(2)), std::isnan(2 * odd)) << odd;
        if (!std::isnan(odd))
            EXPECT_EQ(steps.At(2), 2 * odd) << odd;
    }
}

} // namespace
