#include "hardware/transports/onboard/SoundDeliveryTimeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double RateHz = 20000.0;
constexpr qint64 Ms = 1000000;

struct DeliveryCase
{
    const char* mName;
    // Samples per delivery; the delay of each delivery after its newest sample, cycling.
    int mBlock;
    std::vector<qint64> mDelaysMs;
    // How far from the truth a sample may be placed.
    qint64 mToleranceMs;
};

} // namespace

// Deliveries of a server that delays them unevenly after the samples were taken: every sample is placed
// within the least delay of where it was taken, the latency is that of the last delivery, and the
// longest gap between the recent deliveries is how long the input may go without delivering.
TEST(SoundDeliveryTimelineTest, EachSampleIsPlacedWhereItWasTakenWithinTheLeastDelay)
{
    const DeliveryCase cases[] = {
        { "fragments of 20 ms, 5 to 40 ms late", 400, { 12, 40, 5, 25, 33 }, 5 },
        { "blocks of 2 s, 30 to 80 ms late", 40000, { 80, 30, 55 }, 30 },
        { "fragments of 20 ms, always 0 ms late", 400, { 0 }, 0 },
    };
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SoundDeliveryTimeline timeline;
        timeline.Reset(1.0 / RateHz);
        EXPECT_FALSE(timeline.IsKnown());
        EXPECT_EQ(timeline.TakenAtNs(0), -1);
        // The input's first sample was taken 3.5 s into the program's clock.
        const qint64 firstTakenNs = 3500 * Ms;
        qint64 received = 0;
        qint64 lastDelayMs = 0;
        std::vector<qint64> arrivalsNs;
        for (int delivery = 0; delivery < 40; ++delivery) {
            received += c.mBlock;
            lastDelayMs = c.mDelaysMs[size_t(delivery) % c.mDelaysMs.size()];
            const qint64 newestEndsNs = firstTakenNs + qint64(std::llround(double(received) / RateHz * 1e9));
            arrivalsNs.push_back(newestEndsNs + lastDelayMs * Ms);
            timeline.Delivered(arrivalsNs.back(), received);
        }
        ASSERT_TRUE(timeline.IsKnown());
        for (const qint64 sample : { qint64(0), received / 2, received - 1 }) {
            const qint64 truth = firstTakenNs + qint64(std::llround(double(sample) / RateHz * 1e9));
            EXPECT_GE(timeline.TakenAtNs(sample), truth) << sample;
            EXPECT_LE(timeline.TakenAtNs(sample) - truth, c.mToleranceMs * Ms) << sample;
        }
        EXPECT_NEAR(double(timeline.LatencyNs()) / Ms, double(lastDelayMs), double(c.mToleranceMs) + 0.001);
        qint64 longestGapNs = 0;
        for (size_t i = arrivalsNs.size() - SoundDeliveryTimeline::RecentDeliveries + 1;
             i < arrivalsNs.size(); ++i)
            longestGapNs = std::max(longestGapNs, arrivalsNs[i] - arrivalsNs[i - 1]);
        EXPECT_EQ(timeline.LongestGapNs(), longestGapNs);
    }
}

// A sound card whose clock runs 0.1 % slow against the program's: the recent deliveries place the
// newest samples, not the first ones of a lesson's first minute.
TEST(SoundDeliveryTimelineTest, TheNewestSamplesFollowAClockThatDrifts)
{
    SoundDeliveryTimeline timeline;
    timeline.Reset(1.0 / RateHz);
    qint64 received = 0;
    double takenEndsS = 0.0;
    for (int delivery = 0; delivery < 30000; ++delivery) {
        received += 400;
        takenEndsS += 400 / RateHz * 1.001;
        timeline.Delivered(qint64(std::llround((takenEndsS + 0.010) * 1e9)), received);
    }
    // Within the 10 ms the deliveries come late; placed from the lesson's start, 0.6 s off.
    const double placedS = double(timeline.TakenAtNs(received)) / 1e9;
    EXPECT_GE(placedS, takenEndsS - 0.001);
    EXPECT_LE(placedS, takenEndsS + 0.011);
}
