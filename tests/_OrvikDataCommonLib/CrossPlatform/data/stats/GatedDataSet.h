#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <atomic>
#include <chrono>
#include <future>

// A data set whose block read from the gate index on waits (at most ten seconds) until the test
// opens the gate, so that a statistics pass stands still part-way through.
class GatedDataSet : public ZDataSet
{
public:
    using ZDataSet::ZDataSet;

    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        if (first == mGateAt) {
            mReached = true;
            mOpened.wait_for(std::chrono::seconds(10));
        }
        return ZDataSet::GetValues(first, count, out);
    }
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps) override
    {
        if (first == mGateAt) {
            mReached = true;
            mOpened.wait_for(std::chrono::seconds(10));
        }
        return ZDataSet::GetSteppedValues(first, count, out, steps);
    }
    // Once only.
    void Open() { mOpen.set_value(); }
    bool IsReached() const { return mReached.load(); }

private:
    const uint32_t mGateAt = 10000;
    std::atomic<bool> mReached { false };
    std::promise<void> mOpen;
    std::shared_future<void> mOpened = mOpen.get_future().share();
};
