#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "tests/support/Waiting.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {
using Lock = ZRecursiveReadWriteLock;

// An appender holds the write lock and, inside it, reads through the same object's read operations,
// while other threads read. The pair must always be seen whole, and nobody may wait forever.
TEST(ZRecursiveReadWriteLockTest, WriterReadsInsideItsWriteWhileOthersRead)
{
    Lock lock;
    long first = 0;
    long second = 0;
    std::atomic<bool> stop { false };
    std::atomic<long> tornReads { 0 };
    std::atomic<long> reads { 0 };

    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&] {
            while (!stop.load()) {
                Lock::ReadLocker outer(lock);
                Lock::ReadLocker inner(lock); // a read calling another read
                if (first != second)
                    ++tornReads;
                ++reads;
            }
        });

    for (int i = 0; i < 500; ++i) {
        Lock::WriteLocker write(lock);
        ASSERT_TRUE(write.IsLocked());
        ++first;
        {
            Lock::WriteLocker nestedWrite(lock);
            ASSERT_TRUE(nestedWrite.IsLocked());
            Lock::ReadLocker readInsideWrite(lock);
            EXPECT_EQ(first, second + 1);
        }
        Lock::ReadLocker readInsideWrite(lock);
        ++second;
    }
    while (reads.load() == 0)
        std::this_thread::yield();
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(tornReads.load(), 0);
    EXPECT_EQ(first, 500);
}

// A reader held back by a write goes on when the write ends, with no writer waiting besides; a turn
// inside the write ending first leaves it waiting.
TEST(ZRecursiveReadWriteLockTest, AReaderHeldBackByAWriteGoesOnWhenTheWriteEnds)
{
    Lock lock;
    ASSERT_TRUE(lock.LockForWrite());
    std::atomic<bool> read { false };
    std::thread reader([&] {
        Lock::ReadLocker locker(lock);
        read = true;
    });
    ASSERT_TRUE(WaitWithoutEvents([&] { return lock.GetWaitingReaderCount() == 1; }));
    ASSERT_TRUE(lock.LockForWrite());
    lock.UnlockWrite();
    EXPECT_FALSE(read.load());
    EXPECT_EQ(lock.GetWaitingReaderCount(), 1u);
    lock.UnlockWrite();
    EXPECT_TRUE(WaitWithoutEvents([&] { return read.load(); }));
    reader.join();
    EXPECT_EQ(lock.GetWaitingReaderCount(), 0u);
    EXPECT_EQ(lock.GetWaitingWriterCount(), 0u);
}

// A thread that already reads takes the read lock again although a writer is waiting: holding it back
// would make both wait for each other.
TEST(ZRecursiveReadWriteLockTest, RepeatedReadPassesAWaitingWriter)
{
    Lock lock;
    std::atomic<bool> writerDone { false };
    lock.LockForRead();
    std::thread writer([&] {
        Lock::WriteLocker write(lock);
        writerDone = true;
    });
    ASSERT_TRUE(WaitWithoutEvents([&] { return lock.GetWaitingWriterCount() == 1; }));
    lock.LockForRead();
    EXPECT_FALSE(writerDone.load());
    lock.UnlockRead();
    lock.UnlockRead();
    writer.join();
    EXPECT_TRUE(writerDone.load());
}

