/*
 * Checks the life of a message queue bound to a thread: posting before the start, running in
 * order, quitting, surviving exceptions, finding the current thread's queue and being destroyed
 * with work pending. Posted work carries a WorkTally that counts runs and deletions apart, so a
 * test can tell work that was refused or dropped from work that ran. Tests that quit a worker wait
 * for its thread before they read final results. Tallies and logs are declared before the queue
 * they serve, because the work holds plain pointers to them and the queue is destroyed first.
 */
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/_ThreadWithMessageQueueQT.h"
#include "tests/framework/core/threads/ThreadTestSupport.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <atomic>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Records the order in which work ran, and on which thread; guarded by its mutex.
struct RunLog
{
    void Add(char name)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mNames.push_back(name);
        mThreads.push_back(QThread::currentThread());
    }
    std::string Names() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mNames;
    }
    // Returns a copy made under the lock, so the caller can walk it without holding the mutex.
    std::vector<QThread*> Threads() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mThreads;
    }

    // Mutable because the const readers have to lock it too.
    mutable std::mutex mMutex;
    std::string mNames;
    std::vector<QThread*> mThreads;
};

// The ZCallback takes over the new work; its deletion, run or not, raises mDeaths by one.
ZCallback Work(WorkTally* tally, std::function<void()> step = nullptr)
{
    return ZCallback(new TalliedWork(tally, std::move(step)));
}

} // namespace

TEST(WinThreadWithMessageQueue, WorkBeforeStartIsDeletedUnrunWithALogLine)
{
    LogCapture log;
    WorkTally tally;
    WinThreadWithMessageQueue queue;
    EXPECT_FALSE(queue.PostWork(Work(&tally)));
    EXPECT_FALSE(queue.PostQuit(Work(&tally)));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("WinThreadWithMessageQueue::PostWork: Error, thread not started")));
    EXPECT_EQ(tally.mRuns, 0);
    // Both refused posts were deleted, the quit's work included, so a caller need not clean up
    // after false.
    EXPECT_EQ(tally.mDeaths, 2);
}

TEST(WinThreadWithMessageQueue, WorkRunsInOrderOnTheWorkerAndNothingAfterQuit)
{
    RunLog runs;
    WorkTally tally;
    WinThreadWithMessageQueue queue;
    queue.Start();
    for (char name : { 'A', 'B', 'C' })
        EXPECT_TRUE(queue.PostWork(Work(&tally, [&runs, name] { runs.Add(name); })));
    EXPECT_TRUE(queue.PostQuit(Work(&tally, [&runs] { runs.Add('Q'); })));
    EXPECT_FALSE(queue.PostWork(Work(&tally, [&runs] { runs.Add('D'); })));
    // PostQuit does not wait for the worker; the log and tally are final only once the thread has
    // ended.
    ASSERT_TRUE(queue.GetThread()->wait(5000));

    EXPECT_EQ(runs.Names(), "ABCQ");
    for (QThread* thread : runs.Threads())
        EXPECT_EQ(thread, queue.GetThread());
    EXPECT_NE(queue.GetThread(), QThread::currentThread());
    // A, B, C and Q ran, which makes four; D was refused after the quit but still deleted, which
    // makes five deaths.
    EXPECT_EQ(tally.mRuns, 4);
    EXPECT_EQ(tally.mDeaths, 5);
}

TEST(WinThreadWithMessageQueue, ExceptionsAreLoggedAndTheThreadGoesOn)
{
    LogCapture log;
    RunLog runs;
    WorkTally tally;
    WinThreadWithMessageQueue queue;
    queue.Start();
    queue.PostWork(Work(&tally, [] { throw std::runtime_error("sensor gone"); }));
    queue.PostWork(Work(&tally, [&runs] { runs.Add('A'); }));
    // Not derived from std::exception, so it has no message and is logged as unknown.
    queue.PostWork(Work(&tally, [] { throw 42; }));
    // A throwing quit callback must still let the thread end, or the wait below would time out.
    queue.PostQuit(Work(&tally, [] { throw std::logic_error("late failure"); }));
    ASSERT_TRUE(queue.GetThread()->wait(5000));

    EXPECT_EQ(runs.Names(), "A");
    EXPECT_TRUE(log.Contains(QStringLiteral("Exception caught: sensor gone")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Exception caught: late failure")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Exception caught: unknown exception")));
    // The three throwing steps never reach the run counter, so deaths are what show that no work
    // leaked.
    EXPECT_EQ(tally.mDeaths, 4);
}

