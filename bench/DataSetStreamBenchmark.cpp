// The live append path: ten million (time, value) samples reach a data set over two number caches in
// blocks of 50, as a 50 ms poll of a 1 kHz stream flushes them, each block through the stream's
// new-data event, one storage call and one change event. The line above each baseline says what it
// does and why nothing does the same work faster. Of the two baselines the fresh file mapping does what
// the caches' value files do and is the like one ("X:FreshMapping ratio"); the copy into memory only
// shows the floor.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "bench/BlockStream.h"
#include "bench/FreshFileMapping.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr int32_t SampleCount = 10000000;
constexpr int32_t BlockSize = 50;
constexpr double Period = 0.001;

// Times i * 1 ms, values a slow ramp.
const std::vector<double>& Samples()
{
    static const std::vector<double> samples = [] {
        std::vector<double> pairs(2 * size_t(SampleCount));
        for (int32_t i = 0; i < SampleCount; ++i) {
            pairs[2 * size_t(i)] = i * Period;
            pairs[2 * size_t(i) + 1] = 0.5 + (i % 1000) * 0.01;
        }
        return pairs;
    }();
    return samples;
}

// Stands for the data-set adapter that hears every change.
class ChangeCounter : public ZEventHandlerHost
{
public:
    void OnChanged(ZDataSet&, ZData::ZDataChangedEventArgs& args)
    {
        mLast = args.mLastIndex;
        ++mChanges;
    }
    int64_t mChanges = 0;
    int32_t mLast = -1;
};

ZDataCache* EmptyCache()
{
    auto* cache = new ZDataCache(false);
    cache->Reserve(0);
    return cache;
}

void DataSetStreamAppend(benchmark::State& state)
{
    TemporaryStaging();
    const std::vector<double>& samples = Samples();
    BlockStream stream;
    for (auto _ : state) {
        state.PauseTiming();
        auto dataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, EmptyCache(), EmptyCache(), nullptr);
        ChangeCounter counter;
        dataSet->DataSetChanged.AddHandler(ZTwoArgDelegate(&counter, &ChangeCounter::OnChanged));
        dataSet->ConnectStream(&stream);
        state.ResumeTiming();
        for (int32_t first = 0; first < SampleCount; first += BlockSize)
            stream.Flush(samples.data() + 2 * size_t(first), BlockSize);
        state.PauseTiming();
        if (dataSet->GetCount() != uint32_t(SampleCount) || counter.mChanges != SampleCount / BlockSize)
            state.SkipWithError("samples or changes lost");
        dataSet.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * SampleCount);
}

// memcpy of the samples into memory written before: the speed of memory, the cost of any copy.
void DataSetStreamAppend_Baseline(benchmark::State& state)
{
    const std::vector<double>& samples = Samples();
    std::vector<double> target(samples.size());
    for (auto _ : state) {
        for (int32_t first = 0; first < SampleCount; first += BlockSize)
            std::memcpy(target.data() + 2 * size_t(first), samples.data() + 2 * size_t(first),
                2 * sizeof(double) * BlockSize);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * SampleCount);
}
// The samples of each block written as stored records (times and values apart) to the ends of two new
// files that grow as a cache's does: the file system's cost of new pages (allocation, first touch)
// that every recording pays, and the one pass that turns samples into records.
void DataSetStreamAppend_BaselineFreshMapping(benchmark::State& state)
{
    const QDir staging = TemporaryStaging();
    const std::vector<double>& samples = Samples();
    for (auto _ : state) {
        auto times = std::make_unique<FreshFileMapping>(staging.filePath(QStringLiteral("times.tmp")));
        auto values = std::make_unique<FreshFileMapping>(staging.filePath(QStringLiteral("values.tmp")));
        for (int32_t first = 0; first < SampleCount; first += BlockSize) {
            const double* pairs = samples.data() + 2 * size_t(first);
            unsigned char* time = times->Append(uint64_t(BlockSize) * ZDataValue::StoredSize);
            unsigned char* value = values->Append(uint64_t(BlockSize) * ZDataValue::StoredSize);
            for (int32_t i = 0; i < BlockSize; ++i) {
                time += ZDataValue::WriteRecord(time, ZDataValue::MakeSet(pairs[2 * i]));
                value += ZDataValue::WriteRecord(value, ZDataValue::MakeSet(pairs[2 * i + 1]));
            }
        }
        benchmark::DoNotOptimize(times->Used() + values->Used());
        state.PauseTiming();
        times.reset();
        values.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * SampleCount);
}
} // namespace

BENCHMARK(DataSetStreamAppend)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetStreamAppend_Baseline)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetStreamAppend_BaselineFreshMapping)->Iterations(3)->Unit(benchmark::kMillisecond);
