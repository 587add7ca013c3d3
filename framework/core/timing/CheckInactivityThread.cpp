#include "framework/core/timing/CheckInactivityThread.h"

#include "framework/core/timing/ZInactivityListener.h"

#include <QMutexLocker>

#include <cstdio>

namespace {
// While checking is off the thread still wakes now and then to see whether it was switched on.
constexpr unsigned long IdleWaitMs = 500;
}

CheckInactivityThread::CheckInactivityThread(ZInactivityListener* listener) : mListener(listener) {}

CheckInactivityThread::~CheckInactivityThread()
{
    Stop();
    wait();
}

void CheckInactivityThread::Stop()
{
    QMutexLocker lock(&mStopMutex);
    mStop = true;
    mStopCondition.wakeAll();
}

void CheckInactivityThread::run()
{
    if (!mListener) {
        std::printf("ERROR:  Check Inactivity thread requires an instance of ZInactivity Listener!\n");
        std::fflush(stdout);
        return;
    }
    QMutexLocker lock(&mStopMutex);
    while (!mStop) {
        lock.unlock();
        mListener->Check();
        const qint32 interval = mListener->CheckInterval();
        lock.relock();
        if (!mStop)
            mStopCondition.wait(&mStopMutex, interval > 0 ? static_cast<unsigned long>(interval) : IdleWaitMs);
    }
    lock.unlock();
    std::printf("ZInactivityListener CheckInactivityThread exited\n");
    std::fflush(stdout);
}