TEST(WinThreadWithMessageQueue, EachThreadFindsItsOwnQueue)
{
    EXPECT_EQ(WinThreadWithMessageQueue::GetCurrentThreadQueue(), nullptr);

    // Atomic because the thread checker cannot see the ordering that QThread::wait gives.
    std::atomic<_ThreadWithMessageQueueQT*> seenOnWorker { nullptr };
    WorkTally tally;
    WinThreadWithMessageQueue worker;
    worker.Start();
    worker.PostQuit(Work(&tally, [&] { seenOnWorker = WinThreadWithMessageQueue::GetCurrentThreadQueue(); }));
    ASSERT_TRUE(worker.GetThread()->wait(5000));
    EXPECT_EQ(seenOnWorker.load(), worker.GetQueue());
    // Reading the tally's atomics also orders the worker's last writes before this frame ends, which
    // the thread checker needs when later tests of the program reuse the stack.
    EXPECT_EQ(tally.mRuns, 1);
    EXPECT_EQ(tally.mDeaths, 1);

    // Starts as a non-null queue, so the null expected below proves that the lookup really
    // answered null.
    _ThreadWithMessageQueueQT* seenOnPlainThread = worker.GetQueue();
    std::thread([&] { seenOnPlainThread = WinThreadWithMessageQueue::GetCurrentThreadQueue(); }).join();
    EXPECT_EQ(seenOnPlainThread, nullptr);

    {
        WinThreadWithMessageQueue main;
        main.Attach(QThread::currentThread());
        // A second Attach must change nothing: the queue stays with the thread it was first given.
        main.Attach(worker.GetThread());
        EXPECT_EQ(main.GetThread(), QThread::currentThread());
        EXPECT_EQ(WinThreadWithMessageQueue::GetCurrentThreadQueue(), main.GetQueue());
    }
    // An attached queue leaves its thread alone, and no longer answers for it.
    EXPECT_EQ(WinThreadWithMessageQueue::GetCurrentThreadQueue(), nullptr);
    WorkTally after;
    // A plain bool is enough, since the work runs on this same thread while qWaitFor handles
    // events.
    bool ran = false;
    WinThreadWithMessageQueue again;
    again.Attach(QThread::currentThread());
    again.PostWork(Work(&after, [&ran] { ran = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 2000));
}

TEST(WinThreadWithMessageQueue, DestructionJoinsTheWorkerAndAccountsForPendingWork)
{
    std::atomic<bool> slowWorkStarted { false };
    std::atomic<bool> slowWorkDone { false };
    WorkTally tally;
    {
        WinThreadWithMessageQueue queue;
        queue.Start();
        queue.PostWork(Work(&tally, [&] {
            slowWorkStarted = true;
            // Runs on until the owner's destruction has begun, which unregisters the queue first.
            WaitWithoutEvents([] { return WinThreadWithMessageQueue::GetCurrentThreadQueue() == nullptr; });
            slowWorkDone = true;
        }));
        for (int i = 0; i < 200; ++i)
            queue.PostWork(Work(&tally));
        // Makes sure the destructor meets work that is running, with the other 200 posts behind
        // it.
        ASSERT_TRUE(WaitWithoutEvents([&] { return slowWorkStarted.load(); }));
    }
    // The owner waited for the running work; queued work either ran or was deleted, none is lost.
    EXPECT_TRUE(slowWorkDone);
    // One slow piece of work plus 200 posted after it. How many of the 200 ran depends on timing,
    // so only the deaths are exact.
    EXPECT_EQ(tally.mDeaths, 201);
    EXPECT_GE(tally.mRuns, 1);
}

TEST(WinThreadWithMessageQueue, StartedAndDestroyedAtOnceNeverHangs)
{
    WorkTally tally;
    for (int i = 0; i < 20; ++i) {
        // The queue may be destroyed before its thread has begun to handle events, and the
        // destructor must still return. The work may run or be dropped, so the test counts only
        // deaths.
        WinThreadWithMessageQueue queue;
        queue.Start();
        queue.PostWork(Work(&tally));
    }
    EXPECT_EQ(tally.mDeaths, 20);
}
