// Reading a run of a million values row by row through a bundle input whose chain smooths over seven
// rows, against the same row reads through an input without the smoothing: once the window is full the
// smoothing cache fetches one upstream value per row, so the two should stay within a small factor.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothAdapter.h"
#include "bench/RampRunSource.h"

#include <benchmark/benchmark.h>

namespace {
constexpr uint32_t SmoothedRows = 1000000;

void ReadRows(benchmark::State& state, ZDataInput& input)
{
    for (auto _ : state) {
        double sum = 0.0;
        ZDataValue value;
        for (uint32_t row = 0; row < SmoothedRows; ++row) {
            input.GetValue(row, value);
            sum += value.GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * SmoothedRows);
}

void SmoothedRowReads(benchmark::State& state)
{
    TestDataMeasurement& source = RampRunSource(SmoothedRows);
    ZDataInput input(nullptr);
    input.SetDataConnection(&source, source.GetLastDataSetId(1), false);
    input.AddUpstreamAdapter(new ZSmoothAdapter(ZDataAdapter::TypeSmooth, 7));
    ReadRows(state, input);
    input.SetDataConnection(nullptr, QUuid(), false);
}

void SmoothedRowReads_Baseline(benchmark::State& state)
{
    TestDataMeasurement& source = RampRunSource(SmoothedRows);
    ZDataInput input(nullptr);
    input.SetDataConnection(&source, source.GetLastDataSetId(1), false);
    ReadRows(state, input);
    input.SetDataConnection(nullptr, QUuid(), false);
}
} // namespace

BENCHMARK(SmoothedRowReads)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothedRowReads_Baseline)->Unit(benchmark::kMillisecond);
