/*
 * Checks how a result made on one thread reaches a handler on its owner's thread, and what happens
 * when it cannot. A completion callback delivers through the queue attached to the thread it was
 * made on; with waiting set, Invoke blocks the worker until the handler ran or delivery became
 * impossible. Because the owner lives on the test's main thread, results arrive only while that
 * thread handles events, so the tests choose between waits that handle events and waits that do
 * not. The last two tests exercise ZThreadMessenger directly, which posts to a queue until it is
 * released.
 */
#include "framework/core/threads/ZThreadCompletionCallback.h"
#include "framework/core/events/ZCallback0.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadMessenger.h"
#include "framework/core/threads/ZThreadMessengerManager.h"
#include "tests/framework/core/threads/ThreadTestSupport.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Result
{
    int mValue = 0;
    // Gives the result memory of its own on the heap, so handing it between threads involves more
    // than copying a number.
    std::vector<int> mPayload;
};

// The owner of a worker: lives on the test's main thread and records the results it receives.
// Handlers run on the owner's thread, or on the worker's when the owner has no queue.
class Owner
{
public:
    void OnResult(Result result)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mValues.push_back(result.mValue);
        mThreads.push_back(QThread::currentThread());
    }
    // Has the signature that callbacks declared with Result& need; recording is shared with the
    // by-value handler.
    void OnReferenceResult(Result& result) { OnResult(result); }

    std::vector<int> Values() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mValues;
    }
    std::vector<QThread*> Threads() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mThreads;
    }

private:
    mutable std::mutex mMutex;
    std::vector<int> mValues;
    std::vector<QThread*> mThreads;
};

Result MakeResult(int value)
{
    return Result { value, std::vector<int>(16, value) };
}

// A worker thread that runs one job and says when it is done.
class Worker
{
public:
    // The job starts during construction, so whatever it captures must be ready before the Worker
    // is made.
    explicit Worker(std::function<void()> job)
        : mThread([this, job = std::move(job)] {
            job();
            mDone = true;
        })
    {
    }
    // Blocks until the job returns, without handling events: a job still waiting for this thread
    // would hang here, so tests call WaitDone first.
    ~Worker() { mThread.join(); }
    // Handles the calling thread's events while it waits, which is what lets a result queued for
    // the main thread be delivered and the worker go on.
    bool WaitDone(int milliseconds)
    {
        return QTest::qWaitFor([this] { return mDone.load(); }, milliseconds);
    }

private:
    // Declared before mThread so that it is initialised before the thread that sets it starts.
    std::atomic<bool> mDone { false };
    std::thread mThread;
};

} // namespace

TEST(ZThreadCompletionCallback, ResultsComeHomeOnTheOwnersThreadInOrder)
{
    WinThreadWithMessageQueue mainQueue;
    // Must come before the completion is made, or the callback would find no queue for this thread
    // and run its handler on the worker.
    mainQueue.Attach(QThread::currentThread());
    Owner owner;
    auto completion = std::make_unique<ZThreadCompletionCallback<Result>>(&owner, &Owner::OnResult);

    WinThreadWithMessageQueue worker;
    worker.Start();
    struct Job
    {
        void Run()
        {
            for (int value = 1; value <= 3; ++value)
                mCompletion->Invoke(MakeResult(value));
        }
        ZThreadCompletionCallback<Result>* mCompletion;
    } job { completion.get() };
    // The work holds a plain pointer to job, a local of this test, so the worker has to finish
    // before the test ends.
    worker.PostWork(ZCallback(new ZCallback0<Job, Job>(&job, &Job::Run)));

    // Without events handled here, the three results would stay in the main thread's queue.
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.Values().size() == 3; }, 5000));
    EXPECT_EQ(owner.Values(), (std::vector<int> { 1, 2, 3 }));
    for (QThread* thread : owner.Threads())
        EXPECT_EQ(thread, QThread::currentThread());
    worker.PostQuit();
    ASSERT_TRUE(worker.GetThread()->wait(5000));
}

TEST(ZThreadCompletionCallback, WaitingWorkerResumesAfterTheHandlerRan)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    Owner owner;
    ZThreadCompletionCallback<Result> completion(&owner, &Owner::OnResult, true);

    std::vector<int> seenWhenReturned;
    {
        Worker worker([&] {
            completion.Invoke(MakeResult(7));
            // Taken on the worker right after Invoke returns: a 7 in it means the handler had
            // finished by then. Reading it below is free of a race because the Worker's destructor
            // has joined the thread.
            seenWhenReturned = owner.Values();
        });
        EXPECT_TRUE(worker.WaitDone(5000));
    }
    EXPECT_EQ(seenWhenReturned, std::vector<int> { 7 });
}

