/*
 * Drives an interpolation controller on a simulated clock and counts its idle events, stepping to
 * one millisecond before the deadline and then onto it. The clock must be installed before the
 * controller exists, and time moves only through AdvanceMs.
 */
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <gtest/gtest.h>

namespace {
class IdleCounter : public ZEventHandlerHost
{
public:
    explicit IdleCounter(ZInterpolationController& controller)
    {
        controller.mIdleEvent.AddHandler(ZOneArgDelegate(this, &IdleCounter::OnIdle));
    }
    int mIdle = 0;

private:
    void OnIdle(ZInterpolationController&) { ++mIdle; }
};
} // namespace

// A program of its own: the test clock installs only while no timer of the real clock is armed.
TEST(ZInterpolationControllerIdle, OnceFifteenSecondsAfterTheLastAnswerOrCancel)
{
    TestClock clock;
    ASSERT_TRUE(clock.IsInstalled());
    ZInterpolationController controller;
    IdleCounter counter(controller);
    clock.AdvanceMs(60000);
    EXPECT_EQ(counter.mIdle, 0) << "not armed before the first answer";
    // Mode 0 is answered at once, without inputs.
    controller.Interpolate(0, nullptr, nullptr, ZDataValue::MakeSet(1));
    clock.AdvanceMs(14999);
    EXPECT_EQ(counter.mIdle, 0);
    clock.AdvanceMs(1);
    EXPECT_EQ(counter.mIdle, 1);
    clock.AdvanceMs(60000);
    EXPECT_EQ(counter.mIdle, 1) << "once per arming";

    controller.Cancel();
    clock.AdvanceMs(10000);
    // The answer comes 10000 ms after Cancel, so a deadline counted from Cancel would fall 5000 ms
    // into the next step. The count staying at 1 shows that only the later deadline holds.
    controller.Interpolate(0, nullptr, nullptr, ZDataValue::MakeSet(1));
    clock.AdvanceMs(14999);
    EXPECT_EQ(counter.mIdle, 1) << "a new answer moves the deadline";
    clock.AdvanceMs(1);
    EXPECT_EQ(counter.mIdle, 2);
}
