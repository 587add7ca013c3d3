/*
 * Runs tables of operands through the tolerance comparisons, the whole-number test, the value
 * classification and the decimal-place count. The tables concentrate on limits: differences equal
 * to the tolerance, NaN, infinities, DBL_MAX and numbers beyond the integer ranges. Related
 * functions are checked against one expected value, so they must agree with each other.
 */
#include "framework/core/numeric/NumericTolerance.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

const double Nan = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
// The distance from 1.0 to the next larger double.
const double Epsilon = 2.220446049250313e-16;

TEST(NumericTolerance, ComparesWithAStrictTolerance)
{
    struct Case
    {
        double a;
        double b;
        double tolerance;
        // -1 when a is below b, 0 when they are within the tolerance and 1 when a is above. A NaN
        // on either side gives 1, so swapping the operands does not flip the sign there.
        int expected;
    };
    const Case cases[] = {
        { 1.0, 1.0 + 1e-10, 1e-9, 0 },
        { 1.0, 1.1, 1e-9, -1 },
        { 1.1, 1.0, 1e-9, 1 },
        { 0.0, 0.5, 0.5, -1 }, // a difference equal to the tolerance is outside it
        { Nan, 1.0, 1e-9, 1 },
        { 1.0, Nan, 1e-9, 1 },
        { -Inf, Inf, 1e-9, -1 },
        { 1e300, -1e300, 1e-9, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.tolerance);
        EXPECT_EQ(CompareWithTolerance(c.a, c.b, c.tolerance), c.expected);
        EXPECT_EQ(EqualWithTolerance(c.a, c.b, c.tolerance), c.expected == 0);
    }
    EXPECT_TRUE(IsNearZero(-1e-10, 1e-9));
    // The bound is strict here as well: a value equal to the tolerance is not near zero.
    EXPECT_FALSE(IsNearZero(1e-9, 1e-9));
    EXPECT_FALSE(IsNearZero(Nan, 1e-9));
}

// Relative to the larger magnitude; equal values are equal at any size, infinities of one sign included.
TEST(NumericTolerance, ComparesRelativeToTheOperandsMagnitude)
{
    struct Case
    {
        double a;
        double b;
        bool equal;
    };
    // 1e12 and 1e12 + 1 differ by 1, where 1e-9 of the larger allows 1000. 1e-12 and 1.1e-12
    // differ by 1e-13, where only about 1.1e-21 is allowed. Against infinity the allowance would
    // itself be infinite, so DBL_MAX must be kept apart from it explicitly.
    const Case cases[] = {
        { 1e12, 1e12 + 1, true },
        { 1e-12, 1.1e-12, false },
        { 0.0, -0.0, true },
        { 0.0, 1e-300, false },
        { Inf, Inf, true },
        { -Inf, -Inf, true },
        { Inf, -Inf, false },
        { Inf, DBL_MAX, false },
        { DBL_MAX, DBL_MAX, true },
        { Nan, Nan, false },
        { Nan, Inf, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(EqualWithRelativeTolerance(c.a, c.b, 1e-9), c.equal);
        // Swapped operands must give the same answer, since the larger magnitude sets the scale
        // whichever side it is on.
        EXPECT_EQ(EqualWithRelativeTolerance(c.b, c.a, 1e-9), c.equal);
    }
}

TEST(NumericTolerance, TellsWholeNumbersAlsoBeyondTheIntegerRange)
{
    struct Case
    {
        double value;
        double tolerance;
        bool expected;
    };
    // 2.0000000000000004 is the next double after 2, about 4.4e-16 away and so outside Epsilon.
    // -2.9999 is 1e-4 from -3 and inside 1e-3. The large values would go wrong if they were
    // converted to an integer type on the way.
    const Case cases[] = {
        { 3.0, Epsilon, true },
        { 2.0000000000000004, Epsilon, false },
        { -2.9999, 1e-3, true },
        { 2.5, 0.1, false },
        { 1e20, Epsilon, true }, // beyond 32 and 64 bits
        { -3e12 + 0.5, 0.1, false }, // beyond 32 bits
        { Nan, 1.0, false },
        { Inf, 1.0, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNearWholeNumber(c.value, c.tolerance), c.expected) << c.value;
}

TEST(NumericTolerance, ClassifiesValues)
{
    struct Case
    {
        double value;
        bool notFinite;
        bool nan;
        bool valid;
    };
    // DBL_MAX is finite yet not valid, while 1e308 just below it is. NaN counts as not finite as
    // well as NaN.
    const Case cases[] = {
        { 1.0, false, false, true },
        { 1e308, false, false, true },
        { DBL_MAX, false, false, false },
        { -DBL_MAX, false, false, false },
        { Inf, true, false, false },
        { -Inf, true, false, false },
        { Nan, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsNotFinite(c.value), c.notFinite);
        EXPECT_EQ(IsNaN(c.value), c.nan);
        EXPECT_EQ(IsValidNumber(c.value), c.valid);
    }
    EXPECT_TRUE(DoublesEqual(0.0, -0.0));
    EXPECT_FALSE(DoublesEqual(Nan, Nan));
    EXPECT_TRUE(DoublesDiffer(Nan, Nan));
    EXPECT_FALSE(DoublesDiffer(2.5, 2.5));
}

TEST(NumericTolerance, CountsDecimalPlaces)
{
    struct Case
    {
        double value;
        int expected;
    };
    // About 15 significant digits are counted: 99999999999999.5 has 14 before the point and one
    // place after it. 1e15 + 0.5 gives 0 although a double holds the half exactly, because the
    // digits before the point use up the count. Values that are not finite give 0.
    const Case cases[] = {
        { 3.0, 0 },
        { 1.25, 2 },
        { 0.1, 1 },
        { 0.000001, 6 },
        { 1.0 / 3.0, 15 },
        { -1.25, 2 },
        { 123456.789, 3 },
        { 99999999999999.5, 1 },
        { 1e15, 0 },
        { 1e15 + 0.5, 0 },
        { 1e300, 0 },
        { 1e19, 0 },
        { 0.0, 0 },
        { Nan, 0 },
        { Inf, 0 },
        { -Inf, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountDecimalPlaces(c.value), c.expected) << c.value;
}

} // namespace
