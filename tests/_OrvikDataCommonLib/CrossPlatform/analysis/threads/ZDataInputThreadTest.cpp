#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/PassThroughTestAdapter.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// What the main thread has last made of the input: published after each change has returned, with
// the generation odd while a change is under way.
enum class Connection { None, RunOfOnes, RunOfTwos };

using ZDataInputThreadTest = RepositoryTest;

// Lets the worker make a few more reads in the settled state (bounded), then stops it.
void StopAfterSettledReads(std::atomic<int>& reads, std::atomic<bool>& done, std::thread& worker)
{
    const int settled = reads.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (reads.load() < settled + 10 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    done.store(true);
    worker.join();
}
} // namespace

// A worker reads blocks through an input while the main thread connects, changes and drops its
// connection, deleting the chain's adapters each time. A read that began and ended within one state
// must show that state's run, and a block never mixes two runs.
TEST_F(ZDataInputThreadTest, BlockReadsSeeOneWholeChainWhileTheMainThreadChangesIt)
{
    constexpr uint32_t Rows = 4000;
    constexpr uint32_t Block = 500;
    constexpr int Cycles = 1000;
    WatchedMeasurement* source = Register(1007, QStringLiteral("speed"));
    ZDataSet* ones = source->Add(1);
    ZDataSet* twos = source->Add(2);
    ASSERT_EQ(AppendRows(*ones, Rows, 0.01, [](uint32_t) { return 1.0; }), uint32_t(ZData::NoError));
    ASSERT_EQ(AppendRows(*twos, Rows, 0.01, [](uint32_t) { return 2.0; }), uint32_t(ZData::NoError));

    ZDataInput input(nullptr);
    std::atomic<int> generation { 0 };
    std::atomic<Connection> state { Connection::None };
    std::atomic<bool> done { false };
    std::atomic<int> checkedReads { 0 };
    std::atomic<int> faults { 0 };
    std::thread worker([&] {
        QVector<ZDataValue> block;
        uint32_t first = 0;
        while (!done.load()) {
            const int before = generation.load();
            const Connection seen = state.load();
            uint32_t count = Block;
            const uint32_t result = input.GetValues(first, count, block);
            first = (first + 137) % (Rows - Block);
            bool mixed = false;
            for (uint32_t i = 1; result == ZData::NoError && i < count; ++i)
                mixed = mixed || block.at(int(i)).GetValue() != block.at(0).GetValue();
            if (mixed)
                ++faults;
            if ((before & 1) != 0 || generation.load() != before)
                continue;
            ++checkedReads;
            const double expected = seen == Connection::RunOfOnes ? 1.0 : 2.0;
            const bool right = seen == Connection::None
                ? result == ZData::NoDataConnection
                : result == ZData::NoError && count == Block && block.at(0).GetValue() == expected;
            if (!right)
                ++faults;
        }
    });

    auto change = [&](Connection connection, auto&& action) {
        generation.fetch_add(1);
        action();
        state.store(connection);
        generation.fetch_add(1);
    };
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        change(Connection::RunOfOnes, [&] {
            input.SetDataConnection(source, ones->GetID(), false);
            input.AddUpstreamAdapter(new PassThroughTestAdapter);
        });
        change(Connection::RunOfTwos, [&] { input.SetDataConnection(source, twos->GetID(), false); });
        change(Connection::None, [&] { input.SetDataConnection(nullptr, QUuid(), false); });
    }
    // A last stretch of reads in a settled state before the worker stops.
    change(Connection::RunOfTwos, [&] { input.SetDataConnection(source, twos->GetID(), false); });
    StopAfterSettledReads(checkedReads, done, worker);

    EXPECT_EQ(faults.load(), 0);
    EXPECT_GE(checkedReads.load(), 10);
    EXPECT_EQ(source->GetUseCount(), 1);
}

