#include "tests/support/hardware/SlowScanHub.h"

#include "framework/core/timing/ZTimeSource.h"

#include <chrono>

SlowScanHub::SlowScanHub(qint64 callMs)
    : mCallMs(callMs)
{
}

SlowScanHub::~SlowScanHub()
{
    Release();
}

bool SlowScanHub::StartScanning()
{
    Take("start", mStarts);
    return mStartResult.load();
}

bool SlowScanHub::StopScanning()
{
    Take("stop", mStops);
    return true;
}

void SlowScanHub::Hold()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHolding = true;
}

void SlowScanHub::Release()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHolding = false;
        mReleased = true;
    }
    mReleaseSignal.notify_all();
}

QStringList SlowScanHub::Calls() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCalls;
}

void SlowScanHub::Take(const char* name, std::atomic<int>& count)
{
    const qint64 dueNs = ZTimeSource::NowNs() + mCallMs * 1000000;
    std::unique_lock<std::mutex> lock(mMutex);
    // Recorded before it counts as running, so that a running call is always in the record.
    mCalls << QString::fromLatin1(name);
    count.fetch_add(1);
    if (mRunning.fetch_add(1) > 0)
        mOverlapped.store(true);
    // The time source may be a test clock that wakes nobody, so the clock is looked at every
    // millisecond of real time.
    const auto stuck = std::chrono::steady_clock::now() + std::chrono::milliseconds(StuckMs);
    while (!mReleased && (mHolding || ZTimeSource::NowNs() < dueNs)) {
        if (std::chrono::steady_clock::now() >= stuck) {
            mStuck.store(true);
            break;
        }
        mReleaseSignal.wait_for(lock, std::chrono::milliseconds(1));
    }
    mCalls << QString::fromLatin1(name) + QStringLiteral(" ended");
    mRunning.fetch_sub(1);
}
