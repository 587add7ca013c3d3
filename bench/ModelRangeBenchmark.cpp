// A model range of a million points, 0 to 10 in 999,999 steps, read through its data set block by
// block as a graph or table reads it. The line above the baseline says what it does and why nothing
// does the same work faster.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "bench/AllocationCounter.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QDir>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {
constexpr uint32_t RangeSteps = 999999;
constexpr uint32_t BlockRows = 4096;
constexpr double RangeBegin = 0.0;
constexpr double RangeEnd = 10.0;

// The sum of a block, as both lines read it.
double SumOf(const QVector<ZDataValue>& block)
{
    double sum = 0.0;
    for (const ZDataValue& value : block)
        sum += value.GetValue();
    return sum;
}

int StagedFileCount()
{
    return int(QDir(TemporaryStaging().filePath(QStringLiteral("data"))).entryList(QDir::Files).size());
}

// The allocations of making a range of that many steps.
long long AllocationsOfRange(uint32_t steps)
{
    ZModelRangeMeasurement range(QUuid::createUuid());
    range.SetRangeBySteps(RangeBegin, RangeEnd, 1);
    const long long before = AllocationCount();
    range.SetRangeBySteps(RangeBegin, RangeEnd, steps);
    return AllocationCount() - before;
}

void ModelRange(benchmark::State& state)
{
    const int filesBefore = StagedFileCount();
    ZModelRangeMeasurement range(QUuid::createUuid());
    range.SetRangeBySteps(RangeBegin, RangeEnd, RangeSteps);
    ZDataSet* dataSet = range.GetDataSet(range.GetRangeDataSetId());
    if (!dataSet || dataSet->GetCount() != RangeSteps + 1) {
        state.SkipWithError("the range has not its million points");
        return;
    }
    QVector<ZDataValue> block;
    for (auto _ : state) {
        double sum = 0.0;
        for (uint32_t first = 0; first < RangeSteps + 1; first += BlockRows) {
            uint32_t count = BlockRows;
            dataSet->GetValues(first, count, block);
            sum += SumOf(block);
        }
        benchmark::DoNotOptimize(sum);
    }
    if (StagedFileCount() != filesBefore)
        state.SkipWithError("the range made a file");
    const long long small = AllocationsOfRange(1000);
    const long long large = AllocationsOfRange(RangeSteps);
    state.counters["range_allocations"] = double(large);
    // The first range made also meets what the program sets up once (8 against 5 allocations): only
    // more for more points is a fault.
    if (large > small)
        state.SkipWithError("making the range allocates more for more points");
}
BENCHMARK(ModelRange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same values computed in a loop into the same block: the least any reader of evenly spaced
// values does, with nothing stored.
void ModelRange_Baseline(benchmark::State& state)
{
    const double increment = (RangeEnd - RangeBegin) / RangeSteps;
    QVector<ZDataValue> block(BlockRows);
    for (auto _ : state) {
        double sum = 0.0;
        for (uint32_t first = 0; first < RangeSteps + 1; first += BlockRows) {
            const uint32_t count = std::min(BlockRows, RangeSteps + 1 - first);
            block.resize(int(count));
            // Written through the block's own pointer: the index operator may detach the vector, and a
            // call in the loop kept the sum in memory, every addition waiting on a store and a load.
            ZDataValue* values = block.data();
            for (uint32_t i = 0; i < count; ++i)
                values[i] = ZDataValue::MakeSet(RangeBegin + double(first + i) * increment);
            sum += SumOf(block);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ModelRange_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
