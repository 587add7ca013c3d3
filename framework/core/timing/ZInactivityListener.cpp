#include "framework/core/timing/ZInactivityListener.h"

#include "framework/core/timing/CheckInactivityThread.h"
#include "framework/core/timing/ZEventFilterIdleTimeSource.h"
#include "framework/core/timing/ZX11IdleTimeSource.h"

#include <limits>

namespace {
std::unique_ptr<IIdleTimeSource> CreateIdleTimeSource()
{
    if (std::unique_ptr<ZX11IdleTimeSource> display = ZX11IdleTimeSource::Create())
        return display;
    return std::make_unique<ZEventFilterIdleTimeSource>();
}
}

ZInactivityListener::ZInactivityListener()
    : mIdleSource(CreateIdleTimeSource())
{
    StartThread();
}

ZInactivityListener::ZInactivityListener(std::unique_ptr<IIdleTimeSource> idleSource)
    : mIdleSource(std::move(idleSource))
{
    StartThread();
}

ZInactivityListener::~ZInactivityListener()
{
    // Not under mMutex: a check in progress needs it to finish.
    mThread->Stop();
    mThread->Wait();
    delete mThread;
}

void ZInactivityListener::StartThread()
{
    mThread = new CheckInactivityThread(this);
    mThread->Start();
}

void ZInactivityListener::SetCheckInterval(qint32 milliseconds)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCheckIntervalMs = milliseconds;
}

void ZInactivityListener::SetTimeoutSeconds(qint32 seconds)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTimeoutMs = qint32(qBound<qint64>(0, qint64(seconds) * 1000, std::numeric_limits<qint32>::max()));
}

qint32 ZInactivityListener::CheckInterval() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCheckIntervalMs;
}

void ZInactivityListener::Reset()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mGraceMs = mTimeoutMs;
    mInactive.store(false);
}

void ZInactivityListener::Check()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mTimeoutMs == 0 || mCheckIntervalMs == 0)
        return;
    if (mGraceMs > 0) {
        mGraceMs = qMax(0, mGraceMs - mCheckIntervalMs);
        return;
    }
    qint64 idleMs = 0;
    if (!mIdleSource || !mIdleSource->GetIdleMs(idleMs))
        return;
    mInactive.store(idleMs > mTimeoutMs);
}
