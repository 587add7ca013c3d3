/*
 * Checks a single ZTimer through a TimerListener that records the sender, timer id and tick of
 * each expiry and may then run an action. The tests before the last move a TestClock, so their
 * timers fire only as the test advances it; the last one has no such clock and waits on the real
 * event loop.
 */
#include "framework/core/timers/ZTimer.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "tests/support/timing/TestClock.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class TimerListener : public ZEventHandlerHost
{
public:
    void Subscribe(ZTimer& timer)
    {
        timer.Elapsed.AddHandler(ZTwoArgDelegate(this, &TimerListener::OnElapsed));
    }
    // A new delegate for the same object and method finds the subscription, so no token is kept
    // from Subscribe.
    void Unsubscribe(ZTimer& timer)
    {
        timer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &TimerListener::OnElapsed));
    }

    void OnElapsed(ZTimer& sender, ZTimerElapsedEventArgs& arguments)
    {
        mSenders.push_back(&sender);
        mTimerIds.push_back(arguments.GetTimerId());
        mWhen.push_back(TickCount());
        // Runs after the records are made, so an action already finds this expiry in Count().
        if (mAction)
            mAction(sender);
    }

    int Count() const { return static_cast<int>(mSenders.size()); }

    // These three grow together: index i in each describes the same expiry.
    std::vector<ZTimer*> mSenders;
    std::vector<int> mTimerIds;
    std::vector<qint64> mWhen;
    std::function<void(ZTimer&)> mAction;
};

} // namespace

// Timing on the test clock: what must not fire is checked by moving the clock past it.
TEST(ZTimer, SingleShotFiresOncePerStart)
{
    TestClock clock;
    ZTimer timer(ZTimer::SingleShot);
    TimerListener listener;
    listener.Subscribe(timer);
    timer.SetInterval(5);
    timer.Start();
    clock.AdvanceMs(5);
    EXPECT_EQ(listener.Count(), 1);
    clock.AdvanceMs(40);
    EXPECT_EQ(listener.Count(), 1);
    EXPECT_FALSE(timer.IsActive());
    ASSERT_EQ(listener.Count(), 1);
    EXPECT_GT(listener.mTimerIds[0], 0);

    timer.Start();
    clock.AdvanceMs(5);
    EXPECT_EQ(listener.Count(), 2);
}

TEST(ZTimer, RepeatingTimerFiresWithItselfAsSenderUntilStopped)
{
    TestClock clock;
    ZTimer timer;
    TimerListener listener;
    listener.Subscribe(timer);
    timer.SetInterval(2);
    timer.Start();
    // Due at 2, 4 and 6; the instant the advance ends on counts.
    clock.AdvanceMs(6);
    EXPECT_EQ(listener.Count(), 3);
    timer.Stop();
    const int fired = listener.Count();
    clock.AdvanceMs(30);
    EXPECT_EQ(listener.Count(), fired);
    for (int i = 0; i < fired; ++i) {
        EXPECT_EQ(listener.mSenders[i], &timer);
        EXPECT_EQ(listener.mTimerIds[i], listener.mTimerIds[0]);
    }
    timer.Stop();
    EXPECT_FALSE(timer.IsActive());
}

TEST(ZTimer, RestartCountsAFullIntervalAndNeverStartsAnIdleTimer)
{
    TestClock clock;
    ZTimer timer(ZTimer::SingleShot);
    TimerListener listener;
    listener.Subscribe(timer);
    timer.SetInterval(150);
    timer.Restart();
    EXPECT_FALSE(timer.IsActive());

    timer.Start();
    clock.AdvanceMs(100);
    ASSERT_EQ(listener.Count(), 0);
    const qint64 restartedAt = TickCount();
    // Made at 100, so the expiry moves from 150 to 250: nothing at 249, then one at 250.
    timer.Restart();
    clock.AdvanceMs(149);
    EXPECT_EQ(listener.Count(), 0);
    clock.AdvanceMs(1);
    ASSERT_EQ(listener.Count(), 1);
    EXPECT_EQ(listener.mWhen[0] - restartedAt, 150);
}

TEST(ZTimer, HandlersMayStopTheTimerAndUnsubscribeOthers)
{
    TestClock clock;
    ZTimer timer;
    TimerListener first;
    TimerListener second;
    first.Subscribe(timer);
    second.Subscribe(timer);
    first.mAction = [&](ZTimer& sender) {
        // first was subscribed first and runs first; second is removed while this expiry is still
        // being delivered and must not get it.
        second.Unsubscribe(sender);
        sender.Stop();
    };
    timer.SetInterval(1);
    timer.Start();
    clock.AdvanceMs(1);
    EXPECT_EQ(first.Count(), 1);
    clock.AdvanceMs(20);
    EXPECT_EQ(first.Count(), 1);
    EXPECT_EQ(second.Count(), 0);
}

TEST(ZTimer, ListenersOutliveADestroyedTimer)
{
    auto listener = std::make_unique<TimerListener>();
    auto other = std::make_unique<TimerListener>();
    {
        ZTimer timer;
        listener->Subscribe(timer);
        other->Subscribe(timer);
        timer.SetInterval(1);
        timer.Start();
        // The timer repeats and is still running when the block ends, so it is destroyed armed,
        // with two subscribers that are destroyed only after it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listener->Count() > 0; }, 2000));
    }
    listener.reset();
    other.reset();
}
