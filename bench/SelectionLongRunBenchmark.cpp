// A box on a line graph of a long recorded run of a 440 Hz tone at 20 kHz (10^7 rows, and the
// 36,235,750 rows of a 30-minute lesson), made by the graph's Select command, then the five statistics
// and a linear fit shown on it. "box_ms" is the main thread's processor time of the Select command and
// the paint after it, "figures_ms" the wall time from the statistics and fit being asked for until the
// figures of the boxed rows are in, "stall_ms" the longest the main thread left a 5 ms timer waiting
// meanwhile (what a click on the menu bar waits at worst), "main_ms" the main thread's processor time
// over that wait, "drag_ms" the most main-thread processor time of a step of the box's right handle by
// a pixel until its figures are in, "drag_stall_ms" the longest wait of the timer over the steps. The time
// line is figures_ms; the baseline is a plain pass over the boxed rows: the sums of the statistics and of the
// fit.
#include "bench/SelectionGraphBench.h"
#include "bench/ThreadMilliseconds.h"

#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <vector>

// After the items it sends events through.
#include "tests/support/ui/SceneMouse.h"

namespace {

constexpr double Period = 1.0 / 20000;
constexpr int FiguresWaitMs = 60000;
constexpr int DragSteps = 10;

double Tone(int row)
{
    return 0.5 * std::sin(2 * M_PI * 440.0 * row * Period);
}

SelectionGraphBench& Of(int points)
{
    // Left to the process's end, as the other graph benchmarks do; one run at a time for the memory.
    static std::map<int, SelectionGraphBench*> graphs;
    auto found = graphs.find(points);
    if (found == graphs.end()) {
        for (auto& graph : graphs)
            delete graph.second;
        graphs.clear();
        found = graphs.emplace(points, new SelectionGraphBench(points, Tone, Period, false, true)).first;
    }
    return *found->second;
}

// The rows with their time in the box's range, by a plain walk of the times.
std::pair<int, int> BoxedRows(SelectionGraphBench& graph, int points)
{
    const double from = graph.mTool->GetXMinimum();
    const double to = graph.mTool->GetXMaximum();
    const int first = std::max(0, int(std::ceil(from / Period - 1e-6)));
    const int last = std::min(points - 1, int(std::floor(to / Period + 1e-6)));
    return { first, last };
}

void SelectionLongRun(benchmark::State& state)
{
    const int points = int(state.range(0));
    SelectionGraphBench& graph = Of(points);
    if (!graph.mRenderer || !graph.mBundle) {
        state.SkipWithError("the graph did not come up");
        return;
    }
    // The long run drawn once, as the window shows it after the Stop.
    SelectionGraphBench::Settle([&] { return graph.mRenderer->IsDrawingColumns(); }, 20000);
    double boxMs = 0, figuresMs = 0, stallMs = 0, mainMs = 0, dragMs = 0, dragStallMs = 0, count = 0;
    for (auto _ : state) {
        double started = ThreadMilliseconds();
        graph.Select();
        graph.mView.viewport()->repaint();
        boxMs = ThreadMilliseconds() - started;
        if (!graph.IsMade()) {
            state.SkipWithError("Select made no box");
            return;
        }
        const std::pair<int, int> rows = BoxedRows(graph, points);
        const double boxed = rows.second - rows.first + 1;
        QElapsedTimer wall;
        wall.start();
        started = ThreadMilliseconds();
        graph.ShowStatistics();
        graph.ShowLinearFit();
        // The main thread's answers while the figures come: a timer that should fire every 5 ms.
        QElapsedTimer sinceTick;
        sinceTick.start();
        double longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        tick.start(5);
        const bool in = SelectionGraphBench::Settle(
            [&] { return graph.Statistic(ZDataStatistics::Count) == boxed && graph.FitIsIn(); },
            FiguresWaitMs);
        tick.stop();
        figuresMs = wall.nsecsElapsed() / 1e6;
        mainMs = ThreadMilliseconds() - started;
        stallMs = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        count = graph.Statistic(ZDataStatistics::Count);
        state.SetIterationTime(figuresMs / 1e3);
        if (!in) {
            state.SkipWithError("the figures of the boxed rows did not come");
            return;
        }
        // Steps of the right handle by a pixel: the main thread's part of each until its figures are in.
        ZBoxControlPointWidget* handle = nullptr;
        for (ZBoxControlPointWidget* each : graph.Box()->GetControlPoints())
            handle = each->GetKind() == ControlPointRight ? each : handle;
        if (!handle) {
            state.SkipWithError("the box has no right handle");
            return;
        }
        SceneMouse mouse(graph.mScene);
        QPointF grip = handle->mapToScene(handle->boundingRect().center());
        mouse.Press(grip);
        tick.start(5);
        for (int step = 0; step < DragSteps; ++step) {
            const double before = graph.Statistic(ZDataStatistics::Count);
            sinceTick.restart();
            longest = 0;
            started = ThreadMilliseconds();
            grip += QPointF(step % 2 ? -1 : 1, 0);
            mouse.Move(grip);
            const bool moved = SelectionGraphBench::Settle(
                [&] {
                    const double now = graph.Statistic(ZDataStatistics::Count);
                    return !std::isnan(now) && now != before && !std::isnan(graph.FitSlope());
                },
                FiguresWaitMs);
            dragMs = std::max(dragMs, ThreadMilliseconds() - started);
            dragStallMs = std::max({ dragStallMs, longest, sinceTick.nsecsElapsed() / 1e6 });
            if (!moved) {
                state.SkipWithError("a step of the handle brought no new figures");
                return;
            }
        }
        tick.stop();
        mouse.Release(grip);
    }
    state.counters["box_ms"] = boxMs;
    state.counters["figures_ms"] = figuresMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["main_ms"] = mainMs;
    state.counters["drag_ms"] = dragMs;
    state.counters["drag_stall_ms"] = dragStallMs;
    state.counters["count"] = count;
}
BENCHMARK(SelectionLongRun)
    ->Arg(10000000)
    ->Arg(36235750)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The plain pass over the rows a box of a third of the run holds: count, minimum, maximum, sum and
// sum of squares of the values, and the sums of the fit.
void SelectionLongRun_Baseline(benchmark::State& state)
{
    const int points = int(state.range(0));
    const int first = points / 15;
    const int last = first + points / 3;
    std::vector<double> ys(size_t(last - first + 1));
    for (int row = first; row <= last; ++row)
        ys[size_t(row - first)] = Tone(row);
    // One iteration as the benchmark's, timed by the median of passes.
    constexpr int Passes = 15;
    for (auto _ : state) {
        std::vector<double> passMs;
        for (int pass = 0; pass < Passes; ++pass) {
            QElapsedTimer timer;
            timer.start();
            double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
            double low = std::numeric_limits<double>::max();
            double high = -low;
            for (int row = first; row <= last; ++row) {
                const double x = row * Period;
                const double y = ys[size_t(row - first)];
                n += 1;
                sx += x;
                sy += y;
                sxx += x * x;
                syy += y * y;
                sxy += x * y;
                low = std::min(low, y);
                high = std::max(high, y);
            }
            benchmark::DoNotOptimize((n * sxy - sx * sy) / (n * sxx - sx * sx));
            benchmark::DoNotOptimize(std::sqrt(std::max(0.0, (syy - sy * sy / n) / (n - 1))));
            benchmark::DoNotOptimize(low + high);
            passMs.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::nth_element(passMs.begin(), passMs.begin() + Passes / 2, passMs.end());
        state.SetIterationTime(passMs[Passes / 2] / 1e3);
    }
}
BENCHMARK(SelectionLongRun_Baseline)
    ->Arg(10000000)
    ->Arg(36235750)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
