/*
 * Tests a periodic timer that calls its handlers on a thread of its own. The schedule test moves a
 * test clock by hand and compares exact tick times, while the others cover starting, stopping and
 * destruction across real threads. A listener records each tick and then runs the test's action
 * inside the handler; a gate holds that handler in place while another thread stops or destroys
 * the timer.
 */
#include "video/backends/ZWinMediaTimer.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timing/ZTimeSource.h"
#include "tests/support/timing/TestClock.h"

#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr qint64 NsPerMs = 1000000;

// Records each tick on the timer's thread; the action runs inside the handler.
class TickListener : public ZEventHandlerHost
{
public:
    void Subscribe(ZWinMediaTimer& timer)
    {
        timer.AddHandler(ZTwoArgDelegate(this, &TickListener::OnElapsed));
    }

    void OnElapsed(ZWinMediaTimer& sender, ZWinMediaTimerElapsedEventArgs& arguments)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mTicksMs.push_back(ZTimeSource::NowNs() / NsPerMs);
            mThreads.insert(QThread::currentThread());
            // Once false this stays false, so a single wrong tick still shows at the end. It means
            // something only in tests that set mExpectedSender.
            mSenderMatches = mSenderMatches && &sender == mExpectedSender
                && arguments.GetTimerId() == sender.GetTimerId();
        }
        // Runs after the lock is released, so Count and Ticks do not block while the action sleeps
        // or waits at a gate.
        if (mAction)
            mAction();
    }

    int Count() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return int(mTicksMs.size());
    }
    std::vector<qint64> Ticks() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTicksMs;
    }

    ZWinMediaTimer* mExpectedSender = nullptr;
    // Read on the timer's thread without the lock, so it has to be set before Start.
    std::function<void()> mAction;
    mutable std::mutex mMutex;
    std::vector<qint64> mTicksMs;
    std::set<QThread*> mThreads;
    bool mSenderMatches = true;
};

// A handler that stays inside until the test lets it go.
struct Gate
{
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mEntered = false;
    bool mOpen = false;
    std::atomic<bool> mFinished { false };

    void Pass()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mEntered = true;
        mChanged.notify_all();
        // Waiting releases the mutex, which lets WaitEntered and Open take it. As mOpen is checked
        // under the lock, an Open that comes first is not lost.
        mChanged.wait(lock, [this] { return mOpen; });
        // Set on the way out, so a Stop that returned too early would still find it false.
        mFinished = true;
    }
    bool WaitEntered()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, std::chrono::seconds(10), [this] { return mEntered; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = true;
        mChanged.notify_all();
    }
};

// How long each handler call sleeps, and the clock times in milliseconds at which ticks are
// expected.
struct ScheduleCase
{
    int mHandlerMs;
    std::vector<qint64> mTicksMs;
};

class MediaTimerSchedule : public testing::TestWithParam<ScheduleCase>
{
};

// The clock moves 1 ms at a time, each step once the timer's thread has settled: asleep in the
// handler before its end, or waiting for a tick that is still ahead.
TEST_P(MediaTimerSchedule, TicksFromStartAtThePeriodAndDropThoseAHandlerOverran)
{
    const ScheduleCase& schedule = GetParam();
    TestClock clock;
    ZWinMediaTimer timer;
    timer.SetPeriod(10);
    TickListener listener;
    listener.mExpectedSender = &timer;
    std::atomic<bool> inHandler { false };
    std::atomic<qint64> handlerEndNs { 0 };
    std::atomic<bool> ending { false };
    listener.mAction = [&] {
        if (schedule.mHandlerMs == 0 || ending)
            return;
        // Stored before inHandler is raised, because settled reads it as soon as it sees that
        // flag.
        handlerEndNs = ZTimeSource::NowNs() + schedule.mHandlerMs * NsPerMs;
        inHandler = true;
        ZTimeSource::SleepMs(quint32(schedule.mHandlerMs));
        inHandler = false;
    };
    listener.Subscribe(timer);
    timer.Start();
    // Without this check the clock could move on before the timer's thread had acted on the
    // current time, and the recorded ticks would depend on thread scheduling. Once the clock
    // reaches the handler's end, it stays false until the handler has woken and left.
    auto settled = [&] {
        const qint64 now = clock.NowNs();
        if (inHandler)
            return clock.SleepingThreadCount() == 1 && now < handlerEndNs;
        return timer.NextTickNs() > now;
    };
    for (int step = 0; step < 100; ++step) {
        ASSERT_TRUE(QTest::qWaitFor(settled, 10000)) << "at " << clock.NowMs() << " ms";
        ASSERT_TRUE(clock.AdvanceMs(1));
    }
    ASSERT_TRUE(QTest::qWaitFor(settled, 10000));
    EXPECT_EQ(listener.Ticks(), schedule.mTicksMs);
    // A handler asleep on the clock would hold Stop: let it end first.
    ending = true;
    // Wakes a handler that is still asleep. Later ticks return at once because ending is set.
    ASSERT_TRUE(clock.AdvanceMs(schedule.mHandlerMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inHandler && timer.NextTickNs() > clock.NowNs(); }, 10000));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(listener.mSenderMatches);
}

