// A curve-fit box (13 parameters, 3 statistics, uncertainties off: 16 numbers shown) is told of a new
// finished result with the same rows; it must only re-format its texts. Every round changes the shown
// digits of 15 of the 16 numbers. The baseline formats the same 16 numbers with the fit's formats.
// BoxUpdateSameRows times the call alone (its queued follow-ups are delivered untimed);
// BoxUpdateSameRowsWithLayout also times the event-loop turn that lays the box out anew for the new
// texts; BoxUpdateSameTexts, with its event-loop turn, gets a result that shows the same digits again.
// The counter "items_created" holds the graphics items of the box after the loop less those before it,
// which must be 0.
#include "bench/BenchGuiApplication.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"

#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kParameters = 13;
constexpr int kStatistics = 3;

void Script(ScriptedCurveFit& fit, int round, bool sameDigits = false)
{
    const double shift = sameDigits ? 0.0 : (round % 7) * 0.1;
    fit.mParameters.clear();
    for (int index = 0; index < kParameters; ++index)
        fit.mParameters.append({ QStringLiteral("A%1").arg(index), QStringLiteral("Term %1").arg(index),
            1.5 + index + shift, 0.01 });
    fit.mStatistics = { { QStringLiteral("r"), 0.99 - shift / 100 }, { QStringLiteral("MSE"), 4e-4 },
        { QStringLiteral("RMSE"), 0.02 + shift / 100 } };
    fit.mStatus = 0;
}

int ItemCount(QGraphicsItem* item)
{
    int count = 1;
    for (QGraphicsItem* child : item->childItems())
        count += ItemCount(child);
    return count;
}

void BoxUpdate(benchmark::State& state, bool timeLayout, bool sameDigits = false)
{
    BenchGuiApplication();
    QGraphicsScene scene;
    auto* parent = new QGraphicsWidget;
    scene.addItem(parent);
    ScriptedCurveFit fit(14);
    Script(fit, 0);
    auto box = std::make_unique<VNCurveFitAnnotationToolWidget>(&fit, parent);
    box->UpdateUncertainty(false);
    QCoreApplication::processEvents();
    fit.Notify();
    QCoreApplication::processEvents();
    const int before = ItemCount(box.get());
    int round = 1;
    for (auto _ : state) {
        Script(fit, round++, sameDigits);
        box->OnCurveFitUpdated();
        if (!timeLayout)
            state.PauseTiming();
        QCoreApplication::processEvents();
        if (!timeLayout)
            state.ResumeTiming();
    }
    state.counters["items_created"] = ItemCount(box.get()) - before;
    state.counters["rows"] = box->GetParameterWidget()->GetParameterRowCount()
        + int(box->GetParameterWidget()->GetStatisticRows().size());
}

void BoxUpdateSameRows(benchmark::State& state)
{
    BoxUpdate(state, false);
}
BENCHMARK(BoxUpdateSameRows);

void BoxUpdateSameRowsWithLayout(benchmark::State& state)
{
    BoxUpdate(state, true);
}
BENCHMARK(BoxUpdateSameRowsWithLayout);

// A result that shows the same digits again (a refit over the same points) changes no text.
void BoxUpdateSameTexts(benchmark::State& state)
{
    BoxUpdate(state, true, true);
}
BENCHMARK(BoxUpdateSameTexts);

void FormatSixteenNumbers(benchmark::State& state, bool sameDigits = false)
{
    ScriptedCurveFit fit(14);
    Script(fit, 0);
    QString texts[kParameters + kStatistics];
    int round = 1;
    for (auto _ : state) {
        Script(fit, round++, sameDigits);
        ZNumberFormatter values = fit.GetNumberFormatter(0);
        ZNumberFormatter statistics = fit.GetNumberFormatter(3);
        for (int index = 0; index < kParameters; ++index)
            texts[index] = values.FormatValue(fit.GetParameterResult(index));
        for (int index = 0; index < kStatistics; ++index)
            texts[kParameters + index] = statistics.FormatValue(fit.GetResultValue(index));
        benchmark::DoNotOptimize(texts);
    }
}

void BoxUpdateSameRows_Baseline(benchmark::State& state)
{
    FormatSixteenNumbers(state);
}
BENCHMARK(BoxUpdateSameRows_Baseline);

void BoxUpdateSameRowsWithLayout_Baseline(benchmark::State& state)
{
    FormatSixteenNumbers(state);
}
BENCHMARK(BoxUpdateSameRowsWithLayout_Baseline);

void BoxUpdateSameTexts_Baseline(benchmark::State& state)
{
    FormatSixteenNumbers(state, true);
}
BENCHMARK(BoxUpdateSameTexts_Baseline);

} // namespace
