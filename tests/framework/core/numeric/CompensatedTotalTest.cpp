// The four-way compensated total against one compensated sum and against the exact sums of series
// whose plain sum loses digits.
#include "framework/core/numeric/CompensatedSum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The reference result: all values added in order to a single compensated sum.
double OneSum(const std::vector<double>& values)
{
    CompensatedSum sum;
    for (double v : values)
        sum.Add(v);
    return sum.Get();
}

// CompensatedTotal takes a count and a function that gives the value at an index, so the vector is
// read through a lambda.
double Total(const std::vector<double>& values)
{
    return CompensatedTotal(values.size(), [&values](size_t k) { return values[k]; });
}

} // namespace

TEST(CompensatedTotalTest, SeriesThatLoseDigitsSumExactly)
{
    // Values 10⁶ + m/2²⁰: exact doubles whose sum an integer of units holds exactly.
    std::vector<double> offset;
    __int128 units = 0;
    uint64_t state = 99;
    for (int k = 0; k < 20003; ++k) {
        // Unsigned arithmetic wraps by definition, and the fixed start gives the same series on
        // each run.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 20 bits, so a value lies from 10⁶ up to just below 10⁶ + 1.
        const int64_t u = 1000000LL * 1048576LL + int64_t(state >> 44);
        units += u;
        offset.push_back(double(u) / 1048576.0);
    }
    // The sum of about 2.1e16 units exceeds 2⁵³, so it is rounded once; dividing by a power of two
    // adds no error.
    const double exact = double(static_cast<long double>(units) / 1048576.0L);
    // In the first case the large terms cancel and leave 1 + 1 + 0.001. The offset series has
    // 20003 terms, three more than a multiple of four.
    const struct
    {
        const char* what;
        std::vector<double> values;
        double sum;
    } cases[] = {
        { "large terms that cancel around small ones", { 1e16, 1.0, -1e16, 1.0, 1e-3, 1e16, -1e16 }, 2.001 },
        { "one term", { 0.1 }, 0.1 },
        { "none", {}, 0.0 },
        { "a tenth ten thousand times", std::vector<double>(10000, 0.1), 1000.0 },
        { "an offset series, not a multiple of four long", offset, exact },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Total(c.values), OneSum(c.values));
        // Allows one step to the next double above the exact sum.
        EXPECT_LE(std::fabs(Total(c.values) - c.sum), std::fabs(std::nextafter(c.sum, HUGE_VAL) - c.sum));
    }
}

TEST(CompensatedTotalTest, InfinitiesAndNaNsTellAsInOneSum)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const std::vector<double>& values :
        { std::vector<double> { 1.0, inf, 2.0, 3.0, 4.0, 5.0 },
            std::vector<double> { 1.0, 2.0, 3.0, 4.0, -inf }, std::vector<double> { inf, -inf, 1.0, 2.0 } }) {
        const double one = OneSum(values);
        const double total = Total(values);
        // NaN is unequal to itself, so it needs its own test.
        EXPECT_TRUE(std::isnan(one) ? std::isnan(total) : total == one) << total << " against " << one;
    }
}
