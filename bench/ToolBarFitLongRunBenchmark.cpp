// A linear fit chosen in the fit drop-down of a line graph's tool bar, as a person clicks it, over a box
// that holds the whole of a long recorded run of a 440 Hz tone at 20 kHz (10^7 rows, and the 36,235,750
// rows of a 30-minute lesson), the run built as a recording appends it. The time line is the wall time
// from the click on the list's "Linear" entry until the fit's result is in; "stall_ms" is the longest the
// main thread left a 5 ms timer waiting meanwhile, "run_mb" what the program's memory grew by with the
// run and its graph, "peak_mb" the most it grew by during the fit, over what it held before the click,
// and "peak_to_run" the one over the other. The baseline is the plain least-squares line through the
// same rows from arrays: the means, then the sums about them. A second line unticks the fit halfway
// through its solve and times what the click keeps the main thread.
#include "bench/SelectionGraphBench.h"

#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"

#include <QElapsedTimer>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr double Period = 1.0 / 20000;
constexpr int FitWaitMs = 120000;
constexpr double Megabyte = 1024.0 * 1024.0;

double Tone(int row)
{
    return 0.5 * std::sin(2 * M_PI * 440.0 * row * Period);
}

// A field of /proc/self/status in bytes; -1 when it cannot be read.
double StatusBytes(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    long long kilobytes = -1;
    char line[256];
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kilobytes = std::atoll(line + std::strlen(field));
    }
    if (status)
        std::fclose(status);
    return kilobytes < 0 ? -1.0 : double(kilobytes) * 1024.0;
}

// From here on VmHWM is the peak of the resident memory.
void ResetPeak()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::write(fd, "5", 1) != 1)
        std::fprintf(stderr, "ToolBarFitLongRun: cannot reset the peak resident memory\n");
    ::close(fd);
}

struct LongRunGraph
{
    SelectionGraphBench* mGraph = nullptr;
    double mRunBytes = 0.0;
};

LongRunGraph& Of(int points)
{
    // One run at a time for the memory; the graph is left to the process's end, as the other graph
    // benchmarks leave theirs.
    static std::map<int, LongRunGraph> graphs;
    auto found = graphs.find(points);
    if (found != graphs.end())
        return found->second;
    for (auto& graph : graphs)
        delete graph.second.mGraph;
    graphs.clear();
    SelectionGraphBench::Environment();
    const double before = StatusBytes("VmRSS:");
    LongRunGraph made;
    made.mGraph = new SelectionGraphBench(points, Tone, Period, false, true);
    // Drawn once, as the window shows the run after the Stop.
    SelectionGraphBench::Settle([&] { return made.mGraph->mRenderer->IsDrawingColumns(); }, 20000);
    made.mRunBytes = StatusBytes("VmRSS:") - before;
    return graphs.emplace(points, made).first->second;
}

// A box over the whole run, its rows marked, as after a person drew it; false when none came.
bool BoxOverTheWholeRun(SelectionGraphBench& graph, int points)
{
    if (!graph.mTool)
        graph.Select();
    if (!graph.IsMade())
        return false;
    const double end = points * Period;
    graph.PlaceBox(-0.01 * end, 1.01 * end, -0.6, 0.6);
    return SelectionGraphBench::Settle(
        [&] {
            QVector<std::pair<int, int>> rows;
            return !graph.mBundle->HasChangesUnderWay() && graph.mBundle->GetSelectedRowStretches(rows)
                && rows.size() == 1 && rows[0].first == 0 && rows[0].second == points - 1;
        },
        FitWaitMs);
}

// The tool bar's list of fits: the check list whose entries read "Linear: ...".
QAction* LinearEntry(WorkbookItem& item)
{
    WorkbookItemToolbar* bar = item.EnsureToolBar();
    if (!bar)
        return nullptr;
    // The item sits on a scene of no page here; the page's bar takes edits unless it is locked.
    bar->SetLocked(false);
    for (auto* button : bar->findChildren<ZCheckListWithStateButton*>()) {
        auto* list
            = button->menu() ? button->menu()->findChild<QMenu*>("CheckListWithStateButtonMenu") : nullptr;
        for (QAction* action : list ? list->actions() : QList<QAction*>()) {
            if (action->text().startsWith(QStringLiteral("Linear:")))
                return action;
        }
    }
    return nullptr;
}

