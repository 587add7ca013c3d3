#pragma once

#include "tests/support/Waiting.h"
#include "tests/support/analysis/PassThroughTestAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// A link of an input's chain whose next block read, once armed, stops inside the input's read lock
// before it goes on to the data set, where a statistics pass's read lies between its two locks. It
// goes on when the test releases it, or when a writer comes to wait for the input's lock: as the
// pass would, unless the data set's read lock cannot be had then. A writer that waits for the input
// while it holds the data set would wait for ever, and the read with it; the read notes that and
// gives up instead, so that both threads end.
class ParkedReadAdapter : public PassThroughTestAdapter
{
public:
    ParkedReadAdapter(ZRecursiveReadWriteLock& inputLock, ZRecursiveReadWriteLock& dataSetLock)
        : mInputLock(inputLock)
        , mDataSetLock(dataSetLock)
    {
    }
    ~ParkedReadAdapter() override
    {
        for (std::thread& probe : mProbes)
            probe.join();
    }

    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        if (mArmed.exchange(false)) {
            mParked.store(true);
            WaitWithoutEvents(
                [this] { return mReleased.load() || mInputLock.GetWaitingWriterCount() > 0; }, mWaitMs);
            mParked.store(false);
            if (!mReleased.load() && !DataSetReadable()) {
                mWouldHang.store(true);
                count = 0;
                return ZData::InvalidOperation;
            }
        }
        return ZDataAdapter::GetValues(first, count, out);
    }

    void Arm()
    {
        mReleased.store(false);
        mWouldHang.store(false);
        mArmed.store(true);
    }

    std::atomic<bool> mParked { false };
    std::atomic<bool> mReleased { false };
    // A writer waited for the input's lock while the data set's read lock could not be had.
    std::atomic<bool> mWouldHang { false };
    // How long a parked read waits at most for its release or a writer, and for the data set's lock.
    int mWaitMs = 10000;
    int mProbeMs = 2000;

private:
    // Whether the data set's read lock can be had now. A thread of its own asks, since a read that
    // waits for a writer cannot be taken back; it ends once the writer lets go.
    bool DataSetReadable()
    {
        auto taken = std::make_shared<std::atomic<bool>>(false);
        mProbes.emplace_back([lock = &mDataSetLock, taken] {
            ZRecursiveReadWriteLock::ReadLocker read(*lock);
            taken->store(true);
        });
        return WaitWithoutEvents([&] { return taken->load(); }, mProbeMs);
    }

    std::atomic<bool> mArmed { false };
    ZRecursiveReadWriteLock& mInputLock;
    ZRecursiveReadWriteLock& mDataSetLock;
    std::vector<std::thread> mProbes;
};
