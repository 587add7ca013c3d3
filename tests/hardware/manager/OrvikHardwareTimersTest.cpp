/*
 * Runs the manager on a simulated clock and checks when its connection, data and offer timers fall
 * due through startup, reset, suspension and resumption. Tests move the clock with AdvanceTo and
 * then ask for a timer's interval or read the journal, into which the interfaces and the listener
 * write. Times count from the clock's origin, so the same numbers serve a fixture whose clock
 * begins elsewhere. Journal counts add up until a Take empties it.
 */
#include "framework/core/timers/ZTimer.h"
#include "hardware/manager/InterfaceMakers.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/HubListener.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <gtest/gtest.h>

namespace {

using PollTimer = OrvikHardware::PollTimer;

class OrvikHardwareTimersTest : public HardwareFixture
{
protected:
    // Interval of a running timer; -1 for one that is stopped or was never made.
    int RunningInterval(PollTimer which) const
    {
        // The pointer is null before StartTimers has made the timer, so it is tested ahead of
        // IsActive.
        const ZTimer* timer = OrvikHardware::Instance()->GetPollTimer(which);
        return timer && timer->IsActive() ? timer->GetInterval() : -1;
    }
    // A manager with interface A, its timers started, suspended now; the listener hears it.
    OrvikHardware& StartSuspended()
    {
        OrvikHardware& hub = CreateHardware();
        mListener = std::make_unique<HubListener>(hub, mJournal);
        AddInterface("A", 5);
        hub.StartTimers();
        // The clock has not moved yet, so the suspension begins at 0 and the times in the tests
        // can be read as its age.
        hub.Suspend();
        return hub;
    }
    // Moves the clock to that many milliseconds after its origin.
    void AdvanceTo(qint64 ms) { ASSERT_TRUE(mClock->AdvanceMs(ms - (mClock->NowMs() - ClockOriginMs()))); }