void ToolBarLinearFitLongRun(benchmark::State& state)
{
    const int points = int(state.range(0));
    LongRunGraph& made = Of(points);
    SelectionGraphBench& graph = *made.mGraph;
    if (!graph.mRenderer || !graph.mBundle) {
        state.SkipWithError("the graph did not come up");
        return;
    }
    if (!BoxOverTheWholeRun(graph, points)) {
        state.SkipWithError("no box marked the whole run");
        return;
    }
    QAction* linear = LinearEntry(*graph.mItem);
    if (!linear) {
        state.SkipWithError("the tool bar has no Linear entry in its list of fits");
        return;
    }
    double fitMs = 0, stallMs = 0, peakBytes = 0;
    for (auto _ : state) {
        ResetPeak();
        const double before = StatusBytes("VmRSS:");
        QElapsedTimer wall;
        wall.start();
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        sinceTick.start();
        tick.start(5);
        // The entry clicked in the open list: the menu's own signal of the choice.
        linear->trigger();
        const bool in = SelectionGraphBench::Settle([&] { return graph.FitIsIn(); }, FitWaitMs);
        tick.stop();
        fitMs = wall.nsecsElapsed() / 1e6;
        stallMs = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        peakBytes = StatusBytes("VmHWM:") - before;
        state.SetIterationTime(fitMs / 1e3);
        if (!in) {
            state.SkipWithError("the fit's result did not come");
            return;
        }
    }
    state.counters["fit_ms"] = fitMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["run_mb"] = made.mRunBytes / Megabyte;
    state.counters["peak_mb"] = peakBytes / Megabyte;
    state.counters["peak_to_run"] = made.mRunBytes > 0 ? peakBytes / made.mRunBytes : 0.0;
}
BENCHMARK(ToolBarLinearFitLongRun)
    ->Arg(10000000)
    ->Arg(36235750)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same fit taken off again by its entry in the list while its worker is halfway through it, as a
// person unticks it: "remove_ms" is how long the click kept the main thread, "stall_ms" the longest the
// 5 ms timer waited from the click until the fit had gone, "into_ms" how far into the fit the click came.
// The time line is remove_ms.
void ToolBarLinearFitRemovedDuringItsSolve(benchmark::State& state)
{
    const int points = int(state.range(0));
    LongRunGraph& made = Of(points);
    SelectionGraphBench& graph = *made.mGraph;
    // The list's entries are made anew as its value changes: each click finds its entry again.
    const auto click = [&] {
        QAction* linear = LinearEntry(*graph.mItem);
        if (linear)
            linear->trigger();
        return linear != nullptr;
    };
    if (!graph.mRenderer || !LinearEntry(*graph.mItem) || !BoxOverTheWholeRun(graph, points)) {
        state.SkipWithError("the graph, its box or its list of fits did not come up");
        return;
    }
    const auto shown = [&] {
        for (ZCurveFitDisplayItem* fit : graph.mRenderer->GetCurveFitItems()) {
            if (fit->IsShown())
                return true;
        }
        return false;
    };
    // Left unticked, then one whole fit to learn its length.
    if (LinearEntry(*graph.mItem)->isChecked()) {
        click();
        SelectionGraphBench::Settle([&] { return !shown(); }, FitWaitMs);
    }
    QElapsedTimer whole;
    whole.start();
    click();
    if (!SelectionGraphBench::Settle([&] { return graph.FitIsIn(); }, FitWaitMs)) {
        state.SkipWithError("the fit's result did not come");
        return;
    }
    const qint64 fitMs = whole.elapsed();
    click();
    SelectionGraphBench::Settle([&] { return !shown(); }, FitWaitMs);
    double removeMs = 0, stallMs = 0, intoMs = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        click();
        SelectionGraphBench::Settle([&] { return since.elapsed() >= fitMs / 2; }, FitWaitMs);
        intoMs = since.nsecsElapsed() / 1e6;
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        sinceTick.start();
        tick.start(5);
        QElapsedTimer clicked;
        clicked.start();
        click();
        removeMs = clicked.nsecsElapsed() / 1e6;
        SelectionGraphBench::Settle([&] { return !shown(); }, FitWaitMs);
        SelectionGraphBench::Settle([] { return false; }, 50);
        tick.stop();
        stallMs = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        state.SetIterationTime(removeMs / 1e3);
    }
    state.counters["remove_ms"] = removeMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["into_ms"] = intoMs;
    state.counters["fit_ms"] = double(fitMs);
}
BENCHMARK(ToolBarLinearFitRemovedDuringItsSolve)
    ->Arg(36235750)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The plain least-squares line through the same rows: means, then the sums about them.
void ToolBarLinearFitLongRun_Baseline(benchmark::State& state)
{
    const int points = int(state.range(0));
    std::vector<double> xs(static_cast<size_t>(points));
    std::vector<double> ys(static_cast<size_t>(points));
    for (int row = 0; row < points; ++row) {
        xs[size_t(row)] = row * Period;
        ys[size_t(row)] = Tone(row);
    }
    // One iteration as the benchmark's, timed by the median of passes.
    constexpr int Passes = 7;
    for (auto _ : state) {
        std::vector<double> passMs;
        for (int pass = 0; pass < Passes; ++pass) {
            QElapsedTimer timer;
            timer.start();
            double sx = 0, sy = 0;
            for (int i = 0; i < points; ++i) {
                sx += xs[size_t(i)];
                sy += ys[size_t(i)];
            }
            const double mx = sx / points;
            const double my = sy / points;
            double sxx = 0, sxy = 0;
            for (int i = 0; i < points; ++i) {
                const double dx = xs[size_t(i)] - mx;
                sxx += dx * dx;
                sxy += dx * (ys[size_t(i)] - my);
            }
            benchmark::DoNotOptimize(sxy / sxx);
            passMs.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::nth_element(passMs.begin(), passMs.begin() + Passes / 2, passMs.end());
        state.SetIterationTime(passMs[Passes / 2] / 1e3);
    }
}
BENCHMARK(ToolBarLinearFitLongRun_Baseline)
    ->Arg(10000000)
    ->Arg(36235750)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
