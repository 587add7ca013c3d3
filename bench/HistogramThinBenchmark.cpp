// Relabelling 999 bins whose centre labels all overlap on a 600 px axis (thinning runs its passes)
// against measuring the same 999 label texts once with QFontMetricsF, in the same run.
#include "bench/HistogramPaneFixture.h"

#include "CrossPlatform/scope/VNHistogramAxis.h"

#include <QFontMetricsF>

#include <benchmark/benchmark.h>

namespace {

constexpr int Bins = 999;

void HistogramThin(benchmark::State& state)
{
    HistogramPaneFixture fixture(Bins, 1, 1);
    fixture.mPane->Relayout(false, false);
    for (auto _ : state)
        fixture.RenderSet()->Relabel();
    int shown = 0;
    for (const VNHistogramAxisLabel& label : fixture.mPane->GetHistogramAxis()->GetCentreLabels())
        shown += label.mShown ? 1 : 0;
    state.counters["shown"] = shown;
}

void HistogramThin_Baseline(benchmark::State& state)
{
    HistogramPaneFixture fixture(Bins, 1, 1);
    fixture.mPane->Relayout(false, false);
    QStringList texts;
    for (const VNHistogramAxisLabel& label : fixture.mPane->GetHistogramAxis()->GetCentreLabels())
        texts << label.mText;
    const QFont font = fixture.mPane->GetHistogramAxis()->GetLabelFont();
    for (auto _ : state) {
        const QFontMetricsF metrics(font);
        for (const QString& text : qAsConst(texts))
            benchmark::DoNotOptimize(metrics.boundingRect(text));
    }
    state.counters["labels"] = texts.size();
}

} // namespace

BENCHMARK(HistogramThin)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramThin_Baseline)->Unit(benchmark::kMicrosecond);
