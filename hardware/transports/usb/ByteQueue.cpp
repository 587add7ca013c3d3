#include "hardware/transports/usb/ByteQueue.h"

#include <algorithm>
#include <cstring>

ByteQueue::ByteQueue(qint64 capacity)
    : mCapacity(std::max<qint64>(capacity, 0))
{
}

ByteQueue::~ByteQueue() = default;

bool ByteQueue::Append(const quint8* data, qint64 length)
{
    if (length <= 0)
        return length == 0;
    if (length > Free())
        return false;
    if (!mStorage)
        mStorage.reset(new quint8[size_t(mCapacity)]);
    const qint64 tail = (mHead + mCount) % mCapacity;
    const qint64 first = std::min(length, mCapacity - tail);
    std::memcpy(mStorage.get() + tail, data, size_t(first));
    std::memcpy(mStorage.get(), data + first, size_t(length - first));
    mCount += length;
    return true;
}

qint64 ByteQueue::Take(quint8* buffer, qint64 maximum, qint64 unit)
{
    unit = std::max<qint64>(unit, 1);
    qint64 length = std::min(maximum, mCount);
    length -= length % unit;
    if (length <= 0)
        return 0;
    const qint64 first = std::min(length, mCapacity - mHead);
    std::memcpy(buffer, mStorage.get() + mHead, size_t(first));
    std::memcpy(buffer + first, mStorage.get(), size_t(length - first));
    mHead = (mHead + length) % mCapacity;
    mCount -= length;
    if (mCount == 0)
        mHead = 0;
    return length;
}

void ByteQueue::Clear()
{
    mHead = 0;
    mCount = 0;
}
