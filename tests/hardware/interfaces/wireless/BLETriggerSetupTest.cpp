/*
 * Pins the number handling behind a wireless trigger set-up with fixed inputs and no device. The
 * first test runs a table of periods through the conversion to microseconds, the second takes
 * sample counts, the capture window and the raw trigger level to the edges of their ranges. The
 * functions return a bool or write through pointers and share no state, so the checks do not
 * depend on one another.
 */
#include "hardware/interfaces/wireless/BLETriggerSetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BLETriggerSetup, PeriodsAreWholeMicrosecondsInSixtyFourBitsOrRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double seconds;
        bool accepted;
        // Compared for accepted rows only; the 0 in a refused row is a filler.
        qint64 micros;
    } cases[] = {
        { 0.01, true, 10000 },
        { 0.3, true, 300000 },
        { 120.0, true, 120000000 },
        // Beyond the 2147 s that a 32-bit signed product holds.
        { 3600.0, true, 3600000000LL },
        { 4294.967, true, 4294967000LL },
        { 4295.0, false, 0 },
        { 0.0, false, 0 },
        { -0.01, false, 0 },
        { 1e-7, false, 0 },
        { nan, false, 0 },
        { infinity, false, 0 },
    };
    for (const auto& c : cases) {
        qint64 micros = 0;
        EXPECT_EQ(BLETriggerSetup::PeriodMicros(c.seconds, &micros), c.accepted) << c.seconds;
        if (c.accepted)
            EXPECT_EQ(micros, c.micros) << c.seconds;
    }
}

TEST(BLETriggerSetup, CaptureWindowAndLevelStayInTheirFields)
{
    qint64 samples = 0;
    EXPECT_TRUE(BLETriggerSetup::SamplesInTime(0.5, 0.01, &samples));
    EXPECT_EQ(samples, 50);
    // 3600 s at 10 microseconds would be 360000000 samples; the count is capped at 65535 and the
    // call still succeeds.
    EXPECT_TRUE(BLETriggerSetup::SamplesInTime(3600.0, 0.00001, &samples));
    EXPECT_EQ(samples, 0xFFFF);
    EXPECT_FALSE(BLETriggerSetup::SamplesInTime(1.0, 0.0, &samples));
    EXPECT_FALSE(BLETriggerSetup::SamplesInTime(std::nan(""), 0.01, &samples));
    EXPECT_FALSE(BLETriggerSetup::SamplesInTime(-1.0, 0.01, &samples));

    qint64 pre = 5000;
    qint64 post = 100;
    // The pre-trigger part is served first and the post-trigger part gets what is left: 5000 is
    // cut to 4080, leaving 0, and 1000 leaves 4080 - 1000 = 3080.
    BLETriggerSetup::LimitWindow(4080, &pre, &post);
    EXPECT_EQ(pre, 4080);
    EXPECT_EQ(post, 0);
    pre = 1000;
    post = 4000;
    BLETriggerSetup::LimitWindow(4080, &pre, &post);
    EXPECT_EQ(post, 3080);

    int raw = 0;
    // The raw level is level times factor plus offset: -2184.5 * 5 + 32768 = 21845.5, with the
    // fraction dropped. The flag selects a signed field, so 40000 fits in sixteen bits without it
    // and is refused with it.
    EXPECT_TRUE(BLETriggerSetup::RawTriggerLevel(-2184.5, 5.0, 32768.0, false, &raw));
    EXPECT_EQ(raw, 21845);
    EXPECT_TRUE(BLETriggerSetup::RawTriggerLevel(1.0, 40000.0, 0.0, false, &raw));
    EXPECT_FALSE(BLETriggerSetup::RawTriggerLevel(1.0, 40000.0, 0.0, true, &raw));
    EXPECT_FALSE(BLETriggerSetup::RawTriggerLevel(2184.5, 1000.0, 0.0, false, &raw));
    EXPECT_FALSE(BLETriggerSetup::RawTriggerLevel(1.0, -40000.0, 0.0, false, &raw));
    EXPECT_FALSE(BLETriggerSetup::RawTriggerLevel(std::nan(""), 1.0, 0.0, false, &raw));
}

} // namespace
