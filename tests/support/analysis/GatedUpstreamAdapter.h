#pragma once

#include "tests/support/Waiting.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"

#include <atomic>

// Scripted rows whose block reads from row 0 wait, while the gate is shut, until the test opens it,
// so that a test can act while a reader on another thread is inside a read.
class GatedUpstreamAdapter : public ScriptedUpstreamAdapter
{
public:
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        if (first == 0 && mShut.load()) {
            mWaiting.store(true);
            WaitWithoutEvents([this] { return !mShut.load(); }, mGateWaitMs);
            mWaiting.store(false);
        }
        mReads.fetch_add(1);
        return ScriptedUpstreamAdapter::GetValues(first, count, out);
    }

    std::atomic<bool> mShut { false };
    // How long a read waits at most for the gate to open.
    int mGateWaitMs = 5000;
    std::atomic<bool> mWaiting { false };
    std::atomic<int> mReads { 0 };
};
