#include "tests/support/ble/sensor/DelayedFrameQueue.h"

DelayedFrameQueue::DelayedFrameQueue(Sender send)
    : mSend(std::move(send))
    , mThread([this] { Run(); })
{
}

DelayedFrameQueue::~DelayedFrameQueue()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
        mFrames.clear();
    }
    mChanged.notify_all();
    mThread.join();
}

void DelayedFrameQueue::Post(const QByteArray& frame, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // A frame never overtakes one posted before it.
        Clock::time_point due = Clock::now() + std::chrono::milliseconds(delayMs);
        if (!mFrames.empty() && mFrames.back().first > due)
            due = mFrames.back().first;
        mFrames.emplace_back(due, frame);
    }
    mChanged.notify_all();
}

void DelayedFrameQueue::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFrames.clear();
}

void DelayedFrameQueue::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mStopping) {
        if (mFrames.empty()) {
            mChanged.wait(lock);
            continue;
        }
        const Clock::time_point due = mFrames.front().first;
        if (Clock::now() < due) {
            mChanged.wait_until(lock, due);
            continue;
        }
        const QByteArray frame = std::move(mFrames.front().second);
        mFrames.pop_front();
        // Sent without the lock: the sender may take the device's own lock, under which Clear runs.
        lock.unlock();
        mSend(frame);
        lock.lock();
    }
}
