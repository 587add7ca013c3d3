// Reading a data set of ten million values held in four segments by index range, in blocks of the
// given size, and finding the index of a time (the time per iteration is the time of one search). The
// line above each baseline says what it does and why nothing does the same work faster.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
constexpr uint32_t ValueCount = 10000000;
constexpr uint32_t SegmentCount = 4;
constexpr double TimeStep = 0.001;

ZDataCache* Filled(uint32_t first, uint32_t count, double step)
{
    auto* cache = new ZDataCache(false);
    cache->Reserve(count);
    QVector<ZDataValue> block;
    block.reserve(10000);
    for (uint32_t i = 0; i < count; ++i) {
        block.append(ZDataValue::MakeSet((first + i) * step));
        if (block.size() == 10000 || i + 1 == count) {
            cache->AppendValues(block);
            block.clear();
        }
    }
    return cache;
}

// Times i * 0.001 and values i, in four segments.
ZDataSet& SharedDataSet()
{
    static ZDataSet* const dataSet = [] {
        TemporaryStaging();
        const uint32_t perSegment = ValueCount / SegmentCount;
        auto* made = new ZDataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, true, ZDataSet::IndVarTime,
            Filled(0, perSegment, TimeStep), Filled(0, perSegment, 1.0), nullptr);
        for (uint32_t s = 1; s < SegmentCount; ++s)
            made->AppendSegment(
                Filled(s * perSegment, perSegment, 1.0), Filled(s * perSegment, perSegment, TimeStep));
        return made;
    }();
    return *dataSet;
}

void DataSetReadRange(benchmark::State& state)
{
    ZDataSet& dataSet = SharedDataSet();
    const uint32_t blockSize = uint32_t(state.range(0));
    QVector<ZDataValue> out;
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t first = 0; first < ValueCount; first += blockSize) {
            uint32_t count = blockSize;
            if (dataSet.GetValues(first, count, out) != ZData::NoError)
                state.SkipWithError("read failed");
            sum += out.constLast().GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ValueCount);
}

// Copying the same values out of a std::vector of them: a block read with nothing in its way.
void DataSetReadRange_Baseline(benchmark::State& state)
{
    std::vector<ZDataValue> values(ValueCount);
    for (uint32_t i = 0; i < ValueCount; ++i)
        values[i] = ZDataValue::MakeSet(i);
    const uint32_t blockSize = uint32_t(state.range(0));
    QVector<ZDataValue> out;
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t first = 0; first < ValueCount; first += blockSize) {
            const uint32_t count = std::min(blockSize, ValueCount - first);
            out.resize(int(count));
            std::copy(values.begin() + first, values.begin() + first + count, out.begin());
            sum += out.constLast().GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ValueCount);
}

std::vector<double> Queries()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> distribution(0.0, ValueCount * TimeStep);
    std::vector<double> queries(4096);
    for (double& query : queries)
        query = distribution(random);
    return queries;
}

void DataSetFindTimeIndex(benchmark::State& state)
{
    ZDataSet& dataSet = SharedDataSet();
    const std::vector<double> queries = Queries();
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            dataSet.FindTimeIndex(ZDataValue::MakeSet(queries[next++ & (queries.size() - 1)])));
}

// std::upper_bound on a vector of the same times: a binary search with nothing in its way.
void DataSetFindTimeIndex_Baseline(benchmark::State& state)
{
    std::vector<double> times(ValueCount);
    for (uint32_t i = 0; i < ValueCount; ++i)
        times[i] = i * TimeStep;
    const std::vector<double> queries = Queries();
    size_t next = 0;
    for (auto _ : state) {
        const double query = queries[next++ & (queries.size() - 1)];
        benchmark::DoNotOptimize(std::upper_bound(times.begin(), times.end(), query) - times.begin() - 1);
    }
}
} // namespace

BENCHMARK(DataSetReadRange)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetReadRange_Baseline)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetFindTimeIndex);
BENCHMARK(DataSetFindTimeIndex_Baseline);
