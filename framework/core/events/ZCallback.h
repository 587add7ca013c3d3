#pragma once
#include "framework/core/events/ICallback.h"

#include <mutex>

// The owning holder of one callback, in which work changes hands between timers, queues and
// threads. Move-only: moving takes the callback out of the source. The callback runs with the
// holder's mutex locked, and a callback that never ran is deleted with its holder, under the same
// mutex, so another thread cannot delete it while it runs. (std::mutex rather than QMutex: the
// thread sanitizer sees through it.)
class ZCallback
{
public:
    ZCallback() noexcept = default;
    explicit ZCallback(ICallback* callback) noexcept
        : mCallback(callback)
    {
    }
    ZCallback(ZCallback&& other) noexcept;
    ZCallback& operator=(ZCallback&& other) noexcept;
    ZCallback(const ZCallback&) = delete;
    ZCallback& operator=(const ZCallback&) = delete;
    ~ZCallback();

    bool IsEmpty() const;

    // Runs the held callback under the mutex; false when the holder is empty. An exception of the
    // callback passes to the caller with the mutex unlocked and the callback kept.
    bool Call();

    // Hands the callback over to the caller, leaving the holder empty.
    ICallback* Take() noexcept;

private:
    mutable std::mutex mMutex;
    ICallback* mCallback = nullptr;
};
