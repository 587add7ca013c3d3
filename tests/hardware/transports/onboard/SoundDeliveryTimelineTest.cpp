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

// A server that holds its input's sound back before handing it out, in fragments or in blocks, and
// answers how long it held the sound it had not handed over when asked: the samples are placed where
// they were taken, not where they came, within the least delay the deliveries and answers leave; a
// server that says nothing leaves them where the deliveries put them, its hold later.
TEST(SoundDeliveryTimelineTest, WhereTheServerSaysHowLongItHoldsTheSoundEachSampleIsPlacedByIt)
{
    struct HoldCase
    {
        const char* mName;
        // Samples per delivery, and how long after its newest sample was taken each delivery comes.
        int mBlock;
        qint64 mHoldMs;
        // The server answers the questions; how long after the question each answer comes.
        bool mAnswers;
        qint64 mAnswerAfterMs;
        qint64 mToleranceMs;
    };
    const HoldCase cases[] = {
        { "fragments of 20 ms held back 1.6 s, said", 400, 1600, true, 0, 2 },
        { "fragments of 20 ms held back 1.6 s, said 30 ms after each question", 400, 1600, true, 30, 32 },
        { "blocks of 2 s, said", 40000, 5, true, 1, 7 },
        { "fragments of 20 ms held back 1.6 s, not said", 400, 1600, false, 0, 1602 },
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SoundDeliveryTimeline timeline;
        timeline.Reset(1.0 / RateHz);
        const qint64 firstTakenNs = 7000 * Ms;
        const auto takenNs = [&](qint64 sample) {
            return firstTakenNs + qint64(std::llround(double(sample) / RateHz * 1e9));
        };
        qint64 received = 0;
        for (int delivery = 0; delivery < 60; ++delivery) {
            received += c.mBlock;
            const qint64 arrivedNs = takenNs(received) + c.mHoldMs * Ms;
            timeline.Delivered(arrivedNs, received);
            if (!c.mAnswers)
                continue;
            // Asked at the delivery, with what had come; the server holds what was taken since.
            const qint64 answeredNs = arrivedNs + c.mAnswerAfterMs * Ms;
            const qint64 holdsUntilNs = arrivedNs + c.mAnswerAfterMs * Ms / 2;
            timeline.Told(answeredNs, holdsUntilNs - takenNs(received), received);
        }
        for (const qint64 sample : { qint64(0), received / 3, received }) {
            EXPECT_GE(timeline.TakenAtNs(sample), takenNs(sample))
                << "placed before it was taken: " << sample;
            EXPECT_LE(timeline.TakenAtNs(sample) - takenNs(sample), c.mToleranceMs * Ms) << sample;
        }
        if (c.mAnswers)
            EXPECT_NEAR(double(timeline.LatencyNs()) / Ms, double(c.mHoldMs), double(c.mToleranceMs));
    }
}

// A Stop waits as long as the input states it may still deliver the sound up to a moment: a server of
// 2-s blocks that hands one out 0.3 s later than any of the recent ones, as one under load does, still
// delivers the sound up to any moment within that delay, as a sound card's fragments do within a tenth
// of a second.
TEST(SoundDeliveryTimelineTest, TheSoundUpToAnyMomentComesWithinTheDelayItStates)
{
    struct PaceCase
    {
        const char* mName;
        int mBlock;
        // How late each delivery comes after its newest sample, cycling; the last one's lateness.
        std::vector<qint64> mLateMs;
        qint64 mLastLateMs;
        qint64 mLongestWaitMs;
    };
    const PaceCase cases[] = {
        { "2-s blocks, the last 0.3 s later than the recent ones", 40000, { 10, 30, 20 }, 330, 4000 },
        { "20-ms fragments, the last 40 ms late", 400, { 5, 12, 8 }, 40, 150 },
    };
    constexpr qint64 FragmentMs = 20;
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SoundDeliveryTimeline timeline;
        timeline.Reset(1.0 / RateHz);
        const auto takenNs
            = [](qint64 sample) { return qint64(std::llround(double(sample) / RateHz * 1e9)); };
        qint64 received = 0;
        for (int delivery = 0; delivery < 40; ++delivery) {
            received += c.mBlock;
            timeline.Delivered(
                takenNs(received) + c.mLateMs[size_t(delivery) % c.mLateMs.size()] * Ms, received);
        }
        const qint64 statedNs = timeline.DeliveryDelayNs(FragmentMs * Ms);
        ASSERT_GT(statedNs, 0);
        EXPECT_LE(statedNs, c.mLongestWaitMs * Ms);
        // The worst moment: just after the last delivery's samples, so that the next whole block holds it.
        const qint64 momentNs = takenNs(received) + 1;
        const qint64 comesNs = takenNs(received + c.mBlock) + c.mLastLateMs * Ms;
        EXPECT_LE(comesNs - momentNs, statedNs) << "stated " << statedNs / Ms << " ms";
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
