#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScannerEvent.h"
#include "tests/CrossPlatform/sensorsetup/scan/ScanListener.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/hardware/SlowScanHub.h"
#include "tests/support/timing/TestClock.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace {

// The scanner on a hub whose scan calls return at once, under the test clock.
class ExperimentSetupBLEScannerTest : public ::testing::Test
{
protected:
    explicit ExperimentSetupBLEScannerTest(qint64 hubCallMs = 0)
        : mHub(hubCallMs)
        , mScanner(std::make_unique<ExperimentSetupBLEScanner>(nullptr, &mHub))
    {
    }

    // The scanner ends first, so that its stop runs on this hub; a hub call that waited for a clock
    // that nobody moved fails the test.
    void TearDown() override
    {
        mScanner.reset();
        EXPECT_FALSE(mHub.WasStuck());
    }

    // Hands out the workers' ends and the posted scan events until the hub has done what it was asked.
    bool Settle()
    {
        return WaitHandingOutEvents([this] { return !mScanner->IsHubBusy(); });
    }
    // Moves the clock on and delivers what the timers posted.
    void Advance(qint64 milliseconds)
    {
        mClock.AdvanceMs(milliseconds);
        HandOutPostedEvents();
    }

    TestClock mClock;
    SlowScanHub mHub;
    std::unique_ptr<ExperimentSetupBLEScanner> mScanner;
};

} // namespace

TEST_F(ExperimentSetupBLEScannerTest, EachHolderHoldsOneRequestAndReleasesOnlyItsOwn)
{
    // "A+" is a start by holder A, "A-" its release; the figures are those after the hub settled.
    const struct
    {
        QStringList steps;
        bool scanning;
        int requests;
        int hubStarts;
        int hubStops;
    } cases[] = {
        { { "A+", "B+", "A-" }, true, 1, 1, 0 },
        { { "A+", "B+", "A-", "B-" }, false, 0, 1, 1 },
        { { "A+", "A+" }, true, 1, 1, 0 },
        { { "A+", "A+", "A-" }, false, 0, 1, 1 },
        // Releases without a request change nothing, and a later start still starts.
        { { "A-" }, false, 0, 0, 0 },
        { { "A-", "A-", "A+" }, true, 1, 1, 0 },
        // A second release by one holder does not take another holder's request.
        { { "A+", "B+", "A-", "A-" }, true, 1, 1, 0 },
        { { "B+", "A-" }, true, 1, 1, 0 },
        // Asked again before the hub has started, the scan goes on: the stop and the start that
        // wait behind the start cancel out.
        { { "A+", "A-", "A-", "B+" }, true, 1, 1, 0 },
    };
    for (const auto& c : cases) {
        const QString name = c.steps.join(QLatin1Char(' '));
        SlowScanHub hub(0);
        ExperimentSetupBLEScanner scanner(nullptr, &hub);
        BLEScanRequest a(&scanner);
        BLEScanRequest b(&scanner);
        for (const QString& step : c.steps) {
            BLEScanRequest& holder = step.startsWith(QLatin1Char('A')) ? a : b;
            if (step.endsWith(QLatin1Char('+')))
                holder.Start();
            else
                holder.Stop();
            EXPECT_GE(scanner.GetRequestCount(), 0) << qPrintable(name);
        }
        ASSERT_TRUE(WaitHandingOutEvents([&scanner] { return !scanner.IsHubBusy(); })) << qPrintable(name);
        EXPECT_EQ(scanner.IsScanning(), c.scanning) << qPrintable(name);
        EXPECT_EQ(scanner.GetRequestCount(), c.requests) << qPrintable(name);
        EXPECT_EQ(hub.StartCount(), c.hubStarts) << qPrintable(name);
        EXPECT_EQ(hub.StopCount(), c.hubStops) << qPrintable(name);
        EXPECT_FALSE(hub.Overlapped()) << qPrintable(name);
    }
}

