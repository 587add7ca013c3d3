#pragma once
#include <QtGlobal>

#include <memory>

// A first-in first-out ring of received bytes with a fixed capacity, the store behind a device's
// received-data queues. Its storage is allocated by the first append and never again, so appending
// and taking are O(n) copies without allocation. Threading: none of its own; the device that owns
// it guards it with its queue mutex.
class ByteQueue
{
public:
    explicit ByteQueue(qint64 capacity);
    ~ByteQueue();
    ByteQueue(const ByteQueue&) = delete;
    ByteQueue& operator=(const ByteQueue&) = delete;

    qint64 Capacity() const { return mCapacity; }
    qint64 Count() const { return mCount; }
    qint64 Free() const { return mCapacity - mCount; }

    // All or nothing: false (nothing appended) when the bytes do not fit.
    bool Append(const quint8* data, qint64 length);
    // Takes at most maximum bytes, rounded down to whole units of unit bytes (unit < 1 counts as 1);
    // returns the bytes taken.
    qint64 Take(quint8* buffer, qint64 maximum, qint64 unit = 1);
    void Clear();

private:
    qint64 mCapacity;
    std::unique_ptr<quint8[]> mStorage;
    qint64 mHead = 0; // index of the oldest byte
    qint64 mCount = 0;
};
