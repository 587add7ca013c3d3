// A round trip through the message queues (work posted to a worker, its result handled back on the
// owner's thread) against a mutex and condition-variable ping-pong between two plain threads.
#include "bench/BenchApplication.h"
#include "framework/core/events/ZCallback0.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Times one request and its answer between two threads, with a single request under way at a time.
// In the queue version the job counts up on the worker and hands the number to a completion, whose
// handler sets a flag that the timed loop waits for while it processes events. The baseline passes
// the same kind of counter through flags guarded by one mutex.
class Owner
{
public:
    void OnResult(int value)
    {
        mLast = value;
        mDone = true;
    }
    int mLast = 0;
    bool mDone = false;
};

class Job
{
public:
    explicit Job(ZThreadCompletionCallback<int>* completion)
        : mCompletion(completion)
    {
    }
    void Run() { mCompletion->Invoke(++mValue); }

private:
    ZThreadCompletionCallback<int>* mCompletion;
    int mValue = 0;
};

void MessageQueueRoundTrip(benchmark::State& state)
{
    BenchApplication();
    WinThreadWithMessageQueue ownerQueue;
    ownerQueue.Attach(QThread::currentThread());
    Owner owner;
    ZThreadCompletionCallback<int> completion(&owner, &Owner::OnResult);
    Job job(&completion);
    WinThreadWithMessageQueue worker;
    worker.Start();

    for (auto _ : state) {
        // Cleared before the post; cleared after it, a result already handled could be wiped out
        // and the loop would wait on.
        owner.mDone = false;
        worker.PostWork(ZCallback(new ZCallback0<Job, Job>(&job, &Job::Run)));
        // Sleeps until events arrive, and checks the flag again because an event other than the
        // result may have woken it.
        while (!owner.mDone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    benchmark::DoNotOptimize(owner.mLast);
    completion.Release();
    worker.PostQuit();
    worker.GetThread()->wait();
}

void MessageQueueRoundTrip_Baseline(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool request = false;
    bool reply = false;
    bool stop = false;
    int value = 0;
    std::thread worker([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // Both directions share one condition variable, so each side waits on its own flag and
            // ignores other wake-ups.
            changed.wait(lock, [&] { return request || stop; });
            if (stop)
                return;
            request = false;
            ++value;
            reply = true;
            changed.notify_all();
        }
    });
    for (auto _ : state) {
        std::unique_lock<std::mutex> lock(mutex);
        request = true;
        changed.notify_all();
        // Waiting gives up the mutex, which lets the worker in to answer.
        changed.wait(lock, [&] { return reply; });
        reply = false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        changed.notify_all();
    }
    worker.join();
    benchmark::DoNotOptimize(value);
}

} // namespace

// Wall time, because the calling thread sleeps while the worker runs and its own processor time
// would miss that part.
BENCHMARK(MessageQueueRoundTrip)->UseRealTime();
BENCHMARK(MessageQueueRoundTrip_Baseline)->UseRealTime();
