#pragma once
#include "framework/core/timing/ITimeSource.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ZTimeSourceScope;

// A monotonic clock that moves only when the test advances it, installed as the time source for its
// lifetime (TickCount, SleepMs, ZStopwatch and ZTimer follow it). An advance fires the expiries that
// fall due, in due order (ties in the order the timers were started), with the clock standing at
// each due time while the handlers run. A repeating timer re-arms from its due time, so it never
// drifts; handlers may stop, restart, re-time or start timers, and an expiry that falls inside the
// step fires in the same call. A 0 ms timer armed during an advance waits for the next one, so a
// repeating 0 ms timer fires once per advance (by 0 included), never in a loop.
// Threading: the thread that makes the clock advances it and destroys it, after every thread that
// uses it has ended. Any thread reads it. Timers of the advancing thread fire inside the advance;
// those of other threads are posted to their event loops in due order. SleepMs on the advancing
// thread advances the clock; on another thread it waits until the clock passes its deadline, and
// fails the test when that takes longer than the sleep guard in real time.
class TestClock : public ITimeSource
{
public:
    // Installing fails the test while a timer is armed (the real source then stays).
    explicit TestClock(qint64 originMs = 0);
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    bool IsInstalled() const;

    // Move the clock forward, firing what falls due. A negative step, one past the 64-bit range or a
    // call from another thread is refused: false and a log line.
    bool AdvanceMs(qint64 milliseconds);
    bool AdvanceNs(qint64 nanoseconds);

    qint64 NowMs() const { return mNowNs.load() / 1000000; }
    int ArmedTimerCount() const;
    // Threads of other than the advancing one waiting in SleepMs.
    int SleepingThreadCount() const;
    // Real time a sleeping thread waits for the clock before the test fails; 10 s at first.
    void SetSleepGuardMs(int milliseconds);

    qint64 NowNs() override { return mNowNs.load(); }
    void Sleep(quint32 milliseconds) override;
    void ArmTimer(_TimerQT& timer, quint64 serial) override;
    void DisarmTimer(_TimerQT& timer) override;

private:
    struct Expiry
    {
        _TimerQT* mTimer;
        std::thread::id mThread;
        qint64 mDueNs;
        qint64 mIntervalNs;
        bool mSingleShot;
        // Start order breaks ties between equal due times.
        quint64 mOrder;
        quint64 mSerial;
        qint32 mTimerId;
        // The advance during which a 0 ms arming was made (0: none): it waits for the next one.
        quint64 mArmedInAdvance;
    };
    // The next expiry due by target (end() when none); under mMutex.
    std::vector<Expiry>::iterator NextDue(qint64 targetNs, quint64 advance);
    // Under mMutex, after every change of the expiries.
    void UpdateEarliestDue();
    // Moves the clock forward (never back) and wakes the sleeping threads; under mMutex.
    void MoveTo(qint64 nowNs);
    void Fire(std::unique_lock<std::mutex>& lock, std::vector<Expiry>::iterator due);

    const std::thread::id mAdvancingThread;
    // Written by the advancing thread only. A step that ends before the earliest due time moves it
    // without the lock; a thread going to sleep publishes itself first, so that such a step sees it
    // and wakes it, or it sees the step.
    std::atomic<qint64> mNowNs;
    std::atomic<qint64> mEarliestDueNs;
    std::atomic<int> mSleepers { 0 };
    mutable std::mutex mMutex;
    std::condition_variable mMoved;
    std::vector<Expiry> mExpiries;
    // Timers of the advancing thread whose handlers are running: a nested advance (SleepMs in a
    // handler) leaves them for later rather than run a handler inside itself.
    std::vector<_TimerQT*> mFiring;
    quint64 mNextOrder = 1;
    qint32 mNextTimerId = 1;
    // The advance running now (0: none) and the number of advances made.
    quint64 mAdvance = 0;
    quint64 mAdvanceCount = 0;
    bool mClosing = false;
    int mSleepGuardMs = 10000;
    // Last member: installed once the clock is ready, restored before it goes.
    std::unique_ptr<ZTimeSourceScope> mScope;
};
