/*
 * Checks the conversion between times in seconds and int steps, and the choice of steps per second
 * for a span. The tables pair inputs with exact expected results, including non-finite times and
 * values at the int limits. The span tests feed the chosen scale into both conversions, so a scale
 * that made a bound clamp would fail the round trip.
 */
#include "CrossPlatform/controlbar/TimelineScale.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double Day = 86400.0;
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();
const double NaN = std::nan("");
const double Inf = std::numeric_limits<double>::infinity();

TEST(TimelineScaleTest, SecondsBecomeStepsRoundedHalfAwayFromZero)
{
    const double scale = TimelineScale::DefaultStepsPerSecond;
    // Negative ties tell the rounding apart: -0.0015 s is -1.5 steps and must give -2, where
    // rounding half up would give -1. Out-of-range times clamp, and NaN gives 0.
    const struct
    {
        double mSeconds;
        int mSteps;
    } cases[] = {
        { 0.0, 0 },
        { 12.3456, 12346 },
        { -0.0015, -2 },
        { 0.0015, 2 },
        { -0.0014, -1 },
        { 0.0004, 0 },
        { 2147483.647, IntMax },
        { 2147483.6474, IntMax },
        { 1e12, IntMax },
        { -1e12, IntMin },
        { Inf, IntMax },
        { -Inf, IntMin },
        { NaN, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimelineScale::ToSteps(c.mSeconds, scale), c.mSteps) << c.mSeconds;
    EXPECT_DOUBLE_EQ(TimelineScale::ToSeconds(12346, scale), 12.346);
    EXPECT_DOUBLE_EQ(TimelineScale::ToSeconds(-2, scale), -0.002);
}

// Spans that fit keep millisecond steps; longer ones get a coarser scale at which both bounds fit
// and every time maps back within one step.
TEST(TimelineScaleTest, TheScaleKeepsEveryBoundOfTheSpanInsideTheIntRange)
{
    // The scale drops by powers of ten only as far as needed: 40 days is 3,456,000,000 steps at
    // 1000 per second, above the int maximum, but 345,600,000 at 100.
    const struct
    {
        const char* mName;
        double mFirst;
        double mLast;
        double mStepsPerSecond;
    } cases[] = {
        { "12.3456 s", 0.0, 12.3456, 1000.0 },
        { "empty span", 5.0, 5.0, 1000.0 },
        { "reversed span", 10.0, -3.0, 1000.0 },
        { "negative times", -20.0, -10.0, 1000.0 },
        { "not a number", NaN, NaN, 1000.0 },
        { "infinite end", 0.0, Inf, 1000.0 },
        { "just fits", 0.0, 2147483.647, 1000.0 },
        { "one millisecond more", 0.0, 2147483.648, 100.0 },
        { "40 days", 0.0, 40 * Day, 100.0 },
        { "40 days before 0", -40 * Day, 0.0, 100.0 },
        { "1e12 ms", 0.0, 1e9, 1.0 },
        { "1e15 s", -1e15, 1e15, 1e-6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const double scale = TimelineScale::StepsPerSecondFor(c.mFirst, c.mLast);
        EXPECT_DOUBLE_EQ(scale, c.mStepsPerSecond);
        for (double time : { c.mFirst, c.mLast, (c.mFirst + c.mLast) / 3.0 }) {
            // NaN and infinity have no finite step to map back from.
            if (!std::isfinite(time))
                continue;
            // A clamped step would land far from the time.
            const int steps = TimelineScale::ToSteps(time, scale);
            EXPECT_LE(std::fabs(TimelineScale::ToSeconds(steps, scale) - time), 1.0 / scale) << time;
        }
    }
}

TEST(TimelineScaleTest, AFortyDayPositionMapsBackWithinOneStep)
{
    const double end = 40 * Day;
    const double scale = TimelineScale::StepsPerSecondFor(0.0, end);
    const int maximum = TimelineScale::ToSteps(end, scale);
    EXPECT_EQ(maximum, 345600000);
    // At 100 steps per second this is 146880012.3456 steps, rounded to 146880012, which maps back
    // about 0.0035 s short, within the 0.01 s step.
    const double position = 17 * Day + 0.123456;
    const int steps = TimelineScale::ToSteps(position, scale);
    EXPECT_LE(std::fabs(TimelineScale::ToSeconds(steps, scale) - position), 1.0 / scale);
    EXPECT_LE(steps, maximum);
}

} // namespace
