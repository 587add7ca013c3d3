// road: stand-in: the test clock, firing the program's timers as time passes.
#include "tests/support/timing/TestClock.h"

#include "framework/core/timers/_TimerQT.h"
#include "framework/core/timing/ZTimeSourceScope.h"

#include <QDebug>
#include <QMetaObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {
constexpr qint64 NsPerMs = 1000000;
// Also stands for "nothing due": UpdateEarliestDue stores it when no timer is armed.
constexpr qint64 MaxNs = std::numeric_limits<qint64>::max();
// Qt hands posted calls over under locks the thread sanitizer cannot see: this counter makes the
// hand-over visible (released before posting, acquired before the call reads what it carries).
std::atomic<quint64> gTestClockPosts { 0 };
}

TestClock::TestClock(qint64 originMs)
    : mAdvancingThread(std::this_thread::get_id())
    , mNowNs(0)
    , mEarliestDueNs(MaxNs)
{
    // The limit is 9223372036854 ms, the largest whole number of milliseconds whose nanoseconds
    // fit in 64 bits.
    if (originMs < 0 || originMs > MaxNs / NsPerMs)
        ADD_FAILURE() << "TestClock: origin " << originMs << " ms is outside the clock's range; 0 is used";
    else
        mNowNs.store(originMs * NsPerMs);
    mScope = std::make_unique<ZTimeSourceScope>(*this);
    if (!mScope->IsInstalled())
        ADD_FAILURE() << "TestClock: not installed, a timer is armed on the time source in place";
}

TestClock::~TestClock()
{
    mScope.reset();
    std::unique_lock<std::mutex> lock(mMutex);
    // Sleepers use this mutex and condition variable, so they are woken and counted out before the
    // members go.
    mClosing = true;
    mMoved.notify_all();
    mMoved.wait(lock, [this] { return mSleepers == 0; });
    mExpiries.clear();
    UpdateEarliestDue();
}

bool TestClock::IsInstalled() const
{
    return mScope && mScope->IsInstalled();
}

bool TestClock::AdvanceMs(qint64 milliseconds)
{
    // Checked on both sides so that the multiplication cannot overflow; a smaller negative step
    // goes on to AdvanceNs, which refuses it.
    if (milliseconds > MaxNs / NsPerMs || milliseconds < -(MaxNs / NsPerMs)) {
        qWarning().noquote() << "TestClock::AdvanceMs : a step of" << milliseconds
                             << "ms is outside the clock's range; refused.";
        return false;
    }
    return AdvanceNs(milliseconds * NsPerMs);
}

bool TestClock::AdvanceNs(qint64 nanoseconds)
{
    if (std::this_thread::get_id() != mAdvancingThread) {
        qWarning().noquote() << "TestClock::AdvanceNs : only the thread that made the clock advances it.";
        return false;
    }
    if (nanoseconds < 0) {
        qWarning().noquote() << "TestClock::AdvanceNs : the clock does not go back; a step of" << nanoseconds
                             << "ns is refused.";
        return false;
    }
    const qint64 now = mNowNs.load();
    // Compared by subtraction, because the sum itself could overflow.
    if (nanoseconds > MaxNs - now) {
        qWarning().noquote() << "TestClock::AdvanceNs : a step of" << nanoseconds << "ns from" << now
                             << "ns passes the 64-bit range; refused.";
        return false;
    }
    const qint64 target = now + nanoseconds;
    if (target < mEarliestDueNs.load()) {
        // Nothing falls due: only a sleeper, or a timer armed meanwhile, needs the lock.
        mNowNs.store(target);
        // Read again after the store: a thread that began to sleep or armed a timer just before it
        // may have worked from the old time, and must be served under the lock.
        if (mSleepers.load() == 0 && target < mEarliestDueNs.load())
            return true;
    }
    std::unique_lock<std::mutex> lock(mMutex);
    // A handler run by Fire may advance the clock again. Each advance gets its own number, and the
    // outer one is put back when the inner one ends.
    const quint64 outer = mAdvance;
    const quint64 advance = ++mAdvanceCount;
    mAdvance = advance;
    // Searched afresh on each turn, since Fire changes the list and lets handlers arm and disarm
    // timers, which invalidates iterators.
    for (auto due = NextDue(target, advance); due != mExpiries.end(); due = NextDue(target, advance))
        Fire(lock, due);
    MoveTo(target);
    mAdvance = outer;
    return true;
}

