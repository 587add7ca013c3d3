// A histogram pane's answer to new bins (the recount, bar layout, labels and separators of
// OnBundleDataChanged) at 20, 999 and 5,000 bins of 1 and 4 series, side by side (0), overlaid (1) and
// stacked (2), against the same by plain means: the bins of every series read, a rectangle and (below
// the pane's many-bins threshold) a label text made for each bin.
#include "bench/HistogramPaneFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"

#include <QRectF>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void HistogramRecount(benchmark::State& state)
{
    HistogramPaneFixture fixture(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    ZData::ZBundleDataChangedEventArgs args;
    for (auto _ : state)
        fixture.RenderSet()->OnBundleDataChanged(*fixture.mBundles.front(), args);
    state.counters["bars"] = double(fixture.RenderSet()->GetBinCount() * state.range(1));
}

// The same answer by plain means: every series' bins read, a bar rectangle per bin, and a label text
// per bin as the pane labels them (every bin below its many-bins threshold, else none).
void HistogramRecount_Baseline(benchmark::State& state)
{
    HistogramPaneFixture fixture(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    QVector<ZDataValue> x;
    QVector<ZDataValue> y;
    QVector<QRectF> bars;
    QVector<QString> labels;
    const double width = 600.0 / std::max(1, int(state.range(0)));
    for (auto _ : state) {
        bars.clear();
        for (const auto& bundle : fixture.mBundles) {
            int count = bundle->GetNumberOfRows();
            bundle->GetRawDataRange2D(0, count, x, y);
            for (int bin = 0; bin < y.size(); ++bin) {
                const double height = y.at(bin).GetValue() * 40.0;
                bars.append(QRectF(bin * width, 400.0 - height, width, height));
            }
        }
        labels.resize(x.size() < VNRenderSetHistogram::LabelThreshold ? x.size() : 0);
        for (int bin = 0; bin < labels.size(); ++bin)
            labels[bin] = QString::number(x.at(bin).GetValue() + 0.5, 'f', 0);
        benchmark::DoNotOptimize(bars.data());
        benchmark::DoNotOptimize(labels.data());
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
