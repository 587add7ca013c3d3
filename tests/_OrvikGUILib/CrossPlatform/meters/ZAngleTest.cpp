/*
 * The tests pin down how an angle in degrees is folded into a full circle, and when it is not. A
 * wrap flag, set at construction, decides whether numbers assigned or computed later are folded.
 * Arithmetic, the helpers, quadrants, sines and the mirroring of alignments are each checked with
 * fixed numbers.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZAngle.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ZAngleTest, FoldingKeepsTheFullCircleAndTheSignOfTheResult)
{
    struct Case
    {
        double mDegrees;
        double mFolded;
    };
    // Values from -360 to 360 stay as they are, ends included. Beyond that the remainder keeps the
    // sign: 370 gives 10, -370 gives -10, but 720 gives 0 and not 360.
    const Case cases[] = { { 370, 10 }, { -370, -10 }, { 360, 360 }, { -360, -360 }, { 720, 0 },
        { 725.5, 5.5 }, { -45, -45 }, { 0, 0 }, { 359.5, 359.5 } };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ZAngle(c.mDegrees, true).Degrees(), c.mFolded) << c.mDegrees;
        EXPECT_DOUBLE_EQ(ZAngle(c.mDegrees, false).Degrees(), c.mDegrees) << c.mDegrees;
    }
    EXPECT_EQ(ZAngle(370, true).Degrees(), 10);
    EXPECT_EQ(ZAngle(-730, true).Degrees(), -10);
    EXPECT_EQ(ZAngle(360, true).Degrees(), 360);
}

TEST(ZAngleTest, AssigningAnAngleCopiesTheDegreesButNeverTheWrapFlag)
{
    ZAngle unwrapped(0.0, false);
    unwrapped = ZAngle(370.0, false);
    EXPECT_FALSE(unwrapped.IsWrapped());
    EXPECT_EQ(unwrapped.Degrees(), 370.0);

    ZAngle wrapped(0.0, true);
    // A wrapped angle can therefore hold more than a full circle after such an assignment.
    wrapped = ZAngle(370.0, false);
    EXPECT_TRUE(wrapped.IsWrapped());
    EXPECT_EQ(wrapped.Degrees(), 370.0) << "an angle is copied, not folded";
    wrapped = 370.0;
    EXPECT_EQ(wrapped.Degrees(), 10.0) << "a number is folded by the target's flag";
}

TEST(ZAngleTest, ArithmeticFoldsTheRawResultByTheTargetsFlag)
{
    ZAngle a(350.0, true);
    a += 20;
    EXPECT_DOUBLE_EQ(a.Degrees(), 10.0);
    // The operand's own flag plays no part: 10 - 30 gives -20.
    a -= ZAngle(30.0, false);
    EXPECT_DOUBLE_EQ(a.Degrees(), -20.0);
    // -20 times 19 is -380, which folds back to -20.
    a *= 19.0;
    EXPECT_DOUBLE_EQ(a.Degrees(), -20.0);
    a /= 2;
    EXPECT_DOUBLE_EQ(a.Degrees(), -10.0);
    a /= 0.0;
    EXPECT_DOUBLE_EQ(a.Degrees(), -10.0) << "a division by zero leaves the angle";

    ZAngle free(350.0, false);
    free += 20.0;
    EXPECT_DOUBLE_EQ(free.Degrees(), 370.0);
}

TEST(ZAngleTest, HelpersFoldIntoTheirRanges)
{
    EXPECT_DOUBLE_EQ(ZAngle(-90.0, false).Positive().Degrees(), 270.0);
    EXPECT_TRUE(ZAngle(-90.0, false).Positive().IsWrapped());
    EXPECT_DOUBLE_EQ(ZAngle(400.0, false).Wrapped().Degrees(), 40.0);
    EXPECT_DOUBLE_EQ((-ZAngle(30.0, false)).Degrees(), -30.0);
    // The negated angle is folded although its source was not: -390 becomes -30.
    EXPECT_DOUBLE_EQ((-ZAngle(390.0, false)).Degrees(), -30.0);
    const ZAngle tiny = -ZAngle(1e-8, false);
    EXPECT_EQ(tiny.Degrees(), 0.0);
    // Needed besides the comparison above, because -0.0 equals 0.0.
    EXPECT_FALSE(std::signbit(tiny.Degrees())) << "no negative zero";

    struct Case
    {
        double mDegrees;
        int mQuadrant;
    };
    // A border belongs to the quadrant it opens, so 90 is in the second. Negative angles count
    // from the full circle, -90 as 270, and a NaN falls into the first.
    const Case quadrants[] = { { 0, 1 }, { 89.9, 1 }, { 90, 2 }, { 180, 3 }, { 270, 4 }, { 359, 4 },
        { 360, 1 }, { -90, 4 }, { -360, 1 }, { std::nan(""), 1 } };
    for (const Case& c : quadrants)
        EXPECT_EQ(ZAngle(c.mDegrees, false).Quadrant(), c.mQuadrant) << c.mDegrees;

    // Negative results are moved up by a turn, -370 to 350, while 360 itself stays 360.
    EXPECT_EQ(NormalizeDegrees(-30), 330);
    EXPECT_FLOAT_EQ(NormalizeDegrees(-370.0f), 350.0f);
    EXPECT_DOUBLE_EQ(NormalizeDegrees(725.0), 5.0);
    EXPECT_DOUBLE_EQ(NormalizeDegrees(360.0), 360.0);
}

TEST(ZAngleTest, TheFastSineAndCosineFollowTheExactOnes)
{
    for (double degrees : { 0.0, 30.0, 90.0, 135.0, 225.0, 300.0 }) {
        const ZAngle angle(degrees, true);
        EXPECT_NEAR(angle.Cos(), std::cos(angle.Radians()), 1e-4) << degrees;
        EXPECT_NEAR(angle.Sin(), std::sin(angle.Radians()), 1e-4) << degrees;
    }
    EXPECT_NEAR(ZAngle(45.0, true).Tan(), 1.0, 1e-12);
}

TEST(ZAngleTest, MirroringAnAlignmentMovesItToTheRight)
{
    EXPECT_EQ(MirrorAlignment(Qt::AlignLeft | Qt::AlignVCenter), Qt::AlignRight | Qt::AlignVCenter);
    // A centred alignment keeps its flag and gains the right one; an empty alignment stays empty.
    EXPECT_EQ(MirrorAlignment(Qt::AlignHCenter), Qt::AlignHCenter | Qt::AlignRight);
    EXPECT_EQ(MirrorAlignment(Qt::Alignment()), Qt::Alignment());
}