// The first tick comes at 1 ms and the rest lie 10 ms apart. A handler of 25 ms begun at 1 ends at
// 26, so the ticks due at 11 and 21 are dropped and the next is 31, still in step with the start.
// One of 10 ms ends at 11, just in time for the tick due then.
INSTANTIATE_TEST_SUITE_P(HandlerTimes, MediaTimerSchedule,
    testing::Values(ScheduleCase { 0, { 1, 11, 21, 31, 41, 51, 61, 71, 81, 91 } },
        ScheduleCase { 10, { 1, 11, 21, 31, 41, 51, 61, 71, 81, 91 } },
        ScheduleCase { 25, { 1, 31, 61, 91 } }));

TEST(ZWinMediaTimer, TimersTakeRisingIdsAndDefaultToTenMilliseconds)
{
    ZWinMediaTimer first(7);
    ZWinMediaTimer second;
    EXPECT_EQ(second.GetTimerId(), first.GetTimerId() + 1);
    EXPECT_EQ(first.GetValue(), 7);
    EXPECT_EQ(first.GetPeriod(), ZWinMediaTimer::DefaultPeriodMs);
    EXPECT_EQ(ZWinMediaTimer::DefaultPeriodMs, 10);
}

TEST(ZWinMediaTimer, StopOnATimerNeverStartedDoesNothing)
{
    ZWinMediaTimer timer;
    TickListener listener;
    listener.Subscribe(timer);
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(listener.Count(), 0);
    // A timer that has not run reports 0 as its next tick.
    EXPECT_EQ(timer.NextTickNs(), 0);
}

TEST(ZWinMediaTimer, StartTwiceRunsOneThreadAndStartAfterStopRunsAgain)
{
    ZWinMediaTimer timer;
    timer.SetPeriod(2);
    TickListener listener;
    listener.mExpectedSender = &timer;
    listener.Subscribe(timer);
    timer.Start();
    // The second call must not add a thread; the listener's set of threads shows it by holding one
    // entry.
    timer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Count() >= 5; }, 10000));
    timer.Stop();
    const int afterStop = listener.Count();
    // Read without the listener's lock, which works because Stop has already ended the ticks.
    EXPECT_EQ(listener.mThreads.size(), 1u);
    EXPECT_EQ(listener.mThreads.count(QThread::currentThread()), 0u);
    EXPECT_TRUE(listener.mSenderMatches);
    EXPECT_FALSE(timer.IsRunning());

    timer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Count() >= afterStop + 3; }, 10000));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
}

TEST(ZWinMediaTimer, StopDuringAHandlerReturnsAfterIt)
{
    ZWinMediaTimer timer;
    TickListener listener;
    Gate gate;
    std::atomic<bool> gated { false };
    listener.mAction = [&] {
        // The exchange sends only the first tick to the gate, so later ones cannot get stuck
        // there.
        if (!gated.exchange(true))
            gate.Pass();
    };
    listener.Subscribe(timer);
    timer.Start();
    ASSERT_TRUE(gate.WaitEntered());
    std::atomic<bool> stopping { false };
    bool finishedWhenStopReturned = false;
    std::thread stopper([&] {
        // Raised just before Stop, so the gate stays closed until the stopper is about to call it.
        // Whether Stop is already waiting by then does not matter: it may return only after the
        // handler has finished.
        stopping = true;
        timer.Stop();
        finishedWhenStopReturned = gate.mFinished;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopping.load(); }, 10000));
    gate.Open();
    stopper.join();
    EXPECT_TRUE(finishedWhenStopReturned);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(ZWinMediaTimer, StopFromItsOwnHandlerIsRefusedRatherThanWaitingForItself)
{
    ZWinMediaTimer timer;
    timer.SetPeriod(1);
    TickListener listener;
    std::atomic<bool> stopInside { true };
    listener.mAction = [&] {
        // Waiting here for the timer's thread would be that thread waiting for itself. The call
        // returns instead and the timer keeps ticking, which the three ticks below prove.
        if (stopInside)
            timer.Stop();
    };
    listener.Subscribe(timer);
    timer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Count() >= 3; }, 10000));
    EXPECT_TRUE(timer.IsRunning());
    // Cleared so that the next Stop, from the test's thread, is the one that ends the timer.
    stopInside = false;
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
}

TEST(ZWinMediaTimer, DestroyingARunningTimerWaitsForItsThread)
{
    // The listener, the gate and the counters are declared before the timer, so they outlive it
    // and its handler calls.
    TickListener listener;
    Gate gate;
    std::atomic<bool> gated { false };
    std::atomic<int> inside { 0 };
    listener.mAction = [&] {
        ++inside;
        if (!gated.exchange(true))
            gate.Pass();
        --inside;
    };
    auto timer = std::make_unique<ZWinMediaTimer>();
    timer->SetPeriod(1);
    listener.Subscribe(*timer);
    timer->Start();
    ASSERT_TRUE(gate.WaitEntered());
    // Starts at -1 to tell a value that was never stored from a true count of 0.
    int insideWhenDestroyed = -1;
    // Destruction blocks until the held handler leaves, so it needs its own thread while this one
    // opens the gate.
    std::thread destroyer([&] {
        timer.reset();
        insideWhenDestroyed = inside;
    });
    gate.Open();
    destroyer.join();
    EXPECT_EQ(insideWhenDestroyed, 0);
    EXPECT_TRUE(gate.mFinished);
}

} // namespace