    // Held by the fixture because it has to go on recording after StartSuspended has returned;
    // null in tests that keep a listener of their own.
    std::unique_ptr<HubListener> mListener;
};

TEST_F(OrvikHardwareTimersTest, StartTimersRunsConnectionDataAndOneShotOfferTimers)
{
    OrvikHardware& hub = CreateHardware();
    for (PollTimer which : { PollTimer::Connection, PollTimer::Data, PollTimer::Offer })
        EXPECT_EQ(hub.GetPollTimer(which), nullptr);
    EXPECT_FALSE(hub.IsPolling());

    hub.StartTimers();
    EXPECT_EQ(RunningInterval(PollTimer::Connection), 1000);
    EXPECT_EQ(RunningInterval(PollTimer::Data), 50);
    EXPECT_EQ(RunningInterval(PollTimer::Offer), 1000);
    EXPECT_TRUE(hub.IsPolling());

    AdvanceTo(1000);
    EXPECT_EQ(RunningInterval(PollTimer::Connection), 1000);
    EXPECT_EQ(RunningInterval(PollTimer::Data), 50);
    EXPECT_EQ(RunningInterval(PollTimer::Offer), -1) << "the offer fires once";

    hub.StopTimers();
    EXPECT_FALSE(hub.IsPolling());
    for (PollTimer which : { PollTimer::Connection, PollTimer::Data, PollTimer::Offer })
        EXPECT_EQ(RunningInterval(which), -1);
    hub.StopTimers();
    EXPECT_FALSE(hub.IsPolling());
}

TEST_F(OrvikHardwareTimersTest, StartupPollsAreDoneAtTheThirdPollAgainAfterAReset)
{
    OrvikHardware& hub = CreateHardware();
    HubListener listener(hub, mJournal);
    AddInterface("A", 5);
    hub.StartTimers();

    // By now the data timer has fired 19 times, at 50 to 950 ms, which leaves no trace in the
    // journal while sampling is off.
    AdvanceTo(999);
    EXPECT_TRUE(mJournal.Take().isEmpty());
    AdvanceTo(1000);
    // The first poll keeps the devices alive; the offer follows the poll that fell due with it.
    EXPECT_EQ(
        mJournal.Take(), QStringList({ "A:SendKeepAlive", "A:PollForConnections", "SupportQuery 23 false" }));
    AdvanceTo(2000);
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:PollForConnections" }));
    AdvanceTo(3000);
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:PollForConnections", "StartupPollsDone" }));
    // Polls 4 to 6 raise no second StartupPollsDone. No keep-alive is due either, as the next
    // comes 15 s after the one at 1000 ms.
    AdvanceTo(6000);
    EXPECT_EQ(mJournal.Take(),
        QStringList({ "A:PollForConnections", "A:PollForConnections", "A:PollForConnections" }));

    // The reset falls at 6000, so the restarted timers poll at 7000, 8000 and 9000, and the third
    // of these completes a new startup count. The listener hears of A's removal while A is still
    // listed, and A loses its drivers before it is deleted.
    hub.ResetHardware();
    EXPECT_EQ(mJournal.Take(),
        QStringList({ "Removed A stays listed", "A:ResetInterface", "A:SetUsbDriver(null)",
            "A:SetSerialDriver(null)", "A:Deleted", "HardwareReset" }));
    EXPECT_TRUE(hub.IsPolling()) << "the timers run again after the reset";
    AddInterface("B", 5);
    // B gets no keep-alive at its first poll: the interval running since 1000 ms goes on across
    // the reset.
    AdvanceTo(8000);
    EXPECT_EQ(mJournal.Take(),
        QStringList({ "B:PollForConnections", "SupportQuery 23 false", "B:PollForConnections" }));
    AdvanceTo(9000);
    EXPECT_EQ(mJournal.Take(), QStringList({ "B:PollForConnections", "StartupPollsDone" }));
    AdvanceTo(20000);
    EXPECT_EQ(mJournal.Count("StartupPollsDone"), 0);
}

TEST_F(OrvikHardwareTimersTest, TheOnBoardInterfaceIsOfferedOncePerStartOfTheTimers)
{
    // The maker is there from the beginning, so the interface missing in the first half is due to
    // the unanswered query and not to the factory.
    InterfaceMakers::Register(23, [](int type, int) { return new ScriptedInterface(type); });
    OrvikHardware& hub = CreateHardware();
    HubListener listener(hub, mJournal);
    hub.StartTimers();
    AdvanceTo(10000);
    EXPECT_EQ(mJournal.Count("SupportQuery 23 false"), 1);
    EXPECT_EQ(hub.CountInterfacesOfType(23), 0) << "nobody said the interface is supported";

    listener.AnswerSupportQuery(true);
    // Starting timers that already run sets the one-shot offer anew, which makes it due at 10000 +
    // 1000 = 11000.
    hub.StartTimers();
    AdvanceTo(10999);
    EXPECT_EQ(mJournal.Count("SupportQuery 23 false"), 1);
    AdvanceTo(11000);
    EXPECT_EQ(mJournal.Count("SupportQuery 23 false"), 2);
    EXPECT_EQ(hub.CountInterfacesOfType(23), 1) << "a supported offer adds the interface";
    AdvanceTo(30000);
    EXPECT_EQ(mJournal.Count("SupportQuery 23 false"), 2);
}

TEST_F(OrvikHardwareTimersTest, SuspensionPollsEvery240sAndEndsAfter55Minutes)
{
    OrvikHardware& hub = CreateHardware();
    HubListener listener(hub, mJournal);
    AddInterface("A", 5);
    ASSERT_TRUE(mBridgeScanner.StartScan());
    hub.StartTimers();
    mJournal.Take();

    hub.Suspend();
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:StopSampling", "A:Suspend", "A:SendKeepAlive" }));
    EXPECT_EQ(RunningInterval(PollTimer::Connection), 240000);
    EXPECT_EQ(RunningInterval(PollTimer::Data), -1);
    EXPECT_EQ(mBridgeScanner.GetStopCount(), 1) << "the scanning scanner sleeps";
    hub.Suspend();
    EXPECT_EQ(mJournal.Count("A:Suspend"), 0) << "a second suspension changes nothing";

    AdvanceTo(240000);
    EXPECT_EQ(mJournal.Count("A:SendKeepAlive"), 1);
    EXPECT_EQ(mJournal.Count("A:PollForConnections"), 1);
    // 55 minutes are 3300000 ms, but the end of the window is noticed only by a poll. Poll 13
    // falls at 13 * 240000 = 3120000, still inside; poll 14 at 3360000 is the first one past the
    // end.
    AdvanceTo(3359999);
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 0);
    EXPECT_EQ(mJournal.Count("A:PollForConnections"), 13);
    EXPECT_EQ(mJournal.Count("A:SendKeepAlive"), 13);
    // The closing poll still reaches the interface, which makes 14, but it leaves out the
    // keep-alive and stops the timers.
    AdvanceTo(3360000);
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 1);
    EXPECT_EQ(mJournal.Count("A:PollForConnections"), 14);
    EXPECT_EQ(mJournal.Count("A:SendKeepAlive"), 13) << "no keep-alive once the window has closed";
    EXPECT_FALSE(hub.IsPolling());
    EXPECT_EQ(RunningInterval(PollTimer::Connection), -1);

    AdvanceTo(5000000);
    EXPECT_EQ(mJournal.Count("A:PollForConnections"), 14) << "nothing polls until the manager resumes";

    hub.Resume();
    EXPECT_EQ(mJournal.Count("A:Resume"), 1);
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 1) << "the window had ended already";
    EXPECT_EQ(RunningInterval(PollTimer::Connection), 1000);
    EXPECT_EQ(RunningInterval(PollTimer::Data), 50);
    EXPECT_EQ(mBridgeScanner.GetStartCount(), 2) << "the scanner that slept while scanning scans again";
    // The connection timer starts afresh with the resumption, so poll 15 comes 1000 ms after it.
    AdvanceTo(5001000);
    EXPECT_EQ(mJournal.Count("A:PollForConnections"), 15);
    hub.Resume();
    EXPECT_EQ(mJournal.Count("A:Resume"), 1) << "a manager that is awake does not resume";
}

