#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// A read-write lock that a thread may take again while it holds it: reads inside reads, writes inside
// writes, and reads inside its own write (a writer calls the read operations of the same object).
// Taking the write lock while holding only the read lock would wait for oneself and is refused with a
// log line. Writers are preferred over new readers; a thread that already reads is never held back.
// Built on standard primitives so that thread checkers follow the hand-overs: an uncontended take or
// release changes one atomic word, and a thread that must wait does so on a condition variable.
// Threading: any thread; every Unlock on the thread that locked.
class ZRecursiveReadWriteLock
{
public:
    ZRecursiveReadWriteLock() = default;
    ZRecursiveReadWriteLock(const ZRecursiveReadWriteLock&) = delete;
    ZRecursiveReadWriteLock& operator=(const ZRecursiveReadWriteLock&) = delete;

    void LockForRead();
    // False (nothing taken) when the calling thread holds only read locks.
    bool LockForWrite();
    void UnlockRead();
    void UnlockWrite();

    // Whether the calling thread holds the write lock.
    bool IsWriteLockedByCurrentThread() const;
    // Whether the calling thread holds the write lock of any lock.
    static bool IsAnyWriteLockedByCurrentThread();
    // Runs the call on the calling thread once it holds no write lock: at once when it holds none,
    // otherwise as its last write lock is let go, before that unlock returns, in the order given. For a
    // notice whose listeners take locks of their own, which must not wait while a writer's lock is held
    // that another thread, holding one of theirs, waits for.
    static void RunWhenWritesEnd(std::function<void()> call);
    // Threads waiting for the write lock now.
    uint32_t GetWaitingWriterCount() const;
    // Threads waiting for a read lock now.
    uint32_t GetWaitingReaderCount() const;
    // How many times the write lock was taken, takes inside a thread's own write included: a reader
    // that finds the number it saw before its read knows that nothing was written since. No lock taken.
    uint64_t GetWriteTurns() const { return mWriteTurns.load(std::memory_order_acquire); }

    // A writer whose write lock was refused reports it here before returning without a change: a
    // debug build stops at once, since the refusal is a fault of the caller. Tests that provoke a
    // refusal put a handler of their own in place; SetRefusedWriteHandler returns the previous one.
    using RefusedWriteHandler = void (*)(const char* operation);
    static void ReportRefusedWrite(const char* operation);
    static RefusedWriteHandler SetRefusedWriteHandler(RefusedWriteHandler handler);

    // Scoped holders.
    class ReadLocker
    {
    public:
        explicit ReadLocker(ZRecursiveReadWriteLock& lock)
            : mLock(&lock)
        {
            mLock->LockForRead();
        }
        ~ReadLocker() { Unlock(); }
        ReadLocker(const ReadLocker&) = delete;
        ReadLocker& operator=(const ReadLocker&) = delete;
        void Unlock()
        {
            if (mLock)
                mLock->UnlockRead();
            mLock = nullptr;
        }

    private:
        ZRecursiveReadWriteLock* mLock;
    };

    class WriteLocker
    {
    public:
        explicit WriteLocker(ZRecursiveReadWriteLock& lock)
            : mLock(lock.LockForWrite() ? &lock : nullptr)
        {
        }
        ~WriteLocker() { Unlock(); }
        WriteLocker(const WriteLocker&) = delete;
        WriteLocker& operator=(const WriteLocker&) = delete;
        bool IsLocked() const { return mLock != nullptr; }
        void Unlock()
        {
            if (mLock)
                mLock->UnlockWrite();
            mLock = nullptr;
        }

    private:
        ZRecursiveReadWriteLock* mLock;
    };

private:
    // The state word: reading threads in the low bits, the write flag, and a flag that some thread
    // waits under the mutex (a release must then wake it). Uncontended takes and releases change the
    // word alone; everything that waits goes through the mutex and the condition variable.
    static constexpr uint32_t WriterBit = 1u << 30;
    static constexpr uint32_t WaitingBit = 1u << 31;
    static constexpr uint32_t ReaderMask = WriterBit - 1;

    void LockForReadWaiting();
    void LockForWriteWaiting();
    // The state word's part of a write's end: the write flag goes, by change.
    void ReleaseWrite(uint32_t change);
    // Under the mutex: drops the waiting flag once nobody waits.
    void ClearWaitingIfIdle();

    std::atomic<uint32_t> mState { 0 };
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    uint32_t mWaitingWriters = 0;
    uint32_t mWaitingReaders = 0;
    std::atomic<uint64_t> mWriteTurns { 0 };
};
