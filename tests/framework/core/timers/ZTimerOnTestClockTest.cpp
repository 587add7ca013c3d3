/*
 * Pins down when ZTimer expiries fire, and in which order, as a TestClock is moved by hand. The
 * table test builds timers in a TimerBench, whose handler logs each expiry and then runs a
 * scripted action, and compares the joined log with one string. The next test covers 55 minutes
 * twice, in one advance and in 1 ms steps, and wants the same log both times. The last runs timers
 * on a worker thread with its own event loop. The clock is made before the timers are started in
 * each test, because a time source is refused while a timer is armed.
 */
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZStopwatch.h"
#include "tests/support/timing/TestClock.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Timers by name with one log of their expiries, "name@tick".
class TimerBench : public ZEventHandlerHost
{
public:
    // Returns the timer idle, so callers chain Start() or leave it for a handler to start. Mode 0
    // repeats. A name is used once per bench: a second Make with it would destroy the first timer
    // and leave its reference dangling.
    ZTimer& Make(const QString& name, int mode, int intervalMs)
    {
        auto timer = std::make_unique<ZTimer>(mode);
        timer->SetInterval(intervalMs);
        timer->Elapsed.AddHandler(ZTwoArgDelegate(this, &TimerBench::OnElapsed));
        mNames[timer.get()] = name;
        ZTimer& made = *timer;
        mTimers[name] = std::move(timer);
        return made;
    }
    ZTimer& operator[](const QString& name) { return *mTimers.at(name); }

    // Logs before it runs the action, so an action finds its own expiry in mLog, and expiries it
    // causes by sleeping come after it.
    void OnElapsed(ZTimer& timer, ZTimerElapsedEventArgs&)
    {
        const QString name = mNames.at(&timer);
        mLog.append(QStringLiteral("%1@%2").arg(name).arg(TickCount()));
        // find adds no entry for a timer without an action; operator[] would add an empty
        // function, and calling that throws.
        auto action = mActions.find(name);
        if (action != mActions.end())
            action->second(timer);
    }

    std::map<QString, std::function<void(ZTimer&)>> mActions;
    QStringList mLog;

private:
    std::map<ZTimer*, QString> mNames;
    // Declared last and so destroyed first: the timers go while the names, log and actions their
    // handler uses still exist.
    std::map<QString, std::unique_ptr<ZTimer>> mTimers;
};

struct TimerCase
{
    const char* name;
    std::function<void(TestClock&, TimerBench&)> run;
    const char* expected;
};

} // namespace

