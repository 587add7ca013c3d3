/*
 * Checks the exchangeable time source behind TickCount, SleepMs, ZStopwatch and ZTimer. A scope or
 * a TestClock installs a source and gives the real one back when it ends; the armed-timer count
 * decides whether an install is accepted. The remaining tests cover the edges of TestClock: the
 * 32-bit wrap, refused steps, sleeping workers, the guard against a sleep that is never ended, and
 * readers on other threads during advances.
 */
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ITimeSource.h"
#include "framework/core/timing/ZStopwatch.h"
#include "framework/core/timing/ZTimeSource.h"
#include "framework/core/timing/ZTimeSourceScope.h"
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"

#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

namespace {
// A source that stands still and arms nothing.
class StillSource : public ITimeSource
{
public:
    // 42,000,000 ns is the 42 that TickCount and NowMs give below in milliseconds.
    qint64 NowNs() override { return 42000000; }
    void Sleep(quint32) override { }
    void ArmTimer(_TimerQT&, quint64) override { }
    void DisarmTimer(_TimerQT&) override { }
};

qint64 SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

TEST(TimeSource, InstallingWhileATimerIsArmedIsRefusedAndLeavingTheScopeRestoresTheRealSource)
{
    StillSource still;
    ZTimer timer;
    timer.SetInterval(60000);
    timer.Start();
    {
        LogCapture log;
        ZTimeSourceScope scope(still);
        EXPECT_FALSE(scope.IsInstalled());
        EXPECT_TRUE(log.Contains(QStringLiteral("ZTimeSource::Install : 1 timer(s) armed")));
        EXPECT_NE(&ZTimeSource::Current(), &still);
    }
    // The refused scope has ended by now and must not have stopped the timer.
    EXPECT_TRUE(timer.IsActive());
    timer.Stop();
    {
        ZTimeSourceScope scope(still);
        EXPECT_TRUE(scope.IsInstalled());
        EXPECT_EQ(&ZTimeSource::Current(), &still);
        EXPECT_EQ(TickCount(), 42u);
        EXPECT_EQ(ZStopwatch().NowMs(), 42.0);
    }
    EXPECT_NE(&ZTimeSource::Current(), &still);
    // The steady clock is cut to 32 bits like the tick count; one second allows for the time
    // between the two reads.
    EXPECT_LE(std::abs(qint64(TickCount()) - qint64(quint32(SteadyMs()))), 1000);

    // A timer still armed on a test clock that goes away stops; the real source is free again.
    {
        LogCapture log;
        {
            TestClock clock;
            timer.Start();
        }
        EXPECT_TRUE(log.Contains(QStringLiteral("ZTimeSource::Restore : 1 timer(s) still armed")));
    }
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(ZTimeSource::ArmedTimerCount(), 0);
    // The vanished clock already stopped this timer, so another Stop must not lower the armed
    // count; the next Start then gives exactly 1.
    timer.Stop();
    timer.Start();
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(ZTimeSource::ArmedTimerCount(), 1);
    timer.Stop();
    EXPECT_EQ(ZTimeSource::ArmedTimerCount(), 0);
}

TEST(TimeSource, TheTickCountWrapsAfter32BitsOfMilliseconds)
{
    TestClock clock(0x100000000LL - 10);
    const quint32 before = TickCount();
    EXPECT_EQ(before, 0xFFFFFFF6u);
    ASSERT_TRUE(clock.AdvanceMs(20));
    EXPECT_EQ(TickCount(), 10u);
    // Unsigned subtraction wraps too: 10 - 0xFFFFFFF6 is 20 modulo 2^32, so elapsed time stays
    // right across the wrap.
    EXPECT_EQ(TickCount() - before, 20u);
}

TEST(TimeSource, TestClockRefusesStepsBackPastTheRangeOrFromAnotherThread)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    TestClock clock(1000);
    // ms selects AdvanceMs or AdvanceNs. A step of max / 1000000 ms still fits in nanoseconds by
    // itself, but leaves only 775,807 ns below the limit, so adding the clock's 1,000,000,000
    // passes it; one more ms no longer fits at all.
    const struct
    {
        const char* name;
        bool ms;
        qint64 step;
        const char* log;
    } cases[] = {
        { "back by 1 ms", true, -1, "does not go back" },
        { "back by 1 ns", false, -1, "does not go back" },
        { "ms past the range", true, max / 1000000 + 1, "outside the clock's range" },
        { "ns past the range", false, max - 1000000000 + 1, "passes the 64-bit range" },
        { "the largest ms from 1 s", true, max / 1000000, "passes the 64-bit range" },
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.ms ? clock.AdvanceMs(c.step) : clock.AdvanceNs(c.step)) << c.name;
        EXPECT_TRUE(log.Contains(QLatin1String(c.log))) << c.name;
        EXPECT_EQ(clock.NowNs(), 1000000000) << c.name;
    }
    // Starts true, so only the other thread's refused call can make it false; the join puts that
    // write before the read.
    bool advanced = true;
    {
        LogCapture log;
        std::thread other([&] { advanced = clock.AdvanceMs(1); });
        other.join();
        EXPECT_TRUE(log.Contains(QStringLiteral("only the thread that made the clock advances it")));
    }
    EXPECT_FALSE(advanced);
    EXPECT_TRUE(clock.AdvanceNs(max - 1000000000));
    EXPECT_EQ(clock.NowNs(), max);
}

