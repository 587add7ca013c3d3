/*
 * Reads rows through a ZDataInput on one thread while another thread reads or changes the
 * selection sets that a ZSelectionAdapter in the same input looks up. AdapterChain builds a fresh
 * manager, a scope, the rows and the input with its adapter; the tests then create sets for its
 * token in that scope. The first test holds a worker inside a read with a gate, and the second
 * lets a reader run freely against 5000 rounds of creating, updating and removing a set.
 */
#include "tests/support/Waiting.h"
#include "tests/support/analysis/GatedUpstreamAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {
const QUuid ReaderScope(QStringLiteral("{a3000000-0000-4000-8000-000000000001}"));

// Rows read through an input whose chain holds a selection adapter, and the manager it asks.
struct AdapterChain
{
    AdapterChain()
    {
        ZSelectionManager::DestroyInstance();
        ZSelectionManager::Instance().CreateScope(ReaderScope);
        mToken.SetEUID(QUuid::createUuid());
        mToken.SetDataSetID(QUuid::createUuid());
        mRows.Fill(1000, 1.0, 1.0);
        mInput = std::make_unique<ZDataInput>(nullptr);
        mInput->AddUpstreamAdapter(&mRows);
        // The adapter gets a null set ID, so the sets it marks from are found by token and scope,
        // once a test has called SetUseScope(true).
        mAdapter = new ZSelectionAdapter(QUuid(), mToken, ReaderScope);
        mInput->AddUpstreamAdapter(mAdapter);
    }
    ~AdapterChain()
    {
        // The input goes first, while mRows, which it holds by raw pointer, and the manager its
        // adapter asks are still there.
        mInput.reset();
        ZSelectionManager::DestroyInstance();
    }
    ZDataToken mToken;
    GatedUpstreamAdapter mRows;
    std::unique_ptr<ZDataInput> mInput;
    ZSelectionAdapter* mAdapter = nullptr;
};
} // namespace

// A paint reads through the adapter while a worker is inside a long read of it: it never waits for
// that read.
TEST(ZSelectionAdapterThreads, AReadGoesThroughWhileAnotherThreadIsInsideARead)
{
    AdapterChain chain;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    chain.mAdapter->SetUseScope(true);
    const QUuid id = manager.CreateSelectionSet(chain.mToken, ReaderScope);
    ZSelection rows(id, chain.mToken);
    rows.SetIndexRange(2, 4);
    manager.UpdateSelection(rows, false, false, ZSelectionSummary());
    chain.mRows.mShut = true;
    std::thread reader([&] {
        uint32_t count = 10;
        QVector<ZDataValue> values;
        EXPECT_EQ(chain.mInput->GetValues(0, count, values), uint32_t(ZData::NoError));
    });
    ASSERT_TRUE(WaitWithoutEvents([&] { return chain.mRows.mWaiting.load(); }));
    ZDataValue value;
    EXPECT_EQ(chain.mInput->GetValue(3, value), uint32_t(ZData::NoError));
    EXPECT_TRUE(value.GetFlags() & ZData::AttributeSelection);
    uint32_t count = 5;
    QVector<ZDataValue> values;
    EXPECT_EQ(chain.mInput->GetValues(1, count, values), uint32_t(ZData::NoError));
    ASSERT_EQ(values.size(), 5);
    // The read began at row 1, so values[i] is row i + 1: the selected rows 2 to 4 are i = 1 to 3.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bool(values[i].GetFlags() & ZData::AttributeSelection), i >= 1 && i <= 3) << i;
    // Still inside its read all the while.
    EXPECT_TRUE(chain.mRows.mWaiting.load());
    chain.mRows.mShut = false;
    reader.join();
}

TEST(ZSelectionAdapterThreads, SetsComeAndGoWhileAnotherThreadReadsThroughTheAdapter)
{
    AdapterChain chain;
    chain.mAdapter->SetUseScope(true);
    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    // The reader only counts its failures, and the main thread checks the sum after the join.
    std::atomic<int> faults { 0 };
    std::thread reader([&] {
        QVector<ZDataValue> values;
        while (!done.load()) {
            // Set afresh for each read and compared afterwards, so a read that comes back short is
            // a fault too.
            uint32_t count = 10;
            if (chain.mInput->GetValues(0, count, values) != ZData::NoError || count != 10)
                ++faults;
            // Row 500 lies inside the set's rows 100 to 600, while the block read above, rows 0 to
            // 9, lies outside them.
            ZDataValue value;
            if (chain.mInput->GetValue(500, value) != ZData::NoError)
                ++faults;
            ++reads;
        }
    });
    ZSelectionManager& manager = ZSelectionManager::Instance();
    for (int cycle = 0; cycle < 5000; ++cycle) {
        const QUuid id = manager.CreateSelectionSet(chain.mToken, ReaderScope);
        ZSelection rows(id, chain.mToken);
        rows.SetIndexRange(100, 600);
        manager.UpdateSelection(rows, false, false, ZSelectionSummary());
        manager.RemoveSelection(id);
    }
    // The cycles may be over before the reader has got going, so it is given time for more than
    // ten reads before it is told to stop.
    EXPECT_TRUE(WaitWithoutEvents([&] { return reads.load() > 10; }));
    done = true;
    reader.join();
    EXPECT_EQ(faults.load(), 0);
}
