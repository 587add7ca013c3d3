#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"

#include <QDebug>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

void StopOnRefusedWrite(const char* operation)
{
#ifndef NDEBUG
    qFatal("%s : write lock refused while the thread holds a read lock", operation);
#else
    Q_UNUSED(operation);
#endif
}

std::atomic<ZRecursiveReadWriteLock::RefusedWriteHandler> gRefusedWriteHandler { StopOnRefusedWrite };

// What the calling thread holds of one lock. A thread's reads and writes are its own business: they
// are counted here, and the lock's state word only counts the threads that read.
struct Held
{
    const void* mLock;
    uint32_t mReads;
    uint32_t mWrites;
    // Read locks taken inside the thread's own write.
    uint32_t mWriterReads;
};

// The locks the thread holds, the one taken last at the end. Few at a time: they fit a plain array,
// which a thread reaches without an initialisation guard, and spill into a vector made past it and
// freed when it empties again (a thread ends holding no lock).
constexpr uint32_t HeldInPlace = 16;
struct HeldList
{
    Held mInPlace[HeldInPlace];
    uint32_t mCount;
    std::vector<Held>* mSpilled;
    // Calls waiting for the thread's writes to end; made with the first one.
    std::vector<std::function<void()>>* mAfterWrites;
};
// The library is loaded with the program, so its thread storage can sit in the initial block, reached
// without a call on every take and release.
#if defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define VELMARIN_INITIAL_TLS __attribute__((tls_model("initial-exec")))
#else
#define VELMARIN_INITIAL_TLS
#endif
thread_local HeldList tHeld VELMARIN_INITIAL_TLS;

Held* FindHeld(HeldList& held, const void* lock)
{
    for (uint32_t i = held.mCount; i-- > 0;)
        if (held.mInPlace[i].mLock == lock)
            return &held.mInPlace[i];
    if (held.mSpilled)
        for (Held& each : *held.mSpilled)
            if (each.mLock == lock)
                return &each;
    return nullptr;
}

void AddHeld(HeldList& held, const Held& entry)
{
    if (held.mCount < HeldInPlace) {
        held.mInPlace[held.mCount++] = entry;
        return;
    }
    if (!held.mSpilled)
        held.mSpilled = new std::vector<Held>();
    held.mSpilled->push_back(entry);
}

void DropHeld(HeldList& held, Held* entry)
{
    const std::less<const Held*> before;
    if (!before(entry, held.mInPlace) && before(entry, held.mInPlace + held.mCount)) {
        *entry = held.mInPlace[--held.mCount];
        return;
    }
    std::vector<Held>& spilled = *held.mSpilled;
    *entry = spilled.back();
    spilled.pop_back();
    if (spilled.empty()) {
        delete held.mSpilled;
        held.mSpilled = nullptr;
    }
}

bool HoldsAnyWrite(const HeldList& held)
{
    for (uint32_t i = 0; i < held.mCount; ++i)
        if (held.mInPlace[i].mWrites > 0)
            return true;
    if (held.mSpilled)
        for (const Held& each : *held.mSpilled)
            if (each.mWrites > 0)
                return true;
    return false;
}

void RunAfterWrites(HeldList& held)
{
    // Taken out first: a call that writes in turn leaves its own calls for the end of that write.
    const std::unique_ptr<std::vector<std::function<void()>>> calls(held.mAfterWrites);
    held.mAfterWrites = nullptr;
    for (const std::function<void()>& call : *calls)
        call();
}

} // namespace

void ZRecursiveReadWriteLock::LockForRead()
{
    HeldList& held = tHeld;
    if (Held* mine = FindHeld(held, this)) {
        if (mine->mWrites > 0) {
            ++mine->mWriterReads;
            return;
        }
        // Waiting here for a queued writer would deadlock: the writer waits for this thread's read.
        ++mine->mReads;
        return;
    }
    uint32_t state = mState.load(std::memory_order_relaxed);
    bool taken = false;
    while (!taken && (state & (WriterBit | WaitingBit)) == 0)
        taken = mState.compare_exchange_weak(
            state, state + 1, std::memory_order_acquire, std::memory_order_relaxed);
    if (!taken)
        LockForReadWaiting();
    AddHeld(held, Held { this, 1u, 0u, 0u });
}

void ZRecursiveReadWriteLock::LockForReadWaiting()
{
    std::unique_lock<std::mutex> guard(mMutex);
    bool waiting = false;
    for (;;) {
        uint32_t state = mState.load(std::memory_order_relaxed);
        // Writers are preferred: a new reader waits while one writes or waits to.
        if ((state & WriterBit) == 0 && mWaitingWriters == 0) {
            if (mState.compare_exchange_weak(
                    state, state + 1, std::memory_order_acquire, std::memory_order_relaxed))
                break;
            continue;
        }
        if (!waiting) {
            // Flagged before the state is looked at again: a release after that look wakes this thread.
            waiting = true;
            ++mWaitingReaders;
            mState.fetch_or(WaitingBit, std::memory_order_relaxed);
            continue;
        }
        mChanged.wait(guard);
    }
    if (waiting) {
        --mWaitingReaders;
        ClearWaitingIfIdle();
    }
}

bool ZRecursiveReadWriteLock::LockForWrite()
{
    HeldList& held = tHeld;
    if (Held* mine = FindHeld(held, this)) {
        if (mine->mWrites > 0) {
            ++mine->mWrites;
            mWriteTurns.fetch_add(1, std::memory_order_acq_rel);
            return true;
        }
        qWarning() << "ZRecursiveReadWriteLock::LockForWrite : the thread holds a read lock; write refused";
        return false;
    }
    uint32_t idle = 0;
    if (!mState.compare_exchange_strong(
            idle, WriterBit, std::memory_order_acquire, std::memory_order_relaxed))
        LockForWriteWaiting();
    mWriteTurns.fetch_add(1, std::memory_order_acq_rel);
    AddHeld(held, Held { this, 0u, 1u, 0u });
    return true;
}