TEST_F(ExperimentSetupBLEScannerTest, ScanningRefreshesEvery1500MsAndAStoppedScanDropsItsQueuedTicks)
{
    ScanListener window(*mScanner);
    window.mRequest.Start();
    ASSERT_TRUE(Settle());
    Advance(1499);
    EXPECT_EQ(window.mRefreshes, 0);
    Advance(1);
    EXPECT_EQ(window.mRefreshes, 1);
    for (int tick = 2; tick <= 4; ++tick) {
        Advance(ExperimentSetupBLEScanner::RefreshIntervalMs);
        EXPECT_EQ(window.mRefreshes, tick);
    }

    // A tick posted and not yet delivered when the scan stops is dropped on delivery.
    mClock.AdvanceMs(ExperimentSetupBLEScanner::RefreshIntervalMs);
    window.mRequest.Stop();
    HandOutPostedEvents();
    Advance(4 * ExperimentSetupBLEScanner::RefreshIntervalMs);
    EXPECT_EQ(window.mRefreshes, 4);
    EXPECT_EQ(window.mTimeouts, 0);

    // A kind the scanner does not know is not handled.
    window.mRequest.Start();
    ExperimentSetupBLEScannerEvent unknown(7);
    EXPECT_FALSE(QCoreApplication::sendEvent(mScanner.get(), &unknown));
}

TEST_F(ExperimentSetupBLEScannerTest, TheTimeOutEndsEveryRequestAndTellsEachHolderOnce)
{
    ScanListener first(*mScanner);
    ScanListener second(*mScanner);
    first.mRequest.Start();
    Advance(60000);
    // A new request starts the whole time-out again.
    second.mRequest.Start();
    Advance(ExperimentSetupBLEScanner::TimeoutMs - 1);
    EXPECT_EQ(first.mTimeouts, 0);
    EXPECT_TRUE(mScanner->IsScanning());
    Advance(1);
    for (const ScanListener* holder : { &first, &second }) {
        EXPECT_EQ(holder->mTimeouts, 1);
        EXPECT_FALSE(holder->mScanningWhenTimedOut);
        EXPECT_FALSE(holder->mHeldWhenTimedOut);
    }
    EXPECT_FALSE(mScanner->IsScanning());
    EXPECT_EQ(mScanner->GetRequestCount(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mHub.StartCount(), 1);
    EXPECT_EQ(mHub.StopCount(), 1);

    // The holders' releases after the time-out are refused quietly; nothing is raised again.
    first.mRequest.Stop();
    second.mRequest.Stop();
    Advance(2 * ExperimentSetupBLEScanner::TimeoutMs);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mHub.StopCount(), 1);
    EXPECT_EQ(first.mTimeouts + second.mTimeouts, 2);

    // A holder may ask again, and gets a scan of its own.
    first.mRequest.Start();
    EXPECT_TRUE(first.mRequest.IsHeld());
    EXPECT_TRUE(mScanner->IsScanning());
}

TEST_F(ExperimentSetupBLEScannerTest, ATimeOutPostedBeforeANewRequestDoesNotEndIt)
{
    ScanListener window(*mScanner);
    BLEScanRequest late(mScanner.get());
    window.mRequest.Start();
    mClock.AdvanceMs(ExperimentSetupBLEScanner::TimeoutMs);
    late.Start();
    HandOutPostedEvents();
    EXPECT_EQ(window.mTimeouts, 0);
    EXPECT_TRUE(window.mRequest.IsHeld());
    Advance(ExperimentSetupBLEScanner::TimeoutMs);
    EXPECT_EQ(window.mTimeouts, 1);
    EXPECT_FALSE(late.IsHeld());
}

TEST_F(ExperimentSetupBLEScannerTest, AStandardProfileDeviceAtTheStartKeepsTheScanWithoutTimeOut)
{
    ScanListener window(*mScanner);
    mHub.mStandardDevice = true;
    window.mRequest.Start();
    Advance(3 * ExperimentSetupBLEScanner::TimeoutMs);
    EXPECT_EQ(window.mTimeouts, 0);
    EXPECT_TRUE(mScanner->IsScanning());
    // Another request leaves the time-out off.
    BLEScanRequest other(mScanner.get());
    other.Start();
    Advance(2 * ExperimentSetupBLEScanner::TimeoutMs);
    EXPECT_EQ(window.mTimeouts, 0);

    // The question is asked at the start only: a device that comes later does not end an armed time-out.
    window.mRequest.Stop();
    other.Stop();
    mHub.mStandardDevice = false;
    window.mRequest.Start();
    mHub.mStandardDevice = true;
    Advance(ExperimentSetupBLEScanner::TimeoutMs);
    EXPECT_EQ(window.mTimeouts, 1);
}

