// The number cache's hot paths against plain memory: appending ten million values in blocks, reading
// them back by index, and the search of a value in an increasing cache (the time per iteration is the
// time of one search). The line above each baseline says what it does and why nothing does the same
// work faster. Where an append has two baselines, the fresh file mapping does what the cache's value
// file does and is the like one ("X:FreshMapping ratio"); the copy into memory only shows the floor.
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "bench/FreshFileMapping.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {
constexpr uint32_t ValueCount = 10000000;

// One staging folder for the whole program, as the running application has.
QVector<ZDataValue> Block(int size)
{
    QVector<ZDataValue> block(size);
    for (int i = 0; i < size; ++i)
        block[i] = ZDataValue::MakeSet(i * 0.001);
    return block;
}

std::unique_ptr<ZDataCache> IncreasingCache()
{
    TemporaryStaging();
    auto cache = std::make_unique<ZDataCache>(false);
    cache->Reserve(ValueCount);
    QVector<ZDataValue> block(1000);
    for (uint32_t first = 0; first < ValueCount; first += 1000) {
        for (int i = 0; i < 1000; ++i)
            block[i] = ZDataValue::MakeSet((first + i) * 0.01);
        cache->AppendValues(block);
    }
    return cache;
}

void DataCacheAppend(benchmark::State& state)
{
    TemporaryStaging();
    const int blockSize = int(state.range(0));
    const QVector<ZDataValue> block = Block(blockSize);
    for (auto _ : state) {
        auto cache = std::make_unique<ZDataCache>(false);
        cache->Reserve(50);
        for (uint32_t appended = 0; appended < ValueCount; appended += uint32_t(blockSize))
            if (cache->AppendValues(block) != ZData::NoError)
                state.SkipWithError("append failed");
        benchmark::DoNotOptimize(cache->GetCount());
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ValueCount);
}

std::vector<unsigned char> Records(int blockSize)
{
    const QVector<ZDataValue> block = Block(blockSize);
    std::vector<unsigned char> records(size_t(blockSize) * ZDataValue::StoredSize);
    for (int i = 0; i < blockSize; ++i)
        ZDataValue::WriteRecord(records.data() + size_t(i) * ZDataValue::StoredSize, block[i]);
    return records;
}

// memcpy of the records into memory written before: the speed of memory, the cost of any copy.
void DataCacheAppend_Baseline(benchmark::State& state)
{
    const int blockSize = int(state.range(0));
    const std::vector<unsigned char> records = Records(blockSize);
    std::vector<unsigned char> buffer(size_t(ValueCount) * ZDataValue::StoredSize + records.size(), 1);
    for (auto _ : state) {
        unsigned char* end = buffer.data();
        for (uint32_t appended = 0; appended < ValueCount; appended += uint32_t(blockSize)) {
            std::memcpy(end, records.data(), records.size());
            end += records.size();
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ValueCount);
}

// memcpy of the records, block by block, to the end of a new file that grows as a cache's does: the
// file system's cost of new pages (allocation, first touch) that every append to a value file pays.
void DataCacheAppend_BaselineFreshMapping(benchmark::State& state)
{
    const QDir staging = TemporaryStaging();
    const int blockSize = int(state.range(0));
    const std::vector<unsigned char> records = Records(blockSize);
    for (auto _ : state) {
        auto file = std::make_unique<FreshFileMapping>(staging.filePath(QStringLiteral("fresh.tmp")));
        for (uint32_t appended = 0; appended < ValueCount; appended += uint32_t(blockSize))
            std::memcpy(file->Append(records.size()), records.data(), records.size());
        benchmark::DoNotOptimize(file->Used());
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ValueCount);
}

void DataCacheReadByIndex(benchmark::State& state)
{
    static const std::unique_ptr<ZDataCache> cache = IncreasingCache();
    for (auto _ : state) {
        double sum = 0;
        ZDataValue value;
        for (uint32_t i = 0; i < ValueCount; ++i) {
            cache->GetValueAt(i, value);
            sum += value.GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ValueCount);
}

// Decoding the same records from a vector by index: what reading a stored value costs at least.
void DataCacheReadByIndex_Baseline(benchmark::State& state)
{
    std::vector<unsigned char> records(size_t(ValueCount) * ZDataValue::StoredSize);
    for (uint32_t i = 0; i < ValueCount; ++i)
        ZDataValue::WriteRecord(records.data() + size_t(i) * ZDataValue::StoredSize, i * 0.01, 0);
    for (auto _ : state) {
        double sum = 0;
        ZDataValue value;
        for (uint32_t i = 0; i < ValueCount; ++i) {
            ZDataValue::ReadRecord(records.data() + size_t(i) * ZDataValue::StoredSize, value);
            sum += value.GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * ValueCount);
}

std::vector<double> Queries()
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> distribution(0.0, ValueCount * 0.01);
    std::vector<double> queries(4096);
    for (double& query : queries)
        query = distribution(random);
    return queries;
}

void DataCacheFindNearestIndex(benchmark::State& state)
{
    static const std::unique_ptr<ZDataCache> cache = IncreasingCache();
    const std::vector<double> queries = Queries();
    cache->FindNearestIndex(ZDataValue::MakeSet(1.0), false, false);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache->FindNearestIndex(
            ZDataValue::MakeSet(queries[next++ & (queries.size() - 1)]), false, false));
    }
}

// std::lower_bound on a vector of the same doubles: a binary search with nothing in its way.
void DataCacheFindNearestIndex_Baseline(benchmark::State& state)
{
    std::vector<double> values(ValueCount);
    for (uint32_t i = 0; i < ValueCount; ++i)
        values[i] = i * 0.01;
    const std::vector<double> queries = Queries();
    size_t next = 0;
    for (auto _ : state) {
        const double query = queries[next++ & (queries.size() - 1)];
        benchmark::DoNotOptimize(std::lower_bound(values.begin(), values.end(), query) - values.begin());
    }
}
} // namespace

BENCHMARK(DataCacheAppend)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataCacheAppend_Baseline)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataCacheAppend_BaselineFreshMapping)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataCacheReadByIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(DataCacheReadByIndex_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(DataCacheFindNearestIndex);
BENCHMARK(DataCacheFindNearestIndex_Baseline);