void ZRecursiveReadWriteLock::LockForWriteWaiting()
{
    std::unique_lock<std::mutex> guard(mMutex);
    ++mWaitingWriters;
    mState.fetch_or(WaitingBit, std::memory_order_relaxed);
    for (;;) {
        uint32_t state = mState.load(std::memory_order_relaxed);
        if ((state & ~WaitingBit) == 0) {
            if (mState.compare_exchange_weak(
                    state, state | WriterBit, std::memory_order_acquire, std::memory_order_relaxed))
                break;
            continue;
        }
        mChanged.wait(guard);
    }
    --mWaitingWriters;
    ClearWaitingIfIdle();
}

void ZRecursiveReadWriteLock::ClearWaitingIfIdle()
{
    if (mWaitingWriters == 0 && mWaitingReaders == 0)
        mState.fetch_and(~WaitingBit, std::memory_order_relaxed);
}

void ZRecursiveReadWriteLock::UnlockRead()
{
    HeldList& held = tHeld;
    Held* mine = FindHeld(held, this);
    if (mine && mine->mWrites > 0 && mine->mWriterReads > 0) {
        --mine->mWriterReads;
        return;
    }
    if (!mine || mine->mReads == 0) {
        qWarning() << "ZRecursiveReadWriteLock::UnlockRead : the thread holds no read lock";
        return;
    }
    if (--mine->mReads > 0)
        return;
    DropHeld(held, mine);
    // With nobody waiting the release touches nothing but the state word; a waiter flags itself under
    // the mutex before it looks at the word, so it either sees this release or is woken by it.
    uint32_t state = mState.load(std::memory_order_relaxed);
    while ((state & WaitingBit) == 0)
        if (mState.compare_exchange_weak(
                state, state - 1, std::memory_order_release, std::memory_order_relaxed))
            return;
    std::lock_guard<std::mutex> guard(mMutex);
    const uint32_t before = mState.fetch_sub(1, std::memory_order_release);
    // New readers wait for writers, never for readers: only a writer waits for the last to leave.
    if ((before & ReaderMask) == 1 && mWaitingWriters > 0)
        mChanged.notify_all();
}

void ZRecursiveReadWriteLock::UnlockWrite()
{
    HeldList& held = tHeld;
    Held* mine = FindHeld(held, this);
    if (!mine || mine->mWrites == 0) {
        qWarning() << "ZRecursiveReadWriteLock::UnlockWrite : the thread holds no write lock";
        return;
    }
    if (--mine->mWrites > 0)
        return;
    // Reads still open inside the write turn into ordinary reads of this thread: the write flag goes
    // and one reader comes in one step.
    const uint32_t change = mine->mWriterReads > 0 ? 1u - WriterBit : 0u - WriterBit;
    if (mine->mWriterReads > 0) {
        mine->mReads = mine->mWriterReads;
        mine->mWriterReads = 0;
    } else {
        DropHeld(held, mine);
    }
    ReleaseWrite(change);
    // Nothing of this lock is touched after the calls: one of them may end its owner.
    if (held.mAfterWrites && !HoldsAnyWrite(held))
        RunAfterWrites(held);
}

void ZRecursiveReadWriteLock::ReleaseWrite(uint32_t change)
{
    uint32_t state = mState.load(std::memory_order_relaxed);
    while ((state & WaitingBit) == 0)
        if (mState.compare_exchange_weak(
                state, state + change, std::memory_order_release, std::memory_order_relaxed))
            return;
    std::lock_guard<std::mutex> guard(mMutex);
    mState.fetch_add(change, std::memory_order_release);
    if (mWaitingReaders > 0 || mWaitingWriters > 0)
        mChanged.notify_all();
}

uint32_t ZRecursiveReadWriteLock::GetWaitingWriterCount() const
{
    std::lock_guard<std::mutex> guard(mMutex);
    return mWaitingWriters;
}

uint32_t ZRecursiveReadWriteLock::GetWaitingReaderCount() const
{
    std::lock_guard<std::mutex> guard(mMutex);
    return mWaitingReaders;
}

bool ZRecursiveReadWriteLock::IsWriteLockedByCurrentThread() const
{
    const Held* mine = FindHeld(tHeld, this);
    return mine && mine->mWrites > 0;
}

bool ZRecursiveReadWriteLock::IsAnyWriteLockedByCurrentThread()
{
    return HoldsAnyWrite(tHeld);
}

void ZRecursiveReadWriteLock::RunWhenWritesEnd(std::function<void()> call)
{
    HeldList& held = tHeld;
    if (!HoldsAnyWrite(held)) {
        call();
        return;
    }
    if (!held.mAfterWrites)
        held.mAfterWrites = new std::vector<std::function<void()>>();
    held.mAfterWrites->push_back(std::move(call));
}

void ZRecursiveReadWriteLock::ReportRefusedWrite(const char* operation)
{
    const RefusedWriteHandler handler = gRefusedWriteHandler.load();
    if (handler)
        handler(operation);
}

ZRecursiveReadWriteLock::RefusedWriteHandler ZRecursiveReadWriteLock::SetRefusedWriteHandler(
    RefusedWriteHandler handler)
{
    return gRefusedWriteHandler.exchange(handler ? handler : StopOnRefusedWrite);
}
