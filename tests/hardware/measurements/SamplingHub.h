#pragma once

#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/support/hardware/NullHub.h"

#include <QStringList>

#include <functional>

// A hub that samples when told and records its stops and starts, with the flag they saw.
class SamplingHub : public NullHub
{
public:
    bool IsSampling() override { return mSampling; }
    int StopSampling(bool, bool) override
    {
        mCalls.append(Restarting() ? QStringLiteral("stop restarting") : QStringLiteral("stop"));
        if (mOnStop)
            mOnStop();
        return 0;
    }
    int StartSampling(bool) override
    {
        mCalls.append(Restarting() ? QStringLiteral("start restarting") : QStringLiteral("start"));
        return 0;
    }

    bool mSampling = false;
    QStringList mCalls;
    std::function<void()> mOnStop;
    // The trigger state whose restarting flag the calls record.
    const OrvikTriggerState* mObserved = nullptr;

private:
    bool Restarting() const { return mObserved && mObserved->mRestarting; }
};