// A worker reads blocks through an input whose offset and unit converter the main thread changes: a
// block is read under one setting of each, never half under one and half under the next.
TEST_F(ZDataInputThreadTest, BlockReadsSeeOneSettingOfEachAdapter)
{
    constexpr uint32_t Rows = 4000;
    constexpr uint32_t Block = 500;
    constexpr int Changes = 1000;
    WatchedMeasurement* source = Register(1007, QStringLiteral("height"));
    ZDataSet* run = source->Add(1);
    ASSERT_EQ(AppendRows(*run, Rows, 0.01, [](uint32_t) { return 1.0; }), uint32_t(ZData::NoError));
    ZDataInput input(nullptr);
    input.SetDataConnection(source, run->GetID(), false);
    auto* converter = new ZUnitConverterAdapter;
    converter->SetSourceUnit(1280);
    converter->SetTargetUnit(1280);
    auto* offset = new ZAdapterOffset(ZDataAdapter::TypeOffset, 0.0);
    input.AddUpstreamAdapter(converter);
    input.AddUpstreamAdapter(offset);

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    std::atomic<int> mixed { 0 };
    std::thread worker([&] {
        QVector<ZDataValue> block;
        uint32_t first = 0;
        while (!done.load()) {
            uint32_t count = Block;
            if (input.GetValues(first, count, block) != ZData::NoError || count != Block) {
                ++mixed;
                continue;
            }
            first = (first + 211) % (Rows - Block);
            ++reads;
            for (uint32_t i = 1; i < count; ++i) {
                if (block.at(int(i)).GetValue() != block.at(0).GetValue()) {
                    ++mixed;
                    break;
                }
            }
        }
    });
    for (int change = 0; change < Changes; ++change) {
        offset->SetOffset(change % 2 == 0 ? 10.0 : 0.0);
        converter->SetTargetUnit(change % 3 == 0 ? 1281 : 1280);
    }
    StopAfterSettledReads(reads, done, worker);

    EXPECT_EQ(mixed.load(), 0);
    EXPECT_GE(reads.load(), 10);
}

// A worker reads the aligned rows of an input while the alignment appends rows, each full write cache
// flushed into a cache that grows (and moves) its mapping: every block the worker gets is whole and
// resolves to the run's values.
TEST_F(ZDataInputThreadTest, AlignedRowsAreReadWhileFlushesGrowTheCache)
{
    constexpr uint32_t Rows = 4000;
    constexpr uint32_t Aligned = 200000;
    constexpr uint32_t Block = 500;
    WatchedMeasurement* source = Register(1007, QStringLiteral("angle"));
    ZDataSet* run = source->Add(1);
    ASSERT_EQ(AppendRows(*run, Rows, 0.01), uint32_t(ZData::NoError));
    ZDataInput input(nullptr);
    input.SetDataConnection(source, run->GetID(), false);
    input.EnableAlignedCache(false);

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    std::atomic<int> faults { 0 };
    std::thread worker([&] {
        QVector<ZDataValue> block;
        while (!done.load()) {
            const uint32_t count = input.GetCount();
            if (count < Block)
                continue;
            uint32_t wanted = Block;
            const uint32_t first = count - Block;
            if (input.GetValues(first, wanted, block) != ZData::NoError || wanted != Block) {
                ++faults;
                continue;
            }
            for (uint32_t i = 0; i < Block; ++i) {
                if (block.at(int(i)).GetValue() != double((first + i) % Rows))
                    ++faults;
            }
            ++reads;
        }
    });
    // No assertion may return while the worker runs.
    int refused = 0;
    for (uint32_t row = 0; row < Aligned; ++row)
        refused += input.AppendAlignedRow(ZDataValue(), int32_t(row % Rows)) != ZData::NoError;
    refused += input.FlushWriteCache() != ZData::NoError;
    StopAfterSettledReads(reads, done, worker);

    EXPECT_EQ(refused, 0);
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(input.GetCount(), Aligned);
}
