#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"

#include <QDebug>

#include <algorithm>
#include <atomic>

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

} // namespace

void ZRecursiveReadWriteLock::LockForRead()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(mMutex);
    if (mWriteDepth > 0 && mWriter == self) {
        ++mWriterReads;
        return;
    }
    auto found = FindReader(self);
    if (found != mReaders.end()) {
        // Waiting here for a queued writer would deadlock: the writer waits for this thread's read.
        ++found->second;
        return;
    }
    if (mWriteDepth > 0 || mWaitingWriters > 0) {
        ++mWaitingReaders;
        mChanged.wait(guard, [this] { return mWriteDepth == 0 && mWaitingWriters == 0; });
        --mWaitingReaders;
    }
    mReaders.emplace_back(self, 1u);
}

std::vector<ZRecursiveReadWriteLock::Reader>::iterator ZRecursiveReadWriteLock::FindReader(
    std::thread::id thread)
{
    return std::find_if(
        mReaders.begin(), mReaders.end(), [thread](const Reader& reader) { return reader.first == thread; });
}

void ZRecursiveReadWriteLock::RemoveReader(std::vector<Reader>::iterator reader)
{
    *reader = mReaders.back();
    mReaders.pop_back();
}

bool ZRecursiveReadWriteLock::LockForWrite()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(mMutex);
    if (mWriteDepth > 0 && mWriter == self) {
        ++mWriteDepth;
        mWriteTurns.fetch_add(1, std::memory_order_acq_rel);
        return true;
    }
    if (FindReader(self) != mReaders.end()) {
        qWarning() << "ZRecursiveReadWriteLock::LockForWrite : the thread holds a read lock; write refused";
        return false;
    }
    ++mWaitingWriters;
    mChanged.wait(guard, [this] { return mWriteDepth == 0 && mReaders.empty(); });
    --mWaitingWriters;
    mWriter = self;
    mWriteDepth = 1;
    mWriteTurns.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

void ZRecursiveReadWriteLock::UnlockRead()
{
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard<std::mutex> guard(mMutex);
    if (mWriteDepth > 0 && mWriter == self && mWriterReads > 0) {
        --mWriterReads;
        return;
    }
    auto found = FindReader(self);
    if (found == mReaders.end()) {
        qWarning() << "ZRecursiveReadWriteLock::UnlockRead : the thread holds no read lock";
        return;
    }
    if (--found->second == 0) {
        RemoveReader(found);
        // New readers wait for writers, never for readers: only a writer waits for the last to leave.
        if (mReaders.empty() && mWaitingWriters > 0)
            mChanged.notify_all();
    }
}

void ZRecursiveReadWriteLock::UnlockWrite()
{
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard<std::mutex> guard(mMutex);
    if (mWriteDepth == 0 || mWriter != self) {
        qWarning() << "ZRecursiveReadWriteLock::UnlockWrite : the thread holds no write lock";
        return;
    }
    if (--mWriteDepth == 0) {
        // Reads still open inside the write turn into ordinary reads of this thread.
        if (mWriterReads > 0)
            mReaders.emplace_back(self, mWriterReads);
        mWriterReads = 0;
        mWriter = std::thread::id();
        // Most writes end with nobody waiting: no wake-up then.
        if (mWaitingReaders > 0 || mWaitingWriters > 0)
            mChanged.notify_all();
    }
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
    std::lock_guard<std::mutex> guard(mMutex);
    return mWriteDepth > 0 && mWriter == std::this_thread::get_id();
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