TEST(TimeSource, AWorkersSleepReturnsOnlyOnceTheTestHasAdvancedItsLength)
{
    TestClock clock(1000);
    std::atomic<bool> returned { false };
    std::atomic<quint32> wokeAt { 0 };
    std::thread worker([&] {
        SleepMs(100);
        wokeAt = TickCount();
        returned = true;
    });
    // Without this wait the advance could come before the sleep begins, and the worker would wake
    // later than 1000 + 100 = 1100.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.SleepingThreadCount() == 1; }, 10000));
    ASSERT_TRUE(clock.AdvanceMs(99));
    EXPECT_EQ(clock.SleepingThreadCount(), 1);
    EXPECT_FALSE(returned);
    ASSERT_TRUE(clock.AdvanceMs(1));
    worker.join();
    EXPECT_EQ(wokeAt.load(), 1100u);

    // On the advancing thread the sleep is the advance.
    SleepMs(250);
    EXPECT_EQ(TickCount(), 1350u);
}

TEST(TimeSource, ASleepTheTestNeverAdvancesFailsTheTestInsteadOfHanging)
{
    TestClock clock;
    clock.SetSleepGuardMs(50);
    // The failure is raised on the worker, which the form without ON_ALL_THREADS would not catch;
    // the join keeps it inside the statement.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        {
            std::thread worker([] { SleepMs(10); });
            worker.join();
        },
        "never advanced the clock to 10 ms");
}

TEST(TimeSource, TheTickCountReadOnFourThreadsDuringAdvancesNeverGoesBack)
{
    TestClock clock(7);
    std::atomic<bool> stop { false };
    std::atomic<int> reading { 0 };
    std::atomic<int> backwards { 0 };
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            ZStopwatch watch;
            quint32 lastTick = TickCount();
            double lastMs = watch.NowMs();
            // Counted once the first values are read, so no advance starts before every reader has
            // something to compare with.
            ++reading;
            while (!stop) {
                const quint32 tick = TickCount();
                const double ms = watch.NowMs();
                if (tick < lastTick || ms < lastMs)
                    ++backwards;
                lastTick = tick;
                lastMs = ms;
            }
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reading == 4; }, 10000));
    // Steps grow from 1 to 20,000 ns, about 200 ms in all, so many advances leave the tick
    // unchanged. The tick stays far from its 32-bit wrap, which the plain < above needs.
    for (int i = 0; i < 20000; ++i)
        clock.AdvanceNs(1 + i % 1500000);
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(backwards.load(), 0);
}