TEST_F(ExperimentSetupBLEScannerTest, APauseQuietsTheRadioWhileTheRequestsStayHeld)
{
    ScanListener window(*mScanner);
    BLEScanRequest connecting(mScanner.get());
    window.mRequest.Start();
    ASSERT_TRUE(Settle());
    // A window that holds no request of its own quiets the radio while it connects.
    connecting.Pause();
    EXPECT_FALSE(mScanner->IsScanning());
    EXPECT_TRUE(window.mRequest.IsHeld());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mHub.StopCount(), 1);
    // No refresh and no time-out while paused; a second pause by the same holder is the same pause.
    connecting.Pause();
    Advance(2 * ExperimentSetupBLEScanner::TimeoutMs);
    EXPECT_EQ(window.mRefreshes, 0);
    EXPECT_EQ(window.mTimeouts, 0);
    // A request made while paused waits for the resume.
    BLEScanRequest other(mScanner.get());
    other.Start();
    EXPECT_FALSE(mScanner->IsScanning());
    connecting.Resume();
    EXPECT_TRUE(mScanner->IsScanning());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mHub.StartCount(), 2);
    Advance(ExperimentSetupBLEScanner::RefreshIntervalMs);
    EXPECT_EQ(window.mRefreshes, 1);
    // A resume without a pause changes nothing.
    connecting.Resume();
    EXPECT_TRUE(mScanner->IsScanning());

    // The last request released while paused: the resume starts nothing.
    window.mRequest.Pause();
    window.mRequest.Stop();
    other.Stop();
    window.mRequest.Resume();
    EXPECT_FALSE(mScanner->IsScanning());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mHub.StartCount(), 2);
    EXPECT_EQ(mHub.StopCount(), 2);
}

TEST_F(ExperimentSetupBLEScannerTest, AHolderThatGoesEndsItsRequestAndItsPause)
{
    BLEScanRequest window(mScanner.get());
    window.Start();
    {
        BLEScanRequest connecting(mScanner.get());
        connecting.Start();
        connecting.Pause();
        EXPECT_FALSE(mScanner->IsScanning());
    }
    EXPECT_TRUE(mScanner->IsScanning());
    EXPECT_EQ(mScanner->GetRequestCount(), 1);
    {
        // The last holder, pausing, goes: no scan is started for nobody.
        BLEScanRequest last(mScanner.get());
        window.Stop();
        last.Start();
        last.Pause();
        ASSERT_TRUE(Settle());
    }
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(mScanner->IsScanning());
    EXPECT_EQ(mHub.StartCount(), 1);
    EXPECT_EQ(mHub.StopCount(), 1);

    // A holder whose scanner is gone does nothing.
    BLEScanRequest orphan(mScanner.get());
    orphan.Start();
    mScanner.reset();
    orphan.Stop();
    orphan.Start();
    EXPECT_FALSE(orphan.IsHeld());
    EXPECT_EQ(mHub.StopCount(), 2);
}

TEST_F(ExperimentSetupBLEScannerTest, AStartTheHubRefusesStillCountsAndTheStopStillRuns)
{
    LogCapture log;
    mHub.SetStartResult(false);
    BLEScanRequest window(mScanner.get());
    window.Start();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(mScanner->IsScanning());
    EXPECT_TRUE(log.Contains(QStringLiteral("The wireless scan did not start")));
    window.Stop();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mHub.StopCount(), 1);
}

