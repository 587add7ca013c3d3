#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "tests/support/Waiting.h"

#include <QThread>
#include <QVector>

#include <atomic>

// A link of a chain that passes every read on and counts the reads of values and times that reach
// it (from any thread), with the first row of the last block asked for. While the gate is shut, a block
// read of values on another thread than the one that made it waits (at most 5 s) until the test opens
// it, so that a test can act while a worker is inside a read.
class CountingReadAdapter : public ZDataAdapter
{
public:
    explicit CountingReadAdapter(uint32_t rank = 60)
        : ZDataAdapter(rank)
    {
    }
    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeOffset2; }
    void GetAdapterToken(ZAdapterToken&) override { }
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }

    uint32_t GetValue(uint32_t index, ZDataValue& out) override
    {
        ++mReads;
        return ZDataAdapter::GetValue(index, out);
    }
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override
    {
        ++mReads;
        return ZDataAdapter::GetIndependentValue(index, out);
    }
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        if (mShut.load() && QThread::currentThread() != mMaker) {
            mWaiting.store(true);
            WaitWithoutEvents([this] { return !mShut.load(); });
            mWaiting.store(false);
        }
        ++mReads;
        mLastFirstRow = first;
        return ZDataAdapter::GetValues(first, count, out);
    }
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        ++mReads;
        return ZDataAdapter::GetIndependentValues(first, count, out);
    }
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override
    {
        ++mReads;
        return ZDataAdapter::GetValueAt(x, index, out);
    }

    std::atomic<int> mReads { 0 };
    std::atomic<uint32_t> mLastFirstRow { 0xFFFFFFFFu };
    std::atomic<bool> mShut { false };
    std::atomic<bool> mWaiting { false };

private:
    QThread* const mMaker = QThread::currentThread();
};