// Picks the earliest due entry, and among equals the one armed first: timers due at 5, 5 and 3 ms
// fire as the 3, then both 5s in arming order. It passes over entries marked with this advance,
// which would otherwise fire endlessly at one moment, and timers whose handler is still running.
// The caller holds the mutex.
std::vector<TestClock::Expiry>::iterator TestClock::NextDue(qint64 targetNs, quint64 advance)
{
    auto next = mExpiries.end();
    for (auto e = mExpiries.begin(); e != mExpiries.end(); ++e) {
        if (e->mDueNs > targetNs || e->mArmedInAdvance == advance
            || (!mFiring.empty() && std::find(mFiring.begin(), mFiring.end(), e->mTimer) != mFiring.end()))
            continue;
        if (next == mExpiries.end() || e->mDueNs < next->mDueNs
            || (e->mDueNs == next->mDueNs && e->mOrder < next->mOrder))
            next = e;
    }
    return next;
}

// Must follow every change to the list, under the mutex, because AdvanceNs trusts this value
// without locking.
void TestClock::UpdateEarliestDue()
{
    qint64 earliest = MaxNs;
    for (const Expiry& expiry : mExpiries)
        earliest = qMin(earliest, expiry.mDueNs);
    mEarliestDueNs.store(earliest);
}

void TestClock::MoveTo(qint64 nowNs)
{
    // Time never goes back: if a handler advanced to 15 ms during an advance to 10, it stays at
    // 15.
    if (nowNs > mNowNs.load())
        mNowNs.store(nowNs);
    if (mSleepers.load() > 0)
        mMoved.notify_all();
}

// Moves the clock to the due time, reschedules or removes the entry, and only then runs the
// handler, which thus finds its timer in its next state and may re-arm or disarm it. What the call
// needs is copied first, because the entry may be erased. Entered and left with the lock held.
void TestClock::Fire(std::unique_lock<std::mutex>& lock, std::vector<Expiry>::iterator due)
{
    MoveTo(due->mDueNs);
    const qint64 now = mNowNs.load();
    _TimerQT* const timer = due->mTimer;
    const qint32 timerId = due->mTimerId;
    const quint64 serial = due->mSerial;
    const bool ownThread = due->mThread == mAdvancingThread;
    if (due->mSingleShot) {
        mExpiries.erase(due);
    } else if (due->mIntervalNs == 0) {
        // Due again at once, but marked so that NextDue passes it over for the rest of this
        // advance.
        due->mDueNs = now;
        due->mArmedInAdvance = mAdvance;
    } else {
        // From the due time, so that nothing drifts; a timer held up by its own handler skips
        // what it missed, as a Qt timer does.
        due->mDueNs += due->mIntervalNs;
        // If the handler of a 10 ms timer, run at 10, advances the clock to 35, the expiry due at
        // 20 fires late at 35; the next would be 30, already past, so it becomes 45.
        if (due->mDueNs < now)
            due->mDueNs = now + due->mIntervalNs;
    }
    UpdateEarliestDue();
    // A timer of another thread is only queued, so its handler may run after the advance has
    // returned. Advancing 25 ms past the start of a 10 ms repeating timer queues two calls.
    if (!ownThread) {
        // Posted under the lock: the timer cannot be destroyed before it is queued, and Qt drops
        // the posted call when the timer is destroyed afterwards.
        gTestClockPosts.fetch_add(1, std::memory_order_release);
        QMetaObject::invokeMethod(
            timer,
            [timer, timerId, serial] {
                gTestClockPosts.load(std::memory_order_acquire);
                timer->Expire(timerId, serial);
            },
            Qt::QueuedConnection);
        return;
    }
    // The lock is released so that the handler can use the clock without a deadlock; the entry in
    // mFiring keeps a nested advance from running the same handler again.
    mFiring.push_back(timer);
    lock.unlock();
    timer->Expire(timerId, serial);
    lock.lock();
    // The pointer is only compared, never followed, as the handler may have destroyed its timer.
    mFiring.erase(std::find(mFiring.begin(), mFiring.end(), timer));
}

