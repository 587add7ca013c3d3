/*
 * Runs WinBTScanner on scripted inquiries, so no Bluetooth adapter is needed. The scanner gets a
 * factory whose inquiries each play prepared rounds and write what happened to a shared
 * InquiryLog. The log's mutex guards what the inquiry thread and the test thread both touch, and
 * the rounds are filled in before the scanner starts. The tests then poll with qWaitFor, which
 * keeps the test thread's event loop running meanwhile.
 */
#include "hardware/transports/bt/WinBTScanner.h"

#include "tests/support/timing/TestClock.h"

#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the scripted inquiries did, seen from the test thread.
struct InquiryLog
{
    std::mutex mMutex;
    // Each round's devices; a round past the last one never finishes.
    std::vector<std::vector<BTFoundDevice>> mRounds;
    // Doubles as the index of the next round, and goes on counting across inquiries that share the
    // log.
    int mStarted = 0;
    int mFinished = 0;
    // Holds whether Stop ran on the thread that built the inquiry: a call from another thread
    // leaves it false, just like no call. mDestroyed works the same way for the destructor.
    bool mStopped = false;
    bool mDestroyed = false;
    std::thread::id mThread;

    int Started()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mStarted;
    }
    int Finished()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mFinished;
    }
};

// Reports its round's devices from the inquiry thread's event loop, as an adapter would.
class ScriptedInquiry : public IBTInquiry
{
public:
    explicit ScriptedInquiry(std::shared_ptr<InquiryLog> log)
        : mLog(std::move(log))
    {
        std::lock_guard<std::mutex> lock(mLog->mMutex);
        mLog->mThread = std::this_thread::get_id();
    }
    ~ScriptedInquiry() override
    {
        std::lock_guard<std::mutex> lock(mLog->mMutex);
        mLog->mDestroyed = std::this_thread::get_id() == mLog->mThread;
    }

    void Start(FoundHandler found, FinishedHandler finished) override
    {
        std::vector<BTFoundDevice> devices;
        bool finishes = false;
        {
            std::lock_guard<std::mutex> lock(mLog->mMutex);
            const size_t round = size_t(mLog->mStarted++);
            // With two rounds scripted, the Start calls numbered 0 and 1 finish and number 2
            // hangs; with none scripted the very first one hangs.
            finishes = round < mLog->mRounds.size();
            if (finishes)
                devices = mLog->mRounds[round];
        }
        // The zero timer puts the report off to the event loop, so Start returns before a handler
        // runs. The devices and handlers are captured by copy because the locals are gone by then.
        // Capturing this is fine, as the call is dropped once mContext is destroyed.
        QTimer::singleShot(0, &mContext, [this, devices, finishes, found, finished] {
            for (const BTFoundDevice& device : devices)
                found(device.mName, device.mAnswered);
            if (!finishes)
                return;
            {
                // The lock ends before finished is called: a handler that called Stop or Start on
                // this thread would otherwise deadlock on the same mutex.
                std::lock_guard<std::mutex> lock(mLog->mMutex);
                ++mLog->mFinished;
            }
            finished(true);
        });
    }

    void Stop() override
    {
        std::lock_guard<std::mutex> lock(mLog->mMutex);
        mLog->mStopped = std::this_thread::get_id() == mLog->mThread;
    }

private:
    std::shared_ptr<InquiryLog> mLog;
    QObject mContext; // on the inquiry thread: its posted reports die with it
};

QStringList Names(const WinBTScanner& scanner)
{
    QStringList names;
    for (const BTFoundDevice& device : scanner.GetFoundDevices())
        names << device.mName + (device.mAnswered ? "" : " (remembered)");
    return names;
}

WinBTScanner::InquiryFactory Scripted(const std::shared_ptr<InquiryLog>& log)
{
    // The lambda keeps its own reference to the log, and the inquiry is built on whichever thread
    // calls the factory; that thread is the one the log remembers.
    return [log] { return std::make_unique<ScriptedInquiry>(log); };
}

} // namespace

TEST(WinBTScanner, ListsWhatTheInquiriesFindAndDropsWhatALaterOneNoLongerFinds)
{
    TestClock clock;
    auto log = std::make_shared<InquiryLog>();
    log->mRounds = { { { "Skerrit 1", true }, { "BrenxLink 2", false } }, { { "Skerrit 1", true } } };
    WinBTScanner scanner(Scripted(log));
    scanner.Start();
    // A second Start while running must not begin another inquiry; the check that Started is still
    // 1 just before the pause ends would show it.
    scanner.Start();
    EXPECT_TRUE(scanner.IsRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->Finished() == 1; }, 5000));
    EXPECT_EQ(Names(scanner), QStringList({ "Skerrit 1", "BrenxLink 2 (remembered)" }));

    // The next inquiry comes after the pause, on the time source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.ArmedTimerCount() == 1; }, 5000));
    // The timer has to be armed before time moves, hence the wait above. One millisecond short of
    // the pause starts nothing; the last one brings on round two, which lacks BrenxLink 2.
    ASSERT_TRUE(clock.AdvanceMs(WinBTScanner::InquiryPauseMs - 1));
    EXPECT_EQ(log->Started(), 1);
    ASSERT_TRUE(clock.AdvanceMs(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Names(scanner) == QStringList({ "Skerrit 1" }); }, 5000));
    scanner.Stop();
    EXPECT_FALSE(scanner.IsRunning());
    EXPECT_EQ(Names(scanner), QStringList({ "Skerrit 1" })) << "the list outlives the inquiries";
}

TEST(WinBTScanner, StoppingJoinsTheInquiryThreadWhichEndsItsInquiryThere)
{
    auto log = std::make_shared<InquiryLog>(); // no round finishes
    WinBTScanner scanner(Scripted(log));
    scanner.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->Started() == 1; }, 5000));
    scanner.Stop();
    EXPECT_FALSE(scanner.IsRunning());
    {
        std::lock_guard<std::mutex> lock(log->mMutex);
        EXPECT_NE(log->mThread, std::this_thread::get_id());
        EXPECT_TRUE(log->mStopped);
        EXPECT_TRUE(log->mDestroyed) << "destroyed on its own thread before Stop returned";
    }
    // Stopping a scanner that is already stopped has to return without harm.
    scanner.Stop();

    // Started again, it runs a new thread with a new inquiry.
    scanner.Start();
    // The scanner goes out of scope still running, so its destructor has to cope with an inquiry
    // that never finishes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->Started() == 2; }, 5000));
}

TEST(WinBTScanner, TheProcessWideScannerIsMadeOnceAndDeletedWithItsPointer)
{
    WinBTScanner* scanner = WinBTScanner::Instance();
    EXPECT_EQ(WinBTScanner::Instance(), scanner);
    EXPECT_FALSE(scanner->IsRunning());
    EXPECT_TRUE(scanner->GetFoundDevices().isEmpty());
    WinBTScanner::DeleteInstance();
    // The second call finds no instance left and must do nothing.
    WinBTScanner::DeleteInstance();
}
