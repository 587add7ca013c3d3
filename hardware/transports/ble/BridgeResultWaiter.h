#pragma once
#include <condition_variable>
#include <mutex>

// Where a caller of the bridge link waits for the Result of its request. The link's socket thread
// completes it once: with the Result, or with false when the request timed out or the link closed;
// that thread's timer bounds every wait. Shared by the caller and the socket thread.
class BridgeResultWaiter
{
public:
    void Complete(bool value)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mDone)
            return;
        mDone = true;
        mValue = value;
        mCompleted.notify_all();
    }

    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mCompleted.wait(lock, [this] { return mDone; });
        return mValue;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCompleted;
    bool mDone = false;
    bool mValue = false;
};
