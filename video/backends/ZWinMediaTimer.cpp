/*
 * Controls one worker thread whose loop shares the timer's mutex and wait condition. Start hands
 * over the period and the start time before the thread runs, while Stop sets the flag, wakes the
 * loop, joins the thread and only then resets its state. Timer identifiers come from one atomic
 * counter for the process.
 */
#include "video/backends/ZWinMediaTimer.h"

#include "framework/core/timing/ZTimeSource.h"
#include "video/backends/ZMediaTimerThread.h"

#include <QDebug>

#include <atomic>

namespace {
std::atomic<int> NextTimerId { 1 };
constexpr qint64 TimerNsPerMs = 1000000;
}

ZWinMediaTimer::ZWinMediaTimer(int value)
    : mTimerId(NextTimerId++)
    , mValue(value)
    , mThread(std::make_unique<ZMediaTimerThread>(this))
{
}

ZWinMediaTimer::~ZWinMediaTimer()
{
    Stop();
}

void ZWinMediaTimer::Start()
{
    if (mThread->isRunning())
        return;
    mThread->Prepare(qint64(mPeriodMs) * TimerNsPerMs, ZTimeSource::NowNs());
    mThread->start(QThread::InheritPriority);
}

void ZWinMediaTimer::Stop()
{
    if (!mThread->isRunning() && !mThread->isFinished())
        return;
    if (QThread::currentThread() == mThread.get()) {
        // It would wait for itself.
        qWarning() << "ZWinMediaTimer::Stop : called from the timer's own Elapsed handler, ignored";
        return;
    }
    {
        // Without the mutex the request could fall between the loop's test of the flag and its
        // wait, and the wake-up would be lost.
        QMutexLocker lock(&mMutex);
        mThread->RequestStop();
        mWake.wakeAll();
    }
    // The mutex is free again by now: the loop needs it to return from its wait and end.
    mThread->wait();
    mThread->Reset();
}

void ZWinMediaTimer::Wake()
{
    QMutexLocker lock(&mMutex);
    mWake.wakeAll();
}

bool ZWinMediaTimer::IsRunning() const
{
    return mThread->isRunning();
}

qint64 ZWinMediaTimer::NextTickNs() const
{
    return mThread->WaitingUntilNs();
}
