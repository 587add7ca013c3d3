#include "_OrvikDataCommonLib/CrossPlatform/data/stream/ZNewDataEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/interfaces/universal/UniversalInterfaceFixture.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/RecordingInterface.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <atomic>
#include <limits>
#include <thread>

namespace {

// Counts the blocks a measurement publishes; they come on the idle thread.
class PublishedBlocks : public ZEventHandlerHost
{
public:
    explicit PublishedBlocks(OrvikMeasurement& measurement)
    {
        measurement.NewDataEvent.AddHandler(ZTwoArgDelegate(this, &PublishedBlocks::OnNewData));
    }
    int Count() const { return mCount.load(); }

private:
    void OnNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs&) { mCount.fetch_add(1); }

    std::atomic<int> mCount { 0 };
};

// A universal interface on a manager in thread mode. The idle thread sleeps on the test clock, which
// only this thread moves, one data poll at a time (a second interface counts the polls); a second
// thread plays the user's part, so that the idle thread polls while the run is stopped.
class IdleThreadStop : public UniversalInterface
{
protected:
    static constexpr int BoundMs = 30000;
    static constexpr int StopStepMs = 5;
    static constexpr int StallStepMs = 200;

    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware(false);
        // The interface is connected here, directly: the idle thread's connection polls would find
        // its device on the bus as well.
        mHub->SetLoadMode(true, false);
        mCounter = AddInterface(QStringLiteral("P"), 11);
        mCounter->SetConnected(true);
    }
    void TearDown() override
    {
        EXPECT_TRUE(DestroyHardwareWhileAdvancing()) << "the idle thread did not end";
        mInterface = nullptr;
        UniversalInterface::TearDown();
    }

    // Wakes the idle thread from whatever sleep into the run's first data poll, then lets it poll
    // once per step until done. The first wake waits until the thread sleeps: it may still be in
    // the connection poll after the last run, and an advance made before its sleep begins is lost.
    // A poll may find sampling already off and count nothing (most often once the stop has begun);
    // then the sleeping thread is woken anyway, but only every few milliseconds, so the simulated
    // stream does not race ahead of the stop that waits for it.
    void PollUntil(const std::atomic<bool>& stopping, const std::atomic<bool>& done)
    {
        int polls = mCounter->DataPollCount();
        bool woken = false;
        QElapsedTimer sinceAdvance;
        sinceAdvance.start();
        const auto advance = [&](int milliseconds) {
            polls = mCounter->DataPollCount();
            mClock->AdvanceMs(milliseconds);
            sinceAdvance.restart();
        };
        const bool ended = WaitWithoutEvents(
            [&] {
                if (mClock->SleepingThreadCount() == 1) {
                    if (!woken) {
                        woken = true;
                        advance(OrvikHardware::ConnectionPollMs);
                    } else if (mCounter->DataPollCount() > polls
                        || sinceAdvance.hasExpired(stopping.load() ? StopStepMs : StallStepMs)) {
                        advance(OrvikHardware::DataPollMs);
                    }
                }
                return done.load();
            },
            BoundMs);
        EXPECT_TRUE(ended);
    }
    RecordingInterface* mCounter = nullptr;
};

TEST_F(IdleThreadStop, AStopWhileTheIdleThreadPollsTheStreamEndsTheRun)
{
    Simulate(RQ620Product);
    mSimulated->SetSensor(2, SimulatedSensor { 3006, QByteArray(), QByteArray() });
    Connect();
    Poll(1u << 4);
    OrvikSensor* probe = SensorOn(2);
    ASSERT_NE(probe, nullptr);
    probe->SetSamplePeriod(0.001);
    PublishedBlocks blocks(*probe->FindMeasurementById(1));
    // Once the stream has published enough, a data poll waits after the counting interface (listed
    // first) until the user begins to stop: the universal interface's turn in that poll and the stop
    // run at the same time, unless the stop waits for the poll.
    std::atomic<int> threshold { std::numeric_limits<int>::max() };
    std::atomic<bool> inPoll { false };
    std::atomic<bool> stopping { false };
    mCounter->SetPollAction([&] {
        if (blocks.Count() < threshold.load() || stopping.load())
            return;
        inPoll.store(true);
        WaitWithoutEvents([&] { return stopping.load(); }, BoundMs);
    });

    for (int run = 0; run < 10; ++run) {
        inPoll.store(false);
        stopping.store(false);
        threshold.store(blocks.Count() + 3);
        ASSERT_EQ(mHub->StartSampling(false), 0) << run;
        std::atomic<bool> stopped { false };
        bool published = false;
        std::thread user([&] {
            published = WaitWithoutEvents([&] { return inPoll.load(); }, BoundMs);
            stopping.store(true);
            mHub->StopSampling(false, false);
            stopped.store(true);
        });
        PollUntil(stopping, stopped);
        user.join();
        threshold.store(std::numeric_limits<int>::max());
        EXPECT_TRUE(published) << run;
        EXPECT_FALSE(mHub->IsSampling()) << run;
        EXPECT_FALSE(mInterface->IsSampling()) << run;
        EXPECT_FALSE(mSimulated->IsStreaming()) << run;
    }
}

} // namespace