TEST_F(OrvikHardwareTimersTest, ResumeInsideTheWindowEndsItOnce)
{
    OrvikHardware& hub = StartSuspended();
    AdvanceTo(480000);
    mJournal.Take();

    hub.Resume();
    EXPECT_EQ(mJournal.Take(), QStringList({ "A:Resume", "SuspendEnded" }));
    EXPECT_EQ(RunningInterval(PollTimer::Connection), 1000);
    EXPECT_EQ(RunningInterval(PollTimer::Data), 50);
    // Goes past 3360000, where a manager still suspended would have ended the window, to show that
    // no second SuspendEnded follows.
    AdvanceTo(4000000);
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 0);
    // Awake, the keep-alives come every 15 s from the resumption.
    EXPECT_EQ(mJournal.Count("A:SendKeepAlive"), (4000000 - 480000) / 15000);
}

// The tick count wraps 10 ms after the suspension begins.
class OrvikHardwareTickWrapTest : public OrvikHardwareTimersTest
{
protected:
    // The cast makes the shift 64 bits wide, as shifting a 32-bit int by 32 is undefined. A 32-bit
    // tick starting here returns to zero when AdvanceTo reaches 10.
    qint64 ClockOriginMs() const override { return (qint64(1) << 32) - 10; }
};

TEST_F(OrvikHardwareTickWrapTest, AWindowAcrossTheWrapOfTheTickEndsOnTime)
{
    OrvikHardware& hub = StartSuspended();
    EXPECT_EQ(mJournal.Count("A:SendKeepAlive"), 1);

    // The poll is made by hand because the suspended timer waits until 240000. At 5 the tick
    // stands at 2^32 - 5, while the end of the window, 3300000 after the start, has wrapped to
    // 3299990. Compared as plain numbers the end would seem long past, so the comparison has to
    // allow for the wrap.
    AdvanceTo(5);
    hub.PollForConnections();
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 0) << "a poll before the wrap";
    EXPECT_EQ(mJournal.Count("A:SendKeepAlive"), 1) << "the next keep-alive lies beyond the wrap";

    // From here on the tick is small again, and the keep-alive and the end of the window fall at
    // the same times as without a wrap.
    AdvanceTo(240000);
    EXPECT_EQ(mJournal.Count("A:SendKeepAlive"), 2);
    AdvanceTo(3359999);
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 0);
    AdvanceTo(3360000);
    EXPECT_EQ(mJournal.Count("SuspendEnded"), 1);
    EXPECT_FALSE(hub.IsPolling());
}

} // namespace
