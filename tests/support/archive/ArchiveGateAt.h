#pragma once
#include "framework/core/platform/IArchiveFaults.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// Holds the first archive that reaches a step on its thread until the test opens the gate: a write
// that lasts as long as the test needs. Fails nothing. A gate never opened lets the archive go after
// ten seconds, so a failed test does not hang.
class ArchiveGateAt : public IArchiveFaults
{
public:
    explicit ArchiveGateAt(ArchiveStep step)
        : mStep(step)
    {
    }
    bool InjectFault(ArchiveStep step, qint64, FileError&) override
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (step != mStep || mPassed)
            return false;
        mReached = true;
        mOpened.wait_for(lock, std::chrono::seconds(10), [this] { return mOpen; });
        mPassed = true;
        return false;
    }
    // Whether an archive waits at the gate now.
    bool IsHolding()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mReached && !mPassed;
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mOpen = true;
        }
        mOpened.notify_all();
    }

private:
    ArchiveStep mStep;
    std::mutex mMutex;
    std::condition_variable mOpened;
    bool mReached = false;
    bool mOpen = false;
    bool mPassed = false;
};
