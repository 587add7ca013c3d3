#include "hardware/interfaces/heartrate/BleIfaceSampleThread.h"

#include "framework/core/timing/ZTimeSource.h"

#include <QDebug>

namespace {

double SampleClockMs()
{
    return double(ZTimeSource::NowNs()) / 1e6;
}

} // namespace

BleIfaceSampleThread::BleIfaceSampleThread(std::function<void()> takeSample)
    : mTakeSample(std::move(takeSample))
{
}

BleIfaceSampleThread::~BleIfaceSampleThread()
{
    Stop();
}

void BleIfaceSampleThread::Start(quint32 periodMs)
{
    Stop();
    {
        std::lock_guard<std::mutex> lock(mWaitMutex);
        mStopRequested = false;
        mEnded = false;
    }
    const double startMs = SampleClockMs();
    mThread = std::thread([this, periodMs, startMs] { Run(periodMs, startMs); });
}

bool BleIfaceSampleThread::Stop()
{
    if (!mThread.joinable())
        return true;
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(mWaitMutex);
        mStopRequested = true;
        mWaitCondition.notify_all();
        ended = mWaitCondition.wait_for(
            lock, std::chrono::milliseconds(StopBoundMs), [this] { return mEnded; });
    }
    if (!ended)
        qWarning("BleIfaceSampleThread : the sampling thread did not end within %d ms", StopBoundMs);
    mThread.join();
    return ended;
}

void BleIfaceSampleThread::Run(quint32 periodMs, double startMs)
{
    double nextDeadline = startMs;
    std::unique_lock<std::mutex> lock(mWaitMutex);
    while (!mStopRequested) {
        if (periodMs > 0 && SampleClockMs() >= nextDeadline) {
            nextDeadline += periodMs;
            lock.unlock();
            mTakeSample();
            lock.lock();
            continue;
        }
        mWaitCondition.wait_for(lock, std::chrono::milliseconds(SliceMs), [this] { return mStopRequested; });
    }
    mEnded = true;
    mWaitCondition.notify_all();
}
