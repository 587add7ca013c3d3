// FillDataSet of the master time measurement merging two sources of interleaved times (1 and 5 million
// each), against std::merge and std::unique over the same times held in vectors. Besides the time,
// each size reports the heap the fill used beyond the data sets (whose values live in mapped files)
// as "extra_MB", counted by the heap peak hooks where no sanitizer owns the allocator.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "bench/HeapPeak.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
constexpr double Step = 0.001;

// A source whose run holds count times, every other step from the offset on.
TestDataMeasurement* MakeSource(const QUuid& run, int64_t count, int offset)
{
    auto* source = new TestDataMeasurement(1000);
    ZDataSet* dataSet = source->Add(1, 1, run);
    QVector<ZDataValue> block;
    block.reserve(100000);
    for (int64_t i = 0; i < count; ++i) {
        block.append(ZDataValue::MakeSet((2 * i + offset) * Step));
        if (block.size() == 100000 || i + 1 == count) {
            dataSet->AppendValues(block, block);
            block.clear();
        }
    }
    return source;
}

void FillDataSet(benchmark::State& state)
{
    BenchApplication();
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    ZDataRepository& repository = *ZDataRepository::Instance();
    ZTimeMeasurement& time = *repository.GetMasterTime();
    // Only the time master follows while the sources are made; it merges once when it follows again.
    repository.GetMasterDateTime()->SetUpdateOption(true);
    time.SetUpdateOption(true);
    const QUuid run = QUuid::createUuid();
    const int64_t count = state.range(0);
    repository.AddDataSource(MakeSource(run, count, 0));
    repository.AddDataSource(MakeSource(run, count, 1));
    time.SetUpdateOption(false);
    double extra = 0.0;
    for (auto _ : state) {
        const int64_t live = HeapPeak::Reset();
        time.RefillDataSet(run);
        extra = HeapPeak::Since(live);
    }
    ZDataSet* merged = time.GetDataSet(run);
    if (!merged || merged->GetFullCount() != uint32_t(2 * count))
        state.SkipWithError("the merged data set does not hold every time");
    state.counters["extra_MB"] = extra < 0.0 ? -1.0 : extra / (1024.0 * 1024.0);
    ZDataRepository::DestroyInstance();
}
BENCHMARK(FillDataSet)
    ->Arg(1000000)
    ->Arg(5000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void FillDataSet_Baseline(benchmark::State& state)
{
    const int64_t count = state.range(0);
    std::vector<double> evens(size_t(count), 0.0);
    std::vector<double> odds(size_t(count), 0.0);
    for (int64_t i = 0; i < count; ++i) {
        evens[size_t(i)] = 2 * i * Step;
        odds[size_t(i)] = (2 * i + 1) * Step;
    }
    for (auto _ : state) {
        std::vector<double> merged(evens.size() + odds.size());
        std::merge(evens.cbegin(), evens.cend(), odds.cbegin(), odds.cend(), merged.begin());
        merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
        benchmark::DoNotOptimize(merged.data());
    }
}
BENCHMARK(FillDataSet_Baseline)
    ->Arg(1000000)
    ->Arg(5000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
} // namespace
