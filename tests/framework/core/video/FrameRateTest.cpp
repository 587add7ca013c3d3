/*
 * Pins how a frame rate is repaired, snapped and converted, and how the parameters and file info
 * that carry one start out. A rate goes in through a constructor or a duration factory and comes
 * out through Value or through a conversion to time units, an integer or a ratio. Unusable input
 * yields 30, and results too large for the target type saturate.
 */
#include "framework/core/video/VideoFileInfo.h"
#include "framework/core/video/VideoParameters.h"
#include "framework/core/video/ZFrameRate.h"

#include <gtest/gtest.h>
#include <limits>

using OrvikVideo::ZFrameRate;

TEST(ZFrameRate, RepairsAndSnapsRates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        // An unsigned pair is numerator and denominator: 15/0 counts as 15, while 0/0 falls back
        // to 30. Snapping pulls 23.9805 to 23.98 and 30000/1001 to 29.97, but 24000/1001, about
        // 23.976, stays apart from 23.98.
        ZFrameRate rate;
        double expected;
    } cases[] = {
        { ZFrameRate(0.0), 30.0 },
        { ZFrameRate(-5.0), 30.0 },
        { ZFrameRate(0), 30.0 },
        { ZFrameRate(-1), 30.0 },
        { ZFrameRate(nan), 30.0 },
        { ZFrameRate(inf), 30.0 },
        { ZFrameRate(1e-17), 30.0 },
        { ZFrameRate(25), 25.0 },
        { ZFrameRate(30000u, 1001u), 29.97 },
        { ZFrameRate(60000u, 1001u), 59.94 },
        { ZFrameRate(23.9805), 23.98 },
        { ZFrameRate(24000u, 1001u), 24000.0 / 1001.0 },
        { ZFrameRate(15u, 0u), 15.0 },
        { ZFrameRate(0u, 0u), 30.0 },
        { ZFrameRate(12.5), 12.5 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.rate.Value(), c.expected) << c.expected;
}

TEST(ZFrameRate, ConvertsToMediaUnits)
{
    const ZFrameRate rate(30.0);
    EXPECT_EQ(rate.ToHundredNanoseconds(), 333333);
    EXPECT_EQ(rate.ToMilliseconds(), 33);
    EXPECT_EQ(rate.ToInt(), 30);
    EXPECT_DOUBLE_EQ(rate.ToSecondsPerFrame(), 1.0 / 30.0);
    quint32 numerator = 0, denominator = 0;
    rate.ToRatio(numerator, denominator);
    EXPECT_EQ(numerator, 300000000u);
    EXPECT_EQ(denominator, 10000000u);

    // ToInt rounds instead of cutting off, and a half goes up.
    EXPECT_EQ(ZFrameRate(29.97).ToInt(), 30);
    EXPECT_EQ(ZFrameRate(12.5).ToInt(), 13);
}

TEST(ZFrameRate, DurationsAndExtremesStayInRange)
{
    EXPECT_DOUBLE_EQ(ZFrameRate::FromMilliseconds(40).Value(), 25.0);
    // Going through a duration loses precision: 333333 units give about 30.00003, which is not
    // snapped to 30.
    EXPECT_DOUBLE_EQ(ZFrameRate::FromHundredNanoseconds(333333).Value(), 10000000.0 / 333333.0);
    // A duration of zero or less would divide by zero: it gives the default rate.
    EXPECT_DOUBLE_EQ(ZFrameRate::FromMilliseconds(0).Value(), 30.0);
    EXPECT_DOUBLE_EQ(ZFrameRate::FromHundredNanoseconds(-7).Value(), 30.0);

    // A very slow rate: durations saturate instead of overflowing.
    const ZFrameRate slow(1e-13);
    // 10000000 / 1e-13 is 1e20, beyond qint64, while the 1e16 milliseconds still fit.
    EXPECT_EQ(slow.ToHundredNanoseconds(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(slow.ToMilliseconds(), 10000000000000000);
    EXPECT_EQ(slow.ToInt(), 0);

    const ZFrameRate fast(1e300);
    EXPECT_EQ(fast.ToInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(fast.ToMilliseconds(), 0);

    // A high-speed camera rate keeps its value in the ratio with a smaller denominator.
    quint32 numerator = 0, denominator = 0;
    // 960 * 10000000 does not fit into 32 bits, so the denominator drops to 1000000. For 1e300
    // even a denominator of 1 is not enough and the numerator is clamped.
    ZFrameRate(960.0).ToRatio(numerator, denominator);
    EXPECT_EQ(denominator, 1000000u);
    EXPECT_EQ(numerator, 960000000u);
    fast.ToRatio(numerator, denominator);
    EXPECT_EQ(denominator, 1u);
    EXPECT_EQ(numerator, 4294967295u);
}

TEST(VideoParameters, AddFrameRateKeepsAscendingDistinctRates)
{
    OrvikVideo::VideoParameters parameters;
    EXPECT_DOUBLE_EQ(parameters.mLowestFrameRate.Value(), 30.0);
    EXPECT_DOUBLE_EQ(parameters.mHighestFrameRate.Value(), 30.0);
    // The rates arrive unsorted, and 30.0004 and 25.0009 add no entries beside 30 and 25.
    for (double r : { 15.0, 30.0, 25.0, 30.0004, 5.0, 25.0009, 20.0 })
        parameters.AddFrameRate(ZFrameRate(r));
    EXPECT_EQ(parameters.mFrameRates, (QList<double> { 5, 15, 20, 25, 30 }));
    EXPECT_DOUBLE_EQ(parameters.mLowestFrameRate.Value(), 5.0);
    EXPECT_DOUBLE_EQ(parameters.mHighestFrameRate.Value(), 30.0);
}

TEST(VideoFileInfo, StartsWithNotKnownValues)
{
    const OrvikVideo::VideoFileInfo info;
    EXPECT_EQ(info.mDurationSeconds, 0.0);
    // QSize(0, 0) would count as valid, so an unknown size has to be (-1, -1).
    EXPECT_FALSE(info.mFrameSize.isValid());
    EXPECT_EQ(info.mFrameSize, QSize(-1, -1));
    EXPECT_DOUBLE_EQ(info.mFrameRate.Value(), 30.0);
    EXPECT_EQ(info.mRotationDegrees, 0u);
    EXPECT_TRUE(info.mMediaSubtype.isNull());
}
