/*
 * Runs the listener's check in a loop on its own thread, sleeping on a condition variable between
 * checks. Stop sets a flag under the mutex and wakes the sleep, and Wait then joins the thread.
 */
#include "framework/core/timing/CheckInactivityThread.h"

#include "framework/core/logging/ZCrashSignalHandler.h"
#include "framework/core/timing/ZInactivityListener.h"

#include <chrono>
#include <cstdio>

namespace {
// While checking is off the thread still wakes now and then to see whether it was switched on.
constexpr qint32 IdleWaitMs = 500;
}

CheckInactivityThread::CheckInactivityThread(ZInactivityListener* listener)
    : mListener(listener)
{
}

CheckInactivityThread::~CheckInactivityThread()
{
    // Stop must come first, or the join would wait on a loop that has not been told to end.
    Stop();
    Wait();
}

void CheckInactivityThread::Start()
{
    if (!mThread.joinable())
        mThread = std::thread(&CheckInactivityThread::Run, this);
}

void CheckInactivityThread::Wait()
{
    if (mThread.joinable())
        mThread.join();
}

void CheckInactivityThread::Stop()
{
    std::lock_guard<std::mutex> lock(mStopMutex);
    mStop = true;
    mStopCondition.notify_all();
}

void CheckInactivityThread::Run()
{
    ZCrashSignalHandler::PrepareThread();
    if (!mListener) {
        std::printf("ERROR:  Check Inactivity thread requires an instance of ZInactivity Listener!\n");
        std::fflush(stdout);
        return;
    }
    std::unique_lock<std::mutex> lock(mStopMutex);
    while (!mStop) {
        // Unlocked during the check so that Stop need not wait for it to finish.
        lock.unlock();
        mListener->Check();
        const qint32 interval = mListener->CheckInterval();
        lock.lock();
        // An interval of 0 or less becomes 500 ms; 2000 stays 2000.
        const std::chrono::milliseconds wait(interval > 0 ? interval : IdleWaitMs);
        mStopCondition.wait_for(lock, wait, [this] { return mStop; });
    }
    lock.unlock();
    std::printf("ZInactivityListener CheckInactivityThread exited\n");
    std::fflush(stdout);
}