TEST(ZTimerOnTestClock, FiresInDueOrderAndHandlersMayChangeTimers)
{
    const TimerCase cases[] = {
        { "ties fire in start order, a re-armed timer keeps its place",
            [](TestClock& clock, TimerBench& bench) {
                // b is started before a, so b@10 a@10 follows start order and not name order. c is
                // due at 5, 10, 15 and 20; started last, it comes last at 10 and 20.
                bench.Make("b", 0, 10).Start();
                bench.Make("a", 0, 10).Start();
                bench.Make("c", 0, 5).Start();
                clock.AdvanceMs(20);
            },
            "c@5 b@10 a@10 c@10 c@15 b@20 a@20 c@20" },
        { "a handler stops its own timer",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", 0, 10).Start();
                bench.mActions["a"] = [](ZTimer& timer) { timer.Stop(); };
                clock.AdvanceMs(50);
            },
            "a@10" },
        { "a handler stops another timer due at the same instant",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", 0, 10).Start();
                bench.Make("b", 0, 10).Start();
                // Both are due at 10 and a, started first, runs first. b's expiry is already due
                // by then and must still be dropped.
                bench.mActions["a"] = [&bench](ZTimer&) { bench["b"].Stop(); };
                clock.AdvanceMs(30);
            },
            "a@10 a@20 a@30" },
        { "a handler re-times its timer: the new interval counts from the expiry",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", 0, 10).Start();
                bench.mActions["a"] = [](ZTimer& timer) {
                    // True at the first expiry only, so the interval is set once: 10 + 25 = 35,
                    // then 35 + 25 = 60, which the advance just reaches.
                    if (timer.GetInterval() == 10)
                        timer.SetInterval(25);
                };
                clock.AdvanceMs(60);
            },
            "a@10 a@35 a@60" },
        { "a handler starts a single shot due inside the step: it fires in the same call",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", ZTimer::SingleShot, 10).Start();
                bench.Make("s", ZTimer::SingleShot, 5);
                bench.mActions["a"] = [&bench](ZTimer&) { bench["s"].Start(); };
                clock.AdvanceMs(20);
                bench.mLog.append(QString::number(TickCount()));
            },
            "a@10 s@15 20" },
        { "a single shot restarted by its handler fires once per start",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", ZTimer::SingleShot, 10).Start();
                bench.mActions["a"] = [](ZTimer& timer) { timer.Start(); };
                clock.AdvanceMs(25);
            },
            "a@10 a@20" },
        { "a stopped timer never fires",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", 0, 10).Start();
                bench.Make("b", ZTimer::SingleShot, 10).Start();
                bench["a"].Stop();
                bench["b"].Stop();
                clock.AdvanceMs(100);
            },
            "" },
        { "Restart counts a full interval from test time",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", ZTimer::SingleShot, 10).Start();
                clock.AdvanceMs(7);
                // The due time moves from 10 to 7 + 10 = 17. The clock then stands at 16, where
                // the test writes its own marker, so a@17 must come from the last 1 ms.
                bench["a"].Restart();
                clock.AdvanceMs(9);
                bench.mLog.append(QStringLiteral("16"));
                clock.AdvanceMs(1);
            },
            "16 a@17" },
        { "Restart never starts an idle timer",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", ZTimer::SingleShot, 10).Restart();
                bench.Make("b", 0, 10).Restart();
                clock.AdvanceMs(100);
                bench.mLog.append(QString::number(bench["a"].IsActive() + bench["b"].IsActive()));
            },
            "0" },
        { "a repeating 0 ms timer fires once per advance, by 0 included",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("z", 0, 0).Start();
                // Each call fires z before it moves the clock: at 0 three times, the third call
                // then going on to 5, and at 5 in the fourth, which ends at 10.
                for (int step : { 0, 0, 5, 5 })
                    clock.AdvanceMs(step);
            },
            "z@0 z@0 z@0 z@5" },
        { "a 0 ms single shot restarted by its handler waits for the next advance",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("z", ZTimer::SingleShot, 0).Start();
                bench.mActions["z"] = [](ZTimer& timer) { timer.Start(); };
                // Fires at 0 and is started again by its handler, yet stays quiet for the rest of
                // this call; the advance by 0 then fires it at 3.
                clock.AdvanceMs(3);
                clock.AdvanceMs(0);
            },
            "z@0 z@3" },
        { "a handler that sleeps advances the clock and fires what falls due meanwhile",
            [](TestClock& clock, TimerBench& bench) {
                bench.Make("a", 0, 10).Start();
                bench.Make("b", ZTimer::SingleShot, 12).Start();
                bench.mActions["a"] = [&bench](ZTimer& timer) {
                    // The entry just logged makes the size 1 at a's first expiry. The sleep moves
                    // the clock from 10 to 25 and fires b at 12 on the way; at 25 the log is
                    // longer, so a stops itself.
                    if (bench.mLog.size() == 1)
                        SleepMs(15);
                    else
                        timer.Stop();
                };
                clock.AdvanceMs(20);
            },
            // a's second expiry (due 20) is held up by its own handler until 25.
            "a@10 b@12 a@25" },
    };
    for (const TimerCase& c : cases) {
        // Made before the bench, so the bench and its timers are destroyed while this clock is
        // still installed.
        TestClock clock;
        ASSERT_TRUE(clock.IsInstalled()) << c.name;
        TimerBench bench;
        c.run(clock, bench);
        EXPECT_EQ(bench.mLog.join(QLatin1Char(' ')), QLatin1String(c.expected)) << c.name;
    }
}