TEST(ExperimentSetupBLEScannerInstance, TheProcessWideScannerLivesFromCreateToDestroy)
{
    EXPECT_EQ(ExperimentSetupBLEScanner::Instance(), nullptr);
    QObject application;
    ExperimentSetupBLEScanner::CreateInstance(&application);
    QPointer<ExperimentSetupBLEScanner> made = ExperimentSetupBLEScanner::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &application);
    // Made once: a second call keeps the first.
    ExperimentSetupBLEScanner::CreateInstance(&application);
    EXPECT_EQ(ExperimentSetupBLEScanner::Instance(), made);
    ExperimentSetupBLEScanner::DestroyInstance();
    EXPECT_EQ(ExperimentSetupBLEScanner::Instance(), nullptr);
    EXPECT_TRUE(made.isNull());
    ExperimentSetupBLEScanner::DestroyInstance();

    // A parent that goes first takes the scanner and the pointer with it.
    {
        QObject parent;
        ExperimentSetupBLEScanner::CreateInstance(&parent);
        ASSERT_NE(ExperimentSetupBLEScanner::Instance(), nullptr);
    }
    EXPECT_EQ(ExperimentSetupBLEScanner::Instance(), nullptr);
}

TEST(ExperimentSetupBLEScannerInstance, WithoutAHardwareManagerTheScanIsOnlyCounted)
{
    LogCapture log;
    TestClock clock;
    ExperimentSetupBLEScanner scanner(nullptr);
    BLEScanRequest window(&scanner);
    window.Start();
    EXPECT_TRUE(scanner.IsScanning());
    EXPECT_FALSE(scanner.IsHubBusy());
    EXPECT_TRUE(log.Contains(QStringLiteral("There is no hardware manager")));
    window.Stop();
    EXPECT_FALSE(scanner.IsScanning());
}

TEST_F(ExperimentSetupBLEScannerTest, AStartThatNeverReturnsHoldsNobodyAndDestructionWaitsForBothWorkers)
{
    mHub.Hold();
    BLEScanRequest window(mScanner.get());
    BLEScanRequest other(mScanner.get());
    // Every request returns at once while the hub's start hangs.
    window.Start();
    window.Stop();
    other.Start();
    window.Start();
    other.Stop();
    window.Stop();
    ASSERT_TRUE(WaitWithoutEvents([this] { return mHub.RunningCount() == 1; }));
    Advance(2 * ExperimentSetupBLEScanner::TimeoutMs);
    EXPECT_FALSE(mScanner->IsScanning());
    EXPECT_TRUE(mScanner->IsHubBusy());
    EXPECT_EQ(mHub.RunningCount(), 1);

    // The scanner goes while the start still runs: it waits for it, then for the stop.
    std::atomic<bool> destroying { false };
    std::thread releaser([this, &destroying] {
        if (WaitWithoutEvents([&destroying] { return destroying.load(); }))
            mHub.Release();
    });
    destroying = true;
    mScanner.reset();
    releaser.join();
    EXPECT_EQ(mHub.RunningCount(), 0);
    EXPECT_EQ(mHub.Calls(), QStringList({ "start", "start ended", "stop", "stop ended" }));
    EXPECT_FALSE(mHub.Overlapped());
    EXPECT_FALSE(mHub.WasStuck());
}

TEST_F(ExperimentSetupBLEScannerTest, DestroyingTheScannerWhileScanningStopsTheHubsScan)
{
    BLEScanRequest window(mScanner.get());
    window.Start();
    ASSERT_TRUE(Settle());
    mScanner.reset();
    EXPECT_EQ(mHub.Calls(), QStringList({ "start", "start ended", "stop", "stop ended" }));
    EXPECT_FALSE(window.IsHeld());
}

namespace {

// The scanner on a hub whose scan start and stop take 5 s of the test clock each.
class SlowHubScanTest : public ExperimentSetupBLEScannerTest
{
protected:
    SlowHubScanTest()
        : ExperimentSetupBLEScannerTest(5000)
    {
    }

    // Moves the clock in poll steps, while a hub call waits for it, until the hub has done what it
    // was asked. A clock moved while the worker has yet to begin its call (a busy machine) would run
    // on to the scan's time-out and end the requests under test.
    bool SettleAdvancing()
    {
        return WaitHandingOutEvents([this] {
            if (mHub.RunningCount() > 0)
                mClock.AdvanceMs(PollMs);
            return !mScanner->IsHubBusy();
        });
    }