int TestClock::ArmedTimerCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return int(mExpiries.size());
}

int TestClock::SleepingThreadCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSleepers;
}

void TestClock::SetSleepGuardMs(int milliseconds)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSleepGuardMs = milliseconds;
}

void TestClock::Sleep(quint32 milliseconds)
{
    // Only this thread can move the time, so waiting here would never end; it advances instead,
    // firing what falls due on the way.
    if (std::this_thread::get_id() == mAdvancingThread) {
        AdvanceMs(milliseconds);
        return;
    }
    std::unique_lock<std::mutex> lock(mMutex);
    const qint64 now = mNowNs.load();
    const qint64 step = qint64(milliseconds) * NsPerMs;
    // A deadline past the 64-bit range is held at the maximum.
    const qint64 deadline = step > MaxNs - now ? MaxNs : now + step;
    ++mSleepers;
    // Measured in real time, so a test that forgets to advance fails instead of hanging.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(mSleepGuardMs);
    const bool woken = mMoved.wait_until(lock, guard, [&] { return mNowNs.load() >= deadline || mClosing; });
    // The wait also ends when the clock is closing; this tells a completed sleep from one cut
    // short.
    const bool reached = mNowNs.load() >= deadline;
    --mSleepers;
    // The destructor may be waiting for the count to reach zero.
    mMoved.notify_all();
    lock.unlock();
    if (!woken)
        ADD_FAILURE() << "TestClock: SleepMs(" << milliseconds << ") on another thread waited "
                      << mSleepGuardMs << " ms of real time, and the test never advanced the clock to "
                      << deadline / NsPerMs << " ms";
    else if (!reached)
        ADD_FAILURE() << "TestClock: destroyed while another thread slept on it";
}

void TestClock::ArmTimer(_TimerQT& timer, quint64 serial)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A timer has at most one entry: arming it again restarts that entry under the same id, with a
    // new serial and a later place among equal due times.
    auto e = std::find_if(mExpiries.begin(), mExpiries.end(),
        [&timer](const Expiry& expiry) { return expiry.mTimer == &timer; });
    if (e == mExpiries.end()) {
        mExpiries.push_back(Expiry());
        e = mExpiries.end() - 1;
        e->mTimer = &timer;
        e->mTimerId = mNextTimerId++;
    }
    const qint64 interval = qint64(qMax(0, timer.interval())) * NsPerMs;
    const qint64 now = mNowNs.load();
    e->mThread = std::this_thread::get_id();
    e->mIntervalNs = interval;
    e->mDueNs = interval > MaxNs - now ? MaxNs : now + interval;
    e->mSingleShot = timer.isSingleShot();
    e->mOrder = mNextOrder++;
    e->mSerial = serial;
    // A zero interval armed by a handler waits for a later advance. Others may still fire in this
    // one: 5 ms armed at 10, during an advance to 20, fires at 15.
    e->mArmedInAdvance = interval == 0 ? mAdvance : 0;
    UpdateEarliestDue();
}

void TestClock::DisarmTimer(_TimerQT& timer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A timer that is not armed changes nothing. A call already queued to another thread is not
    // withdrawn here; it still reaches Expire with its old serial.
    mExpiries.erase(std::remove_if(mExpiries.begin(), mExpiries.end(),
                        [&timer](const Expiry& expiry) { return expiry.mTimer == &timer; }),
        mExpiries.end());
    UpdateEarliestDue();
}