TEST(ZTimerOnTestClock, FiftyFiveMinutesInOneAdvanceAndInMillisecondSteps)
{
    constexpr qint64 EndMs = 55 * 60 * 1000;
    QElapsedTimer realTime;
    realTime.start();

    // What the three timers must log: every 50 ms, every second, once at the end; ties in start order.
    std::vector<std::pair<int, qint64>> expected;
    for (qint64 t = 50; t <= EndMs; t += 50) {
        expected.emplace_back(0, t);
        if (t % 1000 == 0)
            expected.emplace_back(1, t);
    }
    // All three are due at EndMs; the loop has added 0 and 1, so the single shot, started last,
    // comes last.
    expected.emplace_back(2, EndMs);

    for (const bool oneAdvance : { true, false }) {
        TestClock clock(5000);
        ZStopwatch watch(true, QString(), 0, false);
        struct Recorder : ZEventHandlerHost
        {
            void OnElapsed(ZTimer& timer, ZTimerElapsedEventArgs&)
            {
                const int which = &timer == mTimers[0] ? 0 : &timer == mTimers[1] ? 1 : 2;
                // The clock starts at 5000; the unsigned tick is widened before the subtraction.
                const qint64 tick = qint64(TickCount()) - 5000;
                mLog.emplace_back(which, tick);
                if (mWatch->ElapsedMs() != double(tick))
                    ++mStopwatchMismatches;
            }
            ZTimer* mTimers[3] = {};
            ZStopwatch* mWatch = nullptr;
            std::vector<std::pair<int, qint64>> mLog;
            int mStopwatchMismatches = 0;
        } recorder;
        recorder.mWatch = &watch;
        ZTimer fast;
        ZTimer slow;
        ZTimer once(ZTimer::SingleShot);
        const std::pair<ZTimer*, int> setup[] = { { &fast, 50 }, { &slow, 1000 }, { &once, int(EndMs) } };
        for (int i = 0; i < 3; ++i) {
            recorder.mTimers[i] = setup[i].first;
            setup[i].first->SetInterval(setup[i].second);
            setup[i].first->Elapsed.AddHandler(ZTwoArgDelegate(&recorder, &Recorder::OnElapsed));
        }
        for (const auto& timer : setup)
            timer.first->Start();

        if (oneAdvance) {
            ASSERT_TRUE(clock.AdvanceMs(EndMs));
        } else {
            for (qint64 t = 0; t < EndMs; ++t)
                clock.AdvanceMs(1);
        }
        EXPECT_EQ(clock.NowMs(), 5000 + EndMs);
        EXPECT_EQ(watch.ElapsedMs(), double(EndMs));
        // 3,300,000 / 50 = 66,000 fast expiries, 3,300,000 / 1000 = 3,300 slow ones and one single
        // shot.
        EXPECT_EQ(recorder.mLog.size(), 66000u + 3300u + 1u);
        EXPECT_TRUE(recorder.mLog == expected) << (oneAdvance ? "one advance" : "1 ms steps");
        EXPECT_EQ(recorder.mStopwatchMismatches, 0);
        EXPECT_FALSE(once.IsActive());
        EXPECT_TRUE(fast.IsActive());
    }
    // The 110 minutes of test time take about a second of real time; the bound leaves room for a loaded
    // machine under the sanitizers while still catching a clock that waits.
    EXPECT_LT(realTime.elapsed(), 60000);
}

namespace {

// Makes two timers on its own thread, runs its event loop, and destroys them when the loop ends.
// The log is shared with the test under the mutex.
class TimerThread : public QThread, public ZEventHandlerHost
{
public:
    QStringList Log() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLog;
    }
    bool AllOnOwnThread() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mAllOnOwnThread;
    }

protected:
    void run() override
    {
        for (const auto& made : { std::make_pair(QStringLiteral("fast"), 0),
                 std::make_pair(QStringLiteral("once"), int(ZTimer::SingleShot)) }) {
            // Made inside run, so the timers belong to the worker and not to the thread that made
            // this object.
            auto timer = std::make_unique<ZTimer>(made.second);
            timer->SetInterval(made.second == ZTimer::SingleShot ? 75 : 30);
            timer->Elapsed.AddHandler(ZTwoArgDelegate(this, &TimerThread::OnElapsed));
            timer->Start();
            mNames[timer.get()] = made.first;
            mTimers.push_back(std::move(timer));
        }
        exec();
        // The timers go on the thread that made them and before the last entry, so a reader that
        // sees it knows they are gone.
        mTimers.clear();
        std::lock_guard<std::mutex> lock(mMutex);
        mLog.append(QStringLiteral("end"));
    }

private:
    void OnElapsed(ZTimer& timer, ZTimerElapsedEventArgs&)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLog.append(mNames.at(&timer));
        mAllOnOwnThread = mAllOnOwnThread && QThread::currentThread() == this;
    }

    mutable std::mutex mMutex;
    QStringList mLog;
    bool mAllOnOwnThread = true;
    std::map<ZTimer*, QString> mNames;
    std::vector<std::unique_ptr<ZTimer>> mTimers;
};

} // namespace

TEST(ZTimerOnTestClock, AWorkersTimersFireOnItsThreadInDueOrderAsTheTestAdvances)
{
    TestClock clock;
    TimerThread worker;
    worker.start();
    // An advance made before both timers are armed would pass them by, and their due times would
    // count from the later tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.ArmedTimerCount() == 2; }, 10000));
    // Waits for at least count entries but returns the whole log, so a surplus expiry already
    // logged fails the comparison.
    const auto logOf = [&](int count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return worker.Log().size() >= count; }, 10000));
        return worker.Log().join(QLatin1Char(' '));
    };

    // fast is due at 30, 60 and 90, once at 75; the next 20 ms reach 120 and one more fast.
    ASSERT_TRUE(clock.AdvanceMs(100));
    EXPECT_EQ(logOf(4), QStringLiteral("fast fast once fast"));
    ASSERT_TRUE(clock.AdvanceMs(20));
    EXPECT_EQ(logOf(5), QStringLiteral("fast fast once fast fast"));

    worker.quit();
    EXPECT_EQ(logOf(6), QStringLiteral("fast fast once fast fast end"));
    worker.wait();
    EXPECT_TRUE(worker.AllOnOwnThread());
    EXPECT_EQ(clock.ArmedTimerCount(), 0);
}
