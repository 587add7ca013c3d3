#pragma once
#include "framework/core/events/ICallback.h"
#include "tests/support/LogCapture.h"

#include <QThread>

#include <atomic>
#include <functional>

// Tallies across threads how often work ran and how often it was deleted.
struct WorkTally
{
    std::atomic<int> mRuns { 0 };
    std::atomic<int> mDeaths { 0 };
};

// A posted piece of work that runs a step, records on which thread, and counts its death.
class TalliedWork final : public ICallback
{
public:
    TalliedWork(WorkTally* tally, std::function<void()> step = nullptr)
        : mTally(tally)
        , mStep(std::move(step))
    {
    }
    ~TalliedWork() override { ++mTally->mDeaths; }

    void Call() override
    {
        if (mStep)
            mStep();
        ++mTally->mRuns;
    }
    bool Equals(const void*, const ZMemberIdentity&) const override { return false; }
    bool IsSameAs(const ICallback&) const override { return false; }

private:
    WorkTally* mTally;
    std::function<void()> mStep;
};