TEST(ZRecursiveReadWriteLockTest, WriteInsideOwnReadIsRefusedAndReadOpenedInWriteOutlivesIt)
{
    Lock lock;
    lock.LockForRead();
    EXPECT_FALSE(lock.LockForWrite());
    lock.UnlockRead();

    ASSERT_TRUE(lock.LockForWrite());
    EXPECT_TRUE(lock.IsWriteLockedByCurrentThread());
    lock.LockForRead();
    lock.UnlockWrite();
    EXPECT_FALSE(lock.IsWriteLockedByCurrentThread());
    // Still reading: another thread cannot write until the read ends.
    std::atomic<bool> written { false };
    std::thread writer([&] {
        Lock::WriteLocker write(lock);
        written = true;
    });
    ASSERT_TRUE(WaitWithoutEvents([&] { return lock.GetWaitingWriterCount() == 1; }));
    EXPECT_FALSE(written.load());
    lock.UnlockRead();
    writer.join();
    EXPECT_TRUE(written.load());
}
// A read unlock wakes only writers, and only once the last reader has left: each waiting writer in
// turn, and a reader that queued behind them, all come through.
TEST(ZRecursiveReadWriteLockTest, TheLastReaderToLeaveWakesEveryWaitingWriter)
{
    Lock lock;
    std::atomic<int> readersIn { 0 };
    std::atomic<bool> release[2] = { { false }, { false } };
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r)
        readers.emplace_back([&, r] {
            Lock::ReadLocker read(lock);
            ++readersIn;
            ASSERT_TRUE(WaitWithoutEvents([&] { return release[r].load(); }));
        });
    ASSERT_TRUE(WaitWithoutEvents([&] { return readersIn.load() == 2; }));

    std::atomic<int> written { 0 };
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([&] {
            Lock::WriteLocker write(lock);
            ASSERT_TRUE(write.IsLocked());
            ++written;
        });
    ASSERT_TRUE(WaitWithoutEvents([&] { return lock.GetWaitingWriterCount() == 2; }));
    std::atomic<bool> lateRead { false };
    std::thread lateReader([&] {
        Lock::ReadLocker read(lock);
        lateRead = true;
    });

    release[0] = true;
    readers[0].join();
    EXPECT_EQ(written.load(), 0) << "a reader still holds the lock";
    EXPECT_EQ(lock.GetWaitingWriterCount(), 2u);
    release[1] = true;
    readers[1].join();
    EXPECT_TRUE(WaitWithoutEvents([&] { return written.load() == 2; }));
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_TRUE(WaitWithoutEvents([&] { return lateRead.load(); }));
    lateReader.join();
    EXPECT_EQ(lock.GetWaitingWriterCount(), 0u);
}
// Every thread both reads and writes, so that releases race with threads starting to wait: a lost
// wake-up hangs the test, a write let in beside another take shows as a torn pair.
TEST(ZRecursiveReadWriteLockTest, ThreadsThatReadAndWriteInTurnNeitherTearNorStall)
{
    Lock lock;
    long first = 0;
    long second = 0;
    std::atomic<long> tornReads { 0 };
    std::vector<std::thread> threads;
    constexpr int Turns = 2000;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < Turns; ++i) {
                if ((i + t) % 3 == 0) {
                    Lock::WriteLocker write(lock);
                    ++first;
                    Lock::ReadLocker readInsideWrite(lock);
                    ++second;
                } else {
                    Lock::ReadLocker read(lock);
                    Lock::ReadLocker again(lock);
                    if (first != second)
                        ++tornReads;
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(tornReads.load(), 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(lock.GetWaitingReaderCount(), 0u);
    EXPECT_EQ(lock.GetWaitingWriterCount(), 0u);
}

// A thread holding many locks at once keeps each one's reads and writes apart, however many it holds:
// reads repeat, a write inside its own read is refused, a write repeats, and once all are let go
// another thread writes every one of them.
TEST(ZRecursiveReadWriteLockTest, AThreadHoldingManyLocksKeepsEachApart)
{
    constexpr int Count = 40;
    std::vector<Lock> locks(Count);
    for (int i = 0; i < Count; ++i) {
        if (i % 2 == 0) {
            locks[i].LockForRead();
            locks[i].LockForRead();
        } else {
            ASSERT_TRUE(locks[i].LockForWrite());
            ASSERT_TRUE(locks[i].LockForWrite());
            locks[i].LockForRead();
        }
    }
    for (int i = 0; i < Count; ++i) {
        EXPECT_EQ(locks[i].IsWriteLockedByCurrentThread(), i % 2 == 1) << i;
        if (i % 2 == 0)
            EXPECT_FALSE(locks[i].LockForWrite()) << i;
    }
    // Let go in an order other than the one taken, the first ones last.
    for (int i = Count; i-- > 0;) {
        if (i % 2 == 0) {
            locks[i].UnlockRead();
            locks[i].UnlockRead();
        } else {
            locks[i].UnlockRead();
            locks[i].UnlockWrite();
            locks[i].UnlockWrite();
        }
        EXPECT_FALSE(locks[i].IsWriteLockedByCurrentThread()) << i;
    }
    std::atomic<int> written { 0 };
    std::thread writer([&] {
        for (Lock& lock : locks) {
            Lock::WriteLocker write(lock);
            if (write.IsLocked())
                ++written;
        }
    });
    writer.join();
    EXPECT_EQ(written.load(), Count);
}

// Whether the calling thread writes under some lock: its own write, wherever among the locks it holds
// it lies (past the first sixteen too), and not a read of its own or another thread's write.
TEST(ZRecursiveReadWriteLockTest, AThreadKnowsWhetherItWritesUnderAnyLock)
{
    constexpr int Reads = 20;
    std::vector<Lock> locks(Reads);
    Lock written;
    EXPECT_FALSE(Lock::IsAnyWriteLockedByCurrentThread());
    for (Lock& lock : locks)
        lock.LockForRead();
    EXPECT_FALSE(Lock::IsAnyWriteLockedByCurrentThread()) << "reads only";
    ASSERT_TRUE(written.LockForWrite());
    EXPECT_TRUE(Lock::IsAnyWriteLockedByCurrentThread()) << "a write after twenty reads";
    bool otherThreadSees = true;
    std::thread other([&] { otherThreadSees = Lock::IsAnyWriteLockedByCurrentThread(); });
    other.join();
    EXPECT_FALSE(otherThreadSees) << "another thread's write";
    written.LockForRead();
    written.UnlockWrite();
    EXPECT_FALSE(Lock::IsAnyWriteLockedByCurrentThread()) << "the write ended, a read opened in it stays";
    written.UnlockRead();
    for (Lock& lock : locks)
        lock.UnlockRead();
}

// A call waiting for the thread's writes runs at once outside them, and otherwise as the last write
// lock is let go, in the order given, before the unlock returns: under no write lock, while the
// thread's read opened inside the write stays. A call that writes in turn runs its own waiting calls
// at the end of that write.
TEST(ZRecursiveReadWriteLockTest, CallsWaitingForTheWritesRunAsTheLastOneEnds)
{
    Lock first;
    Lock second;
    QStringList calls;
    const auto note = [&](const QString& name) {
        return [&calls, name] {
            calls << name
                    + (Lock::IsAnyWriteLockedByCurrentThread() ? QStringLiteral(" under a write")
                                                               : QString());
        };
    };
    Lock::RunWhenWritesEnd(note(QStringLiteral("outside")));
    EXPECT_EQ(calls, QStringList({ "outside" }));
    ASSERT_TRUE(first.LockForWrite());
    ASSERT_TRUE(second.LockForWrite());
    ASSERT_TRUE(first.LockForWrite());
    Lock::RunWhenWritesEnd(note(QStringLiteral("a")));
    Lock::RunWhenWritesEnd([&] {
        calls << QStringLiteral("b");
        Lock::WriteLocker again(second);
        Lock::RunWhenWritesEnd(note(QStringLiteral("c")));
        Lock::RunWhenWritesEnd(note(QStringLiteral("d")));
        calls << QStringLiteral("b ends");
    });
    first.LockForRead();
    first.UnlockWrite();
    second.UnlockWrite();
    EXPECT_EQ(calls.size(), 1) << "still writing under the first lock";
    first.UnlockWrite();
    EXPECT_EQ(calls, QStringList({ "outside", "a", "b", "b ends", "c", "d" }));
    EXPECT_FALSE(first.IsWriteLockedByCurrentThread());
    first.UnlockRead();
    // Each thread's own: another thread's write holds back no call of this one.
    std::atomic<bool> writing { false };
    std::atomic<bool> done { false };
    std::thread writer([&] {
        Lock::WriteLocker write(second);
        writing = true;
        while (!done.load())
            std::this_thread::yield();
    });
    ASSERT_TRUE(WaitWithoutEvents([&] { return writing.load(); }));
    Lock::RunWhenWritesEnd(note(QStringLiteral("beside another's write")));
    done = true;
    writer.join();
    EXPECT_EQ(calls.last(), "beside another's write");
}
} // namespace
