// A histogram pane's answer to new bins (the recount, bar layout, labels and separators of
// OnBundleDataChanged) at 20, 999 and 5,000 bins of 1 and 4 series, side by side (0), overlaid (1) and
// stacked (2), against one bulk read of the same bins from every series in the same run.
#include "bench/HistogramPaneFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"

#include <benchmark/benchmark.h>

namespace {

void HistogramRecount(benchmark::State& state)
{
    HistogramPaneFixture fixture(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    ZData::ZBundleDataChangedEventArgs args;
    for (auto _ : state)
        fixture.RenderSet()->OnBundleDataChanged(*fixture.mBundles.front(), args);
    state.counters["bars"] = double(fixture.RenderSet()->GetBinCount() * state.range(1));
}

void HistogramRecount_Baseline(benchmark::State& state)
{
    HistogramPaneFixture fixture(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    QVector<ZDataValue> x;
    QVector<ZDataValue> y;
    for (auto _ : state) {
        for (const auto& bundle : fixture.mBundles) {
            int count = bundle->GetNumberOfRows();
            bundle->GetRawDataRange2D(0, count, x, y);
            benchmark::DoNotOptimize(y.data());
        }
    }
}

void Arguments(benchmark::internal::Benchmark* benchmark)
{
    for (int bins : { 20, 999, 5000 })
        for (int series : { 1, 4 })
            for (int style : { 0, 1, 2 })
                benchmark->Args({ bins, series, style });
}

} // namespace

BENCHMARK(HistogramRecount)->Apply(Arguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramRecount_Baseline)->Apply(Arguments)->Unit(benchmark::kMicrosecond);
