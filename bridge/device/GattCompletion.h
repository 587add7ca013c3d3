#pragma once
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

// Where a device waits for the completion of one GATT step. Shared by the waiting thread and the
// completion, which may come after the wait has given up: the first completion counts, later ones
// are ignored. Any thread.
template <typename Value> class GattCompletion
{
public:
    void Complete(const Value& value)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mValue)
            return;
        mValue = value;
        mCompleted.notify_all();
    }

    // The value, or none when it did not come within the time.
    std::optional<Value> WaitFor(int milliseconds)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mCompleted.wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)),
            [this] { return mValue.has_value(); });
        return mValue;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCompleted;
    std::optional<Value> mValue;
};
