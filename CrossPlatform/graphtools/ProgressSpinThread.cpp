#include "CrossPlatform/graphtools/ProgressSpinThread.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int ProgressPrefixText = 18137;
constexpr unsigned long StepMilliseconds = 10;
} // namespace

ProgressSpinThread::ProgressSpinThread(ICurveFitControls* curveFit, bool suppressStatus)
    : mPrefix(ZResourceManager::GetString(ProgressPrefixText))
    , mCurveFit(curveFit)
    , mSpinChars { QChar(0xFF0F), QChar(0x2014), QChar(0xFF3C), QChar(0xFF5C) }
    , mSuppressStatus(suppressStatus)
{
}

ProgressSpinThread::~ProgressSpinThread()
{
    // The loop looks at the flag after every step, so the join is short; a running thread is never
    // destroyed.
    mStopRequested = true;
    wait();
}

void ProgressSpinThread::SetCurveFit(ICurveFitControls* curveFit)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mCurveFit = curveFit;
}

void ProgressSpinThread::run()
{
    for (;;) {
        {
            // Asked under the lock, so the owner cannot clear the fit in between.
            const std::lock_guard<std::mutex> lock(mMutex);
            if (!mCurveFit || !mCurveFit->IsFitRunning())
                break;
        }
        if (mStep == mSpinChars.size())
            mStep = 0;
        const QChar spin = mSpinChars[mStep % mSpinChars.size()];
        ++mStep;
        emit ProgressSpinChanged(mPrefix + spin);
        QThread::msleep(StepMilliseconds);
        if (mStopRequested) {
            emit ProgressSpinDone();
            return;
        }
    }
    const std::lock_guard<std::mutex> lock(mMutex);
    if (!mSuppressStatus && mCurveFit && !mStopRequested)
        emit ProgressSpinChanged(mCurveFit->GetStatusName());
    emit ProgressSpinDone();
}