TEST(ZThreadCompletionCallback, WaitingWorkerWakesWhenItsResultCannotArrive)
{
    struct Case
    {
        const char* name;
        // Runs on the owner's thread once the worker waits (or, with early set, before it invokes).
        std::function<void(std::unique_ptr<WinThreadWithMessageQueue>&, ZThreadCompletionCallback<Result>&)>
            shutDown;
        bool early;
    };
    const Case cases[] = {
        { "the owner releases the callback", [](auto&, auto& completion) { completion.Release(); }, false },
        { "the owner's queue dies with the result queued", [](auto& queue, auto&) { queue.reset(); }, false },
        { "the owner's queue died before the result was sent", [](auto& queue, auto&) { queue.reset(); },
            true },
    };
    for (const Case& c : cases) {
        auto mainQueue = std::make_unique<WinThreadWithMessageQueue>();
        mainQueue->Attach(QThread::currentThread());
        Owner owner;
        ZThreadCompletionCallback<Result> completion(&owner, &Owner::OnResult, true);
        if (c.early)
            c.shutDown(mainQueue, completion);
        {
            // Read before the worker exists, so any rise means that its result has been posted.
            const quint64 posted = PostCountOfThisThread();
            Worker worker([&] { completion.Invoke(MakeResult(1)); });
            if (!c.early) {
                // No events are handled here, so the result stays queued while the worker waits.
                ASSERT_TRUE(WaitWithoutEvents([&] { return PostCountOfThisThread() > posted; }));
                c.shutDown(mainQueue, completion);
            }
            const bool woke = worker.WaitDone(5000);
            EXPECT_TRUE(woke) << c.name;
            // Frees a worker that is still blocked, so that a failed case is reported and does not
            // hang in the Worker's destructor.
            if (!woke)
                completion.Release();
        }
        // Handles whatever is still queued for this thread, so a late delivery would show up in
        // the check that follows.
        QCoreApplication::sendPostedEvents();
        // In the third case the owner had a queue and lost it, so the result is dropped; the
        // handler must not run on the worker instead, as it does for an owner that never had a
        // queue.
        EXPECT_TRUE(owner.Values().empty()) << c.name;
    }
}

TEST(ZThreadCompletionCallback, WithoutAQueueTheHandlerRunsOnTheInvokingThread)
{
    Owner owner;
    // No queue is attached to this thread, so waiting has nothing to wait for and Invoke must
    // return after calling the handler directly.
    ZThreadCompletionCallback<Result> completion(&owner, &Owner::OnResult, true);
    QThread* workerThread = nullptr;
    std::thread([&] {
        workerThread = QThread::currentThread();
        completion.Invoke(MakeResult(3));
    }).join();
    EXPECT_EQ(owner.Values(), std::vector<int> { 3 });
    EXPECT_EQ(owner.Threads(), std::vector<QThread*> { workerThread });
}

TEST(ZThreadCompletionCallback, OnTheOwnersThreadTheHandlerRunsAtOnceEvenWhenWaiting)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    Owner owner;
    ZThreadCompletionCallback<Result&> completion(&owner, &Owner::OnReferenceResult, true);
    Result result = MakeResult(5);
    // Queuing the result and waiting for it here would block the very thread that has to deliver
    // it. No events are handled before the check, so the 5 can only come from a direct call.
    completion.Invoke(result);
    EXPECT_EQ(owner.Values(), std::vector<int> { 5 });
}

TEST(ZThreadCompletionCallback, CloneDeliversToTheSameThreadAfterTheOriginalIsGone)
{
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    Owner owner;
    auto original = std::make_unique<ZThreadCompletionCallback<Result&>>(&owner, &Owner::OnReferenceResult);
    std::unique_ptr<ICallbackWithOutput<Result&>> clone(original->Clone());
    // The clone must stand on its own, with its own way to the owner's thread.
    original.reset();
    std::thread([&] {
        // This local is gone once the thread ends, while the handler runs later on the main
        // thread, so the delivery cannot depend on the reference despite the Result& signature.
        Result result = MakeResult(9);
        clone->Invoke(result);
    }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.Values().empty(); }, 5000));
    EXPECT_EQ(owner.Threads(), std::vector<QThread*> { QThread::currentThread() });
}

TEST(ZThreadMessenger, ReleasedMessengerDropsQueuedDeliveriesEvenOnceFreed)
{
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    WorkTally blocker;
    WorkTally delivered;
    WinThreadWithMessageQueue worker;
    worker.Start();
    // Holds up the worker so that the delivery posted next stays queued while the messenger is
    // released and freed. The limit of ten seconds keeps the worker from waiting without end.
    worker.PostWork(
        ZCallback(new TalliedWork(&blocker, [opened] { opened.wait_for(std::chrono::seconds(10)); })));

    // Created with plain new and given up through Release, not delete; the pointer must not be
    // used after that.
    auto* messenger = new ZThreadMessenger(worker.GetQueue());
    EXPECT_TRUE(messenger->Deliver(ZCallback(new TalliedWork(&delivered))));
    messenger->Release();
    // The manager frees the messenger while its delivery still waits in the worker's queue.
    EXPECT_TRUE(QTest::qWaitFor([] { return ZThreadMessengerManager::PendingCount() == 0; }, 5000));
    // Opened only after the messenger is gone, so the worker reaches the queued delivery when its
    // sender no longer exists.
    open.set_value();
    worker.PostQuit();
    ASSERT_TRUE(worker.GetThread()->wait(5000));
    // The worker took the delivery from its queue but skipped the work; the single death shows
    // that it was still deleted.
    EXPECT_EQ(delivered.mRuns, 0);
    EXPECT_EQ(delivered.mDeaths, 1);
}

TEST(ZThreadMessenger, WithoutTargetNothingIsDelivered)
{
    WorkTally tally;
    ZThreadMessenger* messenger = new ZThreadMessenger(nullptr);
    EXPECT_FALSE(messenger->HasTarget());
    // A refused delivery takes over the callback all the same and deletes it, as the one death
    // shows.
    EXPECT_FALSE(messenger->Deliver(ZCallback(new TalliedWork(&tally))));
    EXPECT_EQ(tally.mDeaths, 1);
    messenger->Release();
}
