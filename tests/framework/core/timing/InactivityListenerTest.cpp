#include "framework/core/timing/ZEventFilterIdleTimeSource.h"
#include "framework/core/timing/ZInactivityListener.h"
#include "tests/support/timing/TestClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {
// Idle time the test sets; counts how often the listener asked.
class ScriptedIdleSource : public IIdleTimeSource
{
public:
    struct Script
    {
        std::atomic<qint64> mIdleMs { 0 };
        std::atomic<bool> mAvailable { true };
        std::atomic<int> mQueries { 0 };
    };
    explicit ScriptedIdleSource(Script& script)
        : mScript(script)
    {
    }
    bool GetIdleMs(qint64& idleMs) override
    {
        ++mScript.mQueries;
        idleMs = mScript.mIdleMs.load();
        return mScript.mAvailable.load();
    }

private:
    Script& mScript;
};

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

struct ListenerFixture : ::testing::Test
{
    ScriptedIdleSource::Script mScript;
    ZInactivityListener mListener { std::make_unique<ScriptedIdleSource>(mScript) };

    // The checking thread has read the idle time twice more: one whole check saw what was set before.
    bool WaitForTwoChecks()
    {
        const int queries = mScript.mQueries.load();
        return WaitFor([&] { return mScript.mQueries.load() >= queries + 2; }, 3000);
    }

    void SetUp() override
    {
        mListener.SetTimeoutSeconds(1);
        mListener.SetCheckInterval(10);
    }
};
}

TEST_F(ListenerFixture, TurnsInactiveAfterTheTimeoutAndBackOnInput)
{
    mScript.mIdleMs = 900;
    ASSERT_TRUE(WaitForTwoChecks());
    EXPECT_FALSE(mListener.IsInactive());
    mScript.mIdleMs = 1100;
    EXPECT_TRUE(WaitFor([&] { return mListener.IsInactive(); }, 3000));
    mScript.mIdleMs = 0; // a key press
    EXPECT_TRUE(WaitFor([&] { return !mListener.IsInactive(); }, 3000));
}

TEST_F(ListenerFixture, ResetGivesAGracePeriodOfOneTimeout)
{
    mScript.mIdleMs = 60000;
    ASSERT_TRUE(WaitFor([&] { return mListener.IsInactive(); }, 3000));
    QElapsedTimer sinceReset;
    sinceReset.start();
    mListener.Reset();
    EXPECT_FALSE(mListener.IsInactive());
    const int queries = mScript.mQueries.load();
    // The countdown falls by one interval per check, and checks come at most once an interval, so
    // the grace lasts at least the time-out of 1 s (less the check that may run at once), and the
    // first read of the idle time after it turns the flag on again.
    ASSERT_TRUE(WaitFor([&] { return mListener.IsInactive(); }, 5000));
    EXPECT_GE(sinceReset.elapsed(), 990);
    EXPECT_GE(mScript.mQueries.load(), queries + 1);
}

TEST_F(ListenerFixture, ZeroTimeoutOrIntervalOrNoAnswerChangesNothing)
{
    mScript.mIdleMs = 60000;
    ASSERT_TRUE(WaitFor([&] { return mListener.IsInactive(); }, 3000));

    // Each switch is made before the input changes, so no check in between sees the new input.
    mListener.SetCheckInterval(0);
    mScript.mIdleMs = 0;
    mListener.Check();
    EXPECT_TRUE(mListener.IsInactive());

    mListener.SetTimeoutSeconds(0);
    mListener.SetCheckInterval(10);
    mListener.Check();
    EXPECT_TRUE(mListener.IsInactive());

    mScript.mAvailable = false;
    mListener.SetTimeoutSeconds(1);
    mListener.Check();
    ASSERT_TRUE(WaitForTwoChecks());
    EXPECT_TRUE(mListener.IsInactive());

    mScript.mAvailable = true;
    EXPECT_TRUE(WaitFor([&] { return !mListener.IsInactive(); }, 3000));
}

TEST(InactivityListener, DestructionEndsTheThreadAtOnceAndSaysSo)
{
    ScriptedIdleSource::Script script;
    testing::internal::CaptureStdout();
    QElapsedTimer timer;
    {
        ZInactivityListener listener(std::make_unique<ScriptedIdleSource>(script));
        listener.SetCheckInterval(60000);
        ASSERT_TRUE(WaitFor([&] { return script.mQueries.load() > 0; }, 3000));
        timer.start();
    }
    const qint64 stopMs = timer.elapsed();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_LT(stopMs, 1000);
    EXPECT_NE(output.find("ZInactivityListener CheckInactivityThread exited\n"), std::string::npos);
}

TEST(EventFilterIdleTimeSource, InputToTheApplicationRestartsTheIdleTime)
{
    TestClock clock;
    ZEventFilterIdleTimeSource source;
    QObject target;
    clock.AdvanceMs(60);
    qint64 idle = 0;
    ASSERT_TRUE(source.GetIdleMs(idle));
    EXPECT_EQ(idle, 60);

    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&target, &other);
    ASSERT_TRUE(source.GetIdleMs(idle));
    EXPECT_EQ(idle, 60) << "an event that is not input counts as idle";

    QEvent keyPress(QEvent::KeyPress);
    QCoreApplication::sendEvent(&target, &keyPress);
    ASSERT_TRUE(source.GetIdleMs(idle));
    EXPECT_EQ(idle, 0);
}
