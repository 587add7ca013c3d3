#pragma once
#include <QThread>

#include <atomic>

class ZWinMediaTimer;

// The thread of a ZWinMediaTimer: waits for each tick's time on the installed time source and
// raises the timer's Elapsed under the timer's mutex. The timer prepares, starts and stops it from
// the owner's thread; the flags change under the timer's mutex.
class ZMediaTimerThread : public QThread
{
public:
    explicit ZMediaTimerThread(ZWinMediaTimer* timer);

    // Before each start: the period and the time the first tick counts from.
    void Prepare(qint64 periodNs, qint64 startNs);
    // Under the timer's mutex.
    void RequestStop() { mStop = true; }
    // After the thread has ended.
    void Reset();
    bool IsRunningLoop() const { return mRunning; }
    qint64 WaitingUntilNs() const { return mWaitingUntilNs.load(); }

protected:
    void run() override;

private:
    ZWinMediaTimer* const mTimer;
    // Atomic as well: the owner learns that the thread ended through QThread::wait, a hand-over the
    // thread checker does not see, and prepares the next run after it.
    std::atomic<bool> mStop { false };
    std::atomic<bool> mRunning { false };
    std::atomic<qint64> mPeriodNs { 0 };
    std::atomic<qint64> mStartNs { 0 };
    std::atomic<qint64> mWaitingUntilNs { 0 };
};