    static constexpr int PollMs = 50;
};

// The main thread's poll: the test time of each elapse.
class PollRecorder : public ZEventHandlerHost
{
public:
    PollRecorder(ZTimer& timer, const TestClock& clock)
        : mClock(clock)
    {
        timer.Elapsed.AddHandler(ZTwoArgDelegate(this, &PollRecorder::OnPoll));
    }
    void OnPoll(ZTimer&, ZTimerElapsedEventArgs&) { mTimes << mClock.NowMs(); }
    qint64 LargestGapMs() const
    {
        qint64 largest = 0;
        for (int i = 1; i < mTimes.size(); ++i)
            largest = std::max(largest, mTimes.at(i) - mTimes.at(i - 1));
        return largest;
    }

    const TestClock& mClock;
    QVector<qint64> mTimes;
};

} // namespace

TEST_F(SlowHubScanTest, ThePollGoesOnWhileTheHubTakesFiveSecondsToStartAndStop)
{
    ZTimer poll;
    poll.SetInterval(PollMs);
    PollRecorder recorder(poll, mClock);
    poll.Start();
    BLEScanRequest window(mScanner.get());
    // Start, stop and start again within the first second, then stop once the hub has started.
    const std::map<qint64, bool> requests { { 0, true }, { 300, false }, { 600, true }, { 7000, false } };
    QElapsedTimer real;
    qint64 longestCallMs = 0;
    for (qint64 now = 0; now < 20000; now += PollMs) {
        const auto request = requests.find(now);
        if (request != requests.end()) {
            real.start();
            if (request->second)
                window.Start();
            else
                window.Stop();
            longestCallMs = std::max(longestCallMs, real.elapsed());
        }
        mClock.AdvanceMs(PollMs);
        HandOutPostedEvents();
        if (now == 1000) {
            // The stop and the start that waited behind the running start cancelled out.
            ASSERT_TRUE(WaitWithoutEvents([this] { return mHub.RunningCount() == 1; }));
            EXPECT_TRUE(mScanner->IsScanning());
            EXPECT_EQ(mHub.Calls(), QStringList({ "start" }));
        }
    }
    ASSERT_TRUE(SettleAdvancing());
    EXPECT_EQ(recorder.mTimes.size(), int(mClock.NowMs() / PollMs));
    EXPECT_LE(recorder.LargestGapMs(), 100);
    // A request never waits on a worker (one that did would wait for a clock that nobody moves).
    EXPECT_LT(longestCallMs, 1000);
    EXPECT_EQ(mHub.Calls(), QStringList({ "start", "start ended", "stop", "stop ended" }));
    EXPECT_FALSE(mHub.Overlapped());
    EXPECT_FALSE(mHub.WasStuck());
}

TEST_F(SlowHubScanTest, AStopAskedDuringTheStartRunsAfterIt)
{
    BLEScanRequest window(mScanner.get());
    window.Start();
    mClock.AdvanceMs(1000);
    window.Stop();
    EXPECT_FALSE(mScanner->IsScanning());
    EXPECT_TRUE(mScanner->IsHubBusy());
    ASSERT_TRUE(SettleAdvancing());
    EXPECT_EQ(mHub.Calls(), QStringList({ "start", "start ended", "stop", "stop ended" }));
    EXPECT_FALSE(mHub.Overlapped());
    // Asked again during the stop, the scan starts once the stop is done.
    window.Start();
    ASSERT_TRUE(SettleAdvancing());
    window.Stop();
    mClock.AdvanceMs(1000);
    window.Start();
    ASSERT_TRUE(SettleAdvancing());
    EXPECT_EQ(mHub.Calls().mid(4),
        QStringList({ "start", "start ended", "stop", "stop ended", "start", "start ended" }));
    EXPECT_TRUE(mScanner->IsScanning());
    window.Stop();
    ASSERT_TRUE(SettleAdvancing());
    EXPECT_FALSE(mHub.Overlapped());
}
