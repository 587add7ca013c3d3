#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Holds a worker inside the evaluation of a row until the test releases it; the test waits, bounded,
// until the worker is held.
class RowLatch
{
public:
    // On the worker: tells that it is held, then waits for the release.
    void Hold()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mHeld = true;
        mChanged.notify_all();
        mChanged.wait(lock, [&] { return mReleased; });
    }
    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, std::chrono::seconds(10), [&] { return mHeld; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReleased = true;
        mChanged.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mHeld = false;
    bool mReleased = false;
};
