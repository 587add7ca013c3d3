/*
 * Checks when the manager's idle thread polls its interfaces, by stepping a test clock and reading
 * the journal that records the interface calls and manager events. Each test creates the manager
 * with CreateHardware(false) and lets the thread reach its first sleep before it moves the clock.
 * After a step, the test waits until the poll is journaled and the thread sleeps again. While the
 * manager is suspended the thread does not sleep on the clock, so those waits go by the poll
 * count.
 */
#include "hardware/manager/OrvikHardware.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/HubListener.h"
#include "tests/support/hardware/RecordingInterface.h"

#include <gtest/gtest.h>

namespace {

// A manager in thread mode: its idle thread sleeps on the test clock, which only this thread moves.
class HardwareIdleThreadTest : public HardwareFixture
{
protected:
    void TearDown() override
    {
        EXPECT_TRUE(DestroyHardwareWhileAdvancing()) << "the idle thread did not end";
        HardwareFixture::TearDown();
    }

    // The idle thread has polled that many times and sleeps again.
    void WaitForPolls(int polls)
    {
        // The count alone is not enough: it can be reached while the poll is still running, and a
        // clock step made before the thread sleeps again would not wake it.
        EXPECT_TRUE(WaitWithoutEvents([&] {
            return mJournal.Count("A:PollForConnections") == polls && mClock->SleepingThreadCount() == 1;
        })) << "polls: "
            << mJournal.Count("A:PollForConnections") << ", waiting for " << polls;
    }
    // The idle thread has polled that many times and waits for the manager to resume.
    void WaitForSuspendedPolls(int polls)
    {
        EXPECT_TRUE(WaitWithoutEvents([&] { return mJournal.Count("A:PollForConnections") == polls; }));
        EXPECT_EQ(mClock->SleepingThreadCount(), 0);
    }
};

TEST_F(HardwareIdleThreadTest, TheIdleThreadPollsEverySecondInPlaceOfTheTimers)
{
    OrvikHardware& hub = CreateHardware(false);
    HubListener listener(hub, mJournal);
    AddInterface("A", 5);
    hub.StartTimers();
    EXPECT_FALSE(hub.IsPolling());
    EXPECT_EQ(hub.GetPollTimer(OrvikHardware::PollTimer::Connection), nullptr);
    WaitForPolls(0);

    // Four steps of 1000 ms give four polls; StartupPollsDone falls between the third and the
    // fourth.
    for (int poll = 1; poll <= 4; ++poll) {
        ASSERT_TRUE(mClock->AdvanceMs(1000));
        WaitForPolls(poll);
    }
    EXPECT_EQ(mJournal.Entries(),
        QStringList({ "A:SendKeepAlive", "A:PollForConnections", "A:PollForConnections",
            "A:PollForConnections", "StartupPollsDone", "A:PollForConnections" }));
}

TEST_F(HardwareIdleThreadTest, TheOwnerSetsTheFlagsThatTheIdleThreadReadsWhileItPolls)
{
    OrvikHardware& hub = CreateHardware(false);
    AddInterface("A", 5);
    WaitForPolls(0);
    for (int poll = 1; poll <= 5; ++poll) {
        ASSERT_TRUE(mClock->AdvanceMs(1000));
        // Without waiting for the poll that the step started.
        hub.ClearLoadMode();
        hub.StopSampling(false, false);
        // Waiting here keeps one step to one poll, so the count equals the loop index.
        WaitForPolls(poll);
    }
    EXPECT_FALSE(hub.IsSampling());
}

TEST_F(HardwareIdleThreadTest, ASuspendedIdleThreadPollsThenWaitsForResume)
{
    OrvikHardware& hub = CreateHardware(false);
    HubListener listener(hub, mJournal);
    AddInterface("A", 5);
    WaitForPolls(0);
    hub.Suspend();
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:StopSampling", "A:Suspend", "A:SendKeepAlive" }));

    ASSERT_TRUE(mClock->AdvanceMs(1000));
    WaitForSuspendedPolls(1);
    // An idle thread that still slept on the clock would poll again in these five seconds; the
    // count has to stay at 1.
    ASSERT_TRUE(mClock->AdvanceMs(5000));
    EXPECT_EQ(mJournal.Count("A:PollForConnections"), 1);

    hub.Resume();
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 1);
    // The second poll follows from the resume, with no step of the clock; the third needs the next
    // 1000 ms.
    WaitForPolls(2);
    ASSERT_TRUE(mClock->AdvanceMs(1000));
    WaitForPolls(3);
}

TEST_F(HardwareIdleThreadTest, DestructionWakesAnIdleThreadWaitingForResume)
{
    OrvikHardware& hub = CreateHardware(false);
    auto listener = std::make_unique<HubListener>(hub, mJournal);
    AddInterface("A", 5);
    WaitForPolls(0);
    hub.Suspend();
    ASSERT_TRUE(mClock->AdvanceMs(1000));
    WaitForSuspendedPolls(1);
    LogCapture log;

    // No clock step is made here: the thread waits for the resume, so destruction itself has to
    // end that wait.
    OrvikHardware::Destroy();
    EXPECT_EQ(log.Count("Killing Hardware Idle Thread"), 1);
    EXPECT_EQ(log.Count("HardwareIdleThread::exiting run()"), 1);
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 1);
    EXPECT_EQ(mJournal.Count("A:Deleted"), 1);
}

} // namespace
