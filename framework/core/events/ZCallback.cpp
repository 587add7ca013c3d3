#include "framework/core/events/ZCallback.h"

#include <utility>

ZCallback::ZCallback(ZCallback&& other) noexcept : mCallback(other.Take())
{
}

ZCallback& ZCallback::operator=(ZCallback&& other) noexcept
{
    if (this == &other)
        return *this;
    ICallback* incoming = other.Take();
    ICallback* previous = nullptr;
    {
        QMutexLocker lock(&mMutex);
        previous = std::exchange(mCallback, incoming);
    }
    delete previous;
    return *this;
}

ZCallback::~ZCallback()
{
    QMutexLocker lock(&mMutex);
    delete std::exchange(mCallback, nullptr);
}

bool ZCallback::IsEmpty() const
{
    QMutexLocker lock(&mMutex);
    return mCallback == nullptr;
}

bool ZCallback::Call()
{
    QMutexLocker lock(&mMutex);
    if (!mCallback)
        return false;
    mCallback->Call();
    return true;
}

ICallback* ZCallback::Take() noexcept
{
    QMutexLocker lock(&mMutex);
    return std::exchange(mCallback, nullptr);
}
