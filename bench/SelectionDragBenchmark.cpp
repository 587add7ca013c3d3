// A selection box over a recorded run of 10^5 points on a line graph, dragged by the held mouse in 500
// moves of one pixel there and back (an iteration is the 500 moves; "move_ms" is the mean main-thread
// time of a move, the answers that arrived meanwhile handed out). With a linear fit on the selection
// every move also restarts the fit on its worker; the baseline is the same drag of the box on a graph
// without the fit, its selection following the box alone. "p95_ms" holds the 95th percentile of the
// moves.
#include "bench/SelectionGraphBench.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

// After the items it sends events through.
#include "tests/support/ui/SceneMouse.h"

namespace {

constexpr int kPoints = 100000;
constexpr int kMoves = 500;
constexpr int kSettleMs = 20000;

double Value(int row)
{
    return 2.0 * row + 1;
}

// The graph with its box over a fifth of the run, and with the linear fit when asked.
struct DraggedGraph
{
    explicit DraggedGraph(bool withFit)
        : mGraph(kPoints, Value)
    {
        if (!mGraph.IsMade())
            return;
        if (withFit)
            mGraph.ShowLinearFit();
        const double seconds = kPoints * 1e-3;
        mGraph.PlaceBox(0.2 * seconds, 0.4 * seconds, Value(0) - 50, Value(kPoints - 1) + 50);
        mReady = SelectionGraphBench::Settle(
            [this, withFit] { return !withFit || !std::isnan(mGraph.FitSlope()); }, kSettleMs);
    }

    SelectionGraphBench mGraph;
    bool mReady = false;
};

DraggedGraph& Of(bool withFit)
{
    // Left to the process's end, as the other graph benchmarks do.
    static DraggedGraph* fitted = new DraggedGraph(true);
    static DraggedGraph* plain = new DraggedGraph(false);
    return withFit ? *fitted : *plain;
}

double Percentile95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(std::ceil(0.95 * times.size())) - 1)];
}

// The main thread's time of each move of the held box, with the answers of the workers that have
// arrived by its end.
void Drag(benchmark::State& state, bool withFit)
{
    DraggedGraph& dragged = Of(withFit);
    if (!dragged.mReady) {
        state.SkipWithError("the graph's box did not reach its fit");
        return;
    }
    SceneMouse mouse(dragged.mGraph.mScene);
    const QPointF grip = dragged.mGraph.Box()->sceneBoundingRect().center();
    mouse.Press(grip);
    std::vector<double> times;
    QPointF at = grip;
    for (auto _ : state) {
        double total = 0;
        for (int move = 0; move < kMoves; ++move) {
            const double x = move < kMoves / 2 ? move : kMoves - move;
            at = grip + QPointF(x, 0);
            QElapsedTimer timer;
            timer.start();
            mouse.Move(at);
            // The answers the move brought on are main-thread work of the move too.
            QCoreApplication::sendPostedEvents();
            const double ms = timer.nsecsElapsed() / 1e6;
            times.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1e3);
    }
    mouse.Release(at);
    SelectionGraphBench::Settle([] { return false; }, 50);
    if (times.empty())
        return;
    state.counters["move_ms"] = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
    state.counters["p95_ms"] = Percentile95(times);
}

void SelectionDrag(benchmark::State& state)
{
    Drag(state, true);
}
BENCHMARK(SelectionDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

void SelectionDrag_Baseline(benchmark::State& state)
{
    Drag(state, false);
}
BENCHMARK(SelectionDrag_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
