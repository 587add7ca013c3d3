/*
 * Passes ownership of the callback along by swapping the pointer for null under the mutex, so at
 * most one holder deletes it.
 */
#include "framework/core/events/ZCallback.h"

#include <utility>

ZCallback::ZCallback(ZCallback&& other) noexcept
    : mCallback(other.Take())
{
}

ZCallback& ZCallback::operator=(ZCallback&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taken before this mutex is locked, so two holders moved into each other never hold both
    // locks at once.
    ICallback* incoming = other.Take();
    ICallback* previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        previous = std::exchange(mCallback, incoming);
    }
    delete previous;
    return *this;
}

ZCallback::~ZCallback()
{
    std::lock_guard<std::mutex> lock(mMutex);
    delete std::exchange(mCallback, nullptr);
}

bool ZCallback::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCallback == nullptr;
}

bool ZCallback::Call()
{
    // The mutex is not recursive, so the callback must not use its own holder.
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mCallback)
        return false;
    mCallback->Call();
    return true;
}

ICallback* ZCallback::Take() noexcept
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::exchange(mCallback, nullptr);
}
