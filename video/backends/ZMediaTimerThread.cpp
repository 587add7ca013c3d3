#include "video/backends/ZMediaTimerThread.h"

#include "framework/core/timing/ZTimeSource.h"
#include "video/backends/ZWinMediaTimer.h"

#include <QDeadlineTimer>
#include <QDebug>

namespace {
constexpr qint64 ThreadNsPerMs = 1000000;
}

ZMediaTimerThread::ZMediaTimerThread(ZWinMediaTimer* timer)
    : mTimer(timer)
{
}

void ZMediaTimerThread::Prepare(qint64 periodNs, qint64 startNs)
{
    mPeriodNs = qMax<qint64>(periodNs, ThreadNsPerMs);
    mStartNs = startNs;
    mStop = false;
}

void ZMediaTimerThread::Reset()
{
    mStop = false;
    mRunning = false;
    mWaitingUntilNs = 0;
}

void ZMediaTimerThread::run()
{
    if (!mTimer) {
        qDebug("ERROR:  Media timer thread requires an instance of ZWinMediaTimer!\n");
        return;
    }
    QMutexLocker lock(&mTimer->mMutex);
    mRunning = true;
    const qint64 period = mPeriodNs;
    qint64 due = mStartNs + ThreadNsPerMs;
    while (!mStop) {
        const qint64 now = ZTimeSource::NowNs();
        if (now < due) {
            mWaitingUntilNs = due;
            // Real time towards the tick; on a test clock this only paces the look at its time.
            QDeadlineTimer wait(Qt::PreciseTimer);
            wait.setPreciseRemainingTime(0, due - now, Qt::PreciseTimer);
            mTimer->mWake.wait(&mTimer->mMutex, wait);
            continue;
        }
        mWaitingUntilNs = 0;
        ZWinMediaTimerElapsedEventArgs arguments(mTimer->mTimerId);
        mTimer->Raise(*mTimer, arguments);
        // The next tick is the first that has not passed meanwhile: no backlog after a slow handler.
        const qint64 after = ZTimeSource::NowNs();
        due += period;
        if (due < after)
            due += (after - due + period - 1) / period * period;
    }
    mWaitingUntilNs = 0;
    qDebug("ZMediaTImerThread exited run loop\n");
    mRunning = false;
}
