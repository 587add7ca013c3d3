// The statistics table of a line graph showing a long recorded run of a 440 Hz tone at 20 kHz (10^7 rows,
// delivered as a recording delivers them), asked for as the graph tool bar's Σ list does it: "Show as
// Table" ticked. "stall_ms" is the longest the main thread left a 5 ms timer waiting from the tick until
// the table shows the figures of the whole run (what a click on the menu bar waits at worst), "main_ms"
// the main thread's processor time over that wait, "figures_ms" its wall time (the time line). The
// baseline is a plain pass over the run's values: count, minimum, maximum, sum and sum of squares.
#include "bench/SelectionGraphBench.h"
#include "bench/ThreadMilliseconds.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr double Period = 1.0 / 20000;
constexpr int FiguresWaitMs = 60000;

double Tone(int row)
{
    return 0.5 * std::sin(2 * M_PI * 440.0 * row * Period);
}

// The shown texts of an item and its children, in the order the table lays them out.
QStringList ShownTexts(const QGraphicsItem& item)
{
    QStringList texts;
    if (!item.isVisible())
        return texts;
    if (auto* element = dynamic_cast<const ZTextElement*>(&item))
        texts << element->GetText();
    for (const QGraphicsItem* child : item.childItems())
        texts << ShownTexts(*child);
    return texts;
}

// The figure the table shows beside a name, empty while there is none.
QString TableFigure(ZTwoDimensionDataRender* renderer, const QString& name)
{
    auto* measurement = dynamic_cast<VNMeasurementDataRenderer*>(renderer);
    ZAnnotationToolBase* table = measurement ? measurement->GetTabularStatisticsAnnotation() : nullptr;
    ZAttachableAnnotation* attachable = table ? table->GetAnnotation() : nullptr;
    ZSmartToolBox* box = attachable ? attachable->GetBox() : nullptr;
    if (!box)
        return QString();
    const QStringList texts = ShownTexts(*box);
    const int at = texts.indexOf(name);
    return at >= 0 && at + 1 < texts.size() ? texts.at(at + 1) : QString();
}

// The graph of the run, made once per kind of run and left to the process's end, as the other graph
// benchmarks do; one run at a time for the memory.
SelectionGraphBench& Of(int points, bool fixedRate)
{
    static std::map<std::pair<int, bool>, SelectionGraphBench*> graphs;
    const std::pair<int, bool> key(points, fixedRate);
    auto found = graphs.find(key);
    if (found == graphs.end()) {
        for (auto& graph : graphs)
            delete graph.second;
        graphs.clear();
        found = graphs.emplace(key, new SelectionGraphBench(points, Tone, Period, false, fixedRate)).first;
    }
    return *found->second;
}

// Second argument 0: the run at its fixed rate, the whole run in view; 1: the times of a recording
// without a fixed rate, the view on 60 to 90 % of the run (as after a zoom, or an axis that follows the
// newest rows), so that the middle of the rows drawn lies outside it.
void StatisticsTableLongRun(benchmark::State& state)
{
    const int points = int(state.range(0));
    const bool partOfAnUnevenRun = state.range(1) != 0;
    SelectionGraphBench& graph = Of(points, !partOfAnUnevenRun);
    if (!graph.mRenderer || !graph.mBundle) {
        state.SkipWithError("the graph did not come up");
        return;
    }
    if (partOfAnUnevenRun)
        graph.mPlotArea->GetIndependentAxis()->SetRange(points * Period * 0.6, points * Period * 0.9);
    // The line drawn, and the statistics of the Stop in, as the window shows them after the Stop.
    SelectionGraphBench::Settle(
        [&] { return graph.mRenderer->IsDrawingColumns() && graph.mBundle->GetInputStatistics(1).mComplete; },
        20000);
    const QString count = QString::number(points);
    double figuresMs = 0, stallMs = 0, mainMs = 0;
    for (auto _ : state) {
        // Σ's list with Show as Table ticked, the five statistics checked.
        ZCheckListWithStateType list = graph.mGraph->GetStatisticsList();
        for (int kind = 0; kind <= 4; ++kind)
            list.mChecks[kind] = true;
        list.mChecks[5] = true;
        list.mIndex = 5;
        // The main thread's answers until the figures are in: a timer that should fire every 5 ms.
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        tick.start(5);
        QElapsedTimer wall;
        wall.start();
        sinceTick.start();
        const double started = ThreadMilliseconds();
        graph.mGraph->SetStatisticsProperty(list);
        const bool in = SelectionGraphBench::Settle(
            [&] { return TableFigure(graph.mRenderer, QStringLiteral("Count")) == count; }, FiguresWaitMs);
        tick.stop();
        figuresMs = wall.nsecsElapsed() / 1e6;
        mainMs = ThreadMilliseconds() - started;
        stallMs = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        state.SetIterationTime(figuresMs / 1e3);
        if (!in) {
            state.SkipWithError("the table did not show the run's count");
            return;
        }
    }
    state.counters["figures_ms"] = figuresMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["main_ms"] = mainMs;
}
BENCHMARK(StatisticsTableLongRun)
    ->Args({ 10000000, 0 })
    ->Args({ 10000000, 1 })
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The plain pass over the run's values: count, minimum, maximum, sum and sum of squares.
void StatisticsTableLongRun_Baseline(benchmark::State& state)
{
    const int points = int(state.range(0));
    std::vector<double> ys(static_cast<size_t>(points));
    for (int row = 0; row < points; ++row)
        ys[size_t(row)] = Tone(row);
    // One iteration as the benchmark's, timed by the median of passes.
    constexpr int Passes = 15;
    for (auto _ : state) {
        std::vector<double> passMs;
        for (int pass = 0; pass < Passes; ++pass) {
            QElapsedTimer timer;
            timer.start();
            double n = 0, sy = 0, syy = 0;
            double low = std::numeric_limits<double>::max();
            double high = -low;
            for (const double y : ys) {
                n += 1;
                sy += y;
                syy += y * y;
                low = std::min(low, y);
                high = std::max(high, y);
            }
            benchmark::DoNotOptimize(std::sqrt(std::max(0.0, (syy - sy * sy / n) / (n - 1))));
            benchmark::DoNotOptimize(low + high);
            passMs.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::nth_element(passMs.begin(), passMs.begin() + Passes / 2, passMs.end());
        state.SetIterationTime(passMs[Passes / 2] / 1e3);
    }
}
BENCHMARK(StatisticsTableLongRun_Baseline)
    ->Args({ 10000000, 0 })
    ->Args({ 10000000, 1 })
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
