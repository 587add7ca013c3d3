#pragma once

#include "hardware/manager/IKorvel.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QStringList>

#include <functional>

// A hub whose every operation answers as one holding nothing, for classes that only call a few.
template <typename T> T NullHubAnswer()
{
    return T();
}
template <> inline void NullHubAnswer<void>()
{
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
class NullHub : public Korvel::IKorvel
{
public:
#define NULL_HUB_OPERATION(result, name, parameters)                                                         \
    result name parameters override                                                                          \
    {                                                                                                        \
        return NullHubAnswer<result>();                                                                      \
    }
    KORVEL_OPERATIONS(NULL_HUB_OPERATION)
#undef NULL_HUB_OPERATION
};
#pragma GCC diagnostic pop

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
