#include "tests/support/ble/SimulatedDeviceThread.h"

#include <chrono>

SimulatedDeviceThread::SimulatedDeviceThread()
    : mThread([this] { Run(); })
{
}

SimulatedDeviceThread::~SimulatedDeviceThread()
{
    End();
}

void SimulatedDeviceThread::End()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mClosing = true;
        mChanged.notify_all();
    }
    if (mThread.joinable())
        mThread.join();
}

void SimulatedDeviceThread::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mChanged.wait(lock, [this] { return mClosing || !mWork.empty(); });
        if (mWork.empty())
            return;
        std::function<void()> work = std::move(mWork.front());
        mWork.pop_front();
        lock.unlock();
        work();
        lock.lock();
        ++mDone;
        mChanged.notify_all();
    }
}

void SimulatedDeviceThread::Post(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mWork.push_back(std::move(work));
    ++mQueued;
    mChanged.notify_all();
}

bool SimulatedDeviceThread::WaitUntilDelivered(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mMutex);
    const quint64 queued = mQueued;
    return mChanged.wait_for(
        lock, std::chrono::milliseconds(timeoutMs), [&] { return mDone >= queued || mClosing; });
}
