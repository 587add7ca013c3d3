// A selection box on a line graph of a recorded run of 10^5 or 10^6 points (y = 2x + 1 with a ripple,
// one point per millisecond), with the five statistics, a linear fit and the area under the curve shown
// on the selection. One step is a move of the box's held right handle by one pixel (there and back over
// 100 steps): the box's range changes, the analysis follows, and the read-outs are repainted once their
// new figures are in (at most 2 s). "main_ms" is the main thread's processor time of a step, "step_ms"
// its wall time, "p95_ms" the 95th percentile of the wall times, "count" the mean count of points in
// the range, "heard_ms" the mean wall time from the move until the run's bundle first announces the
// new selection (its selection tasks run one per tick of their timer), "repaint_ms" the mean wall time
// of the repaint once the new figures are in. Beside it, as a time of its own, a plain pass over the
// points in the new range: the sums for the statistics and the fit, and the trapezoids for the area.
#include "bench/SelectionGraphBench.h"
#include "bench/ThreadMilliseconds.h"

#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

// After the items it sends events through.
#include "tests/support/ui/SceneMouse.h"

namespace {

constexpr int kSteps = 100;
constexpr int kAnswerWaitMs = 2000;
// The box spans 30% to 60% of the run's time; its right handle is pulled.
constexpr double kFrom = 0.3;
constexpr double kTo = 0.6;

double Value(int row)
{
    return 2.0 * row + 1 + 40 * std::sin(row / 50.0);
}

// The handle's offset from where it was pressed, in pixels: out to 50 and back.
double Offset(int step)
{
    const int phase = step % kSteps;
    return phase < kSteps / 2 ? phase : kSteps - phase;
}

struct AnalysedGraph
{
    explicit AnalysedGraph(int points)
        : mGraph(points, Value)
    {
        if (!mGraph.IsMade())
            return;
        const double seconds = points * 1e-3;
        mGraph.ShowStatistics();
        mGraph.ShowLinearFit();
        mGraph.ShowArea();
        // The box over its range, from below the lowest value to above the highest (set-up by calls).
        mGraph.PlaceBox(kFrom * seconds, kTo * seconds, Value(0) - 50, Value(points - 1) + 50);
        mReady = SelectionGraphBench::Settle(
            [this] { return Count() > 0 && !std::isnan(mGraph.FitSlope()); }, 20 * kAnswerWaitMs);
    }
    double Count() const { return mGraph.Statistic(ZDataStatistics::Count); }
    ZBoxControlPointWidget* RightHandle() const
    {
        for (ZBoxControlPointWidget* handle : mGraph.Box()->GetControlPoints()) {
            if (handle->GetKind() == ControlPointRight)
                return handle;
        }
        return nullptr;
    }
    // What changed on the page painted, as the view does on its next turn of the event loop.
    static void Repaint()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }

    SelectionGraphBench mGraph;
    bool mReady = false;
};

// The wall time of the first selection announcement of a bundle since the last Arm.
class FirstAnnouncement : public ZEventHandlerHost
{
public:
    explicit FirstAnnouncement(ZData::IDataBundle& bundle)
    {
        bundle.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &FirstAnnouncement::OnUpdated));
    }
    void Arm()
    {
        mHeardMs = -1;
        mSince.start();
    }
    double mHeardMs = -1;

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs&)
    {
        if (mHeardMs < 0 && mSince.isValid())
            mHeardMs = mSince.nsecsElapsed() / 1e6;
    }
    QElapsedTimer mSince;
};

AnalysedGraph& Of(int points)
{
    // Left to the process's end, as the other graph benchmarks do.
    static std::map<int, AnalysedGraph*> graphs;
    auto found = graphs.find(points);
    if (found == graphs.end())
        found = graphs.emplace(points, new AnalysedGraph(points)).first;
    return *found->second;
}

double Percentile95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(std::ceil(0.95 * times.size())) - 1)];
}

void SelectionDragAnalysis(benchmark::State& state)
{
    AnalysedGraph& analysis = Of(int(state.range(0)));
    if (!analysis.mReady) {
        state.SkipWithError("the graph's selection did not reach its statistics and fit");
        return;
    }
    // A click on the box chooses it, and it shows its handles.
    SceneMouse mouse(analysis.mGraph.mScene);
    const QPointF body = analysis.mGraph.Box()->sceneBoundingRect().center();
    mouse.Press(body);
    mouse.Release(body);
    SelectionGraphBench::Settle(
        [&] { return analysis.RightHandle() && analysis.RightHandle()->isVisible(); }, kAnswerWaitMs);
    ZBoxControlPointWidget* handle = analysis.RightHandle();
    if (!handle) {
        state.SkipWithError("the box shows no right handle");
        return;
    }
    const QPointF grip = handle->mapToScene(handle->boundingRect().center());
    mouse.Press(grip);
    FirstAnnouncement announcement(*analysis.mGraph.mBundle);
    double heardTotal = 0;
    double repaintTotal = 0;
    std::vector<double> walls;
    double mainTotal = 0;
    double counted = 0;
    int step = 0;
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < kSteps; ++i) {
            ++step;
            const double count = analysis.Count();
            const double slope = analysis.mGraph.FitSlope();
            QElapsedTimer wall;
            wall.start();
            const double mainStarted = ThreadMilliseconds();
            announcement.Arm();
            mouse.Move(grip + QPointF(Offset(step), 0));
            const bool arrived = SelectionGraphBench::Settle(
                [&] {
                    return analysis.Count() != count && analysis.Count() > 0
                        && analysis.mGraph.FitSlope() != slope;
                },
                kAnswerWaitMs);
            const qint64 repaintStart = wall.nsecsElapsed();
            analysis.Repaint();
            const double ms = wall.nsecsElapsed() / 1e6;
            repaintTotal += ms - repaintStart / 1e6;
            mainTotal += ThreadMilliseconds() - mainStarted;
            if (!arrived) {
                mouse.Release(grip + QPointF(Offset(step), 0));
                state.SkipWithError("the analysis of the new range did not arrive");
                return;
            }
            counted += analysis.Count();
            heardTotal += std::max(0.0, announcement.mHeardMs);
            walls.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1e3);
    }
    mouse.Release(grip + QPointF(Offset(step), 0));
    if (walls.empty())
        return;
    state.counters["step_ms"] = std::accumulate(walls.begin(), walls.end(), 0.0) / walls.size();
    state.counters["main_ms"] = mainTotal / walls.size();
    state.counters["p95_ms"] = Percentile95(walls);
    state.counters["count"] = counted / walls.size();
    state.counters["heard_ms"] = heardTotal / walls.size();
    state.counters["repaint_ms"] = repaintTotal / walls.size();
}
BENCHMARK(SelectionDragAnalysis)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same steps done plainly over the same points in memory: the rows of the range found by
// bisection, then one pass of sums (count, minimum, maximum, sum and sum of squares of both columns,
// sum of products) and trapezoids. The range moves as the handle does: one pixel of the plot's width.
// A step of the drag waits at least for the bundle's selection task tick (10 ms) and repaints, so its
// ratio to this pass is over 100 (the reference exempts it from that limit, not from its growth);
// main_ms is the drag's aim.
void SelectionDragAnalysis_Baseline(benchmark::State& state)
{
    const int points = int(state.range(0));
    std::vector<double> xs(points);
    std::vector<double> ys(points);
    for (int row = 0; row < points; ++row) {
        xs[row] = row * 1e-3;
        ys[row] = Value(row);
    }
    AnalysedGraph& analysis = Of(points);
    ZLinearAxis* axis = analysis.mGraph.mPlotArea->GetIndependentAxis();
    const double perPixel = std::abs(axis->PixelToValue(1) - axis->PixelToValue(0));
    const double from = kFrom * points * 1e-3;
    const double to = kTo * points * 1e-3;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < kSteps; ++i) {
            ++step;
            const double end = to + Offset(step) * perPixel;
            const auto first = std::lower_bound(xs.begin(), xs.end(), from) - xs.begin();
            const auto last = std::upper_bound(xs.begin(), xs.end(), end) - xs.begin();
            double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, area = 0;
            double low = std::numeric_limits<double>::max();
            double high = -low;
            for (auto row = first; row < last; ++row) {
                const double x = xs[size_t(row)];
                const double y = ys[size_t(row)];
                n += 1;
                sx += x;
                sy += y;
                sxx += x * x;
                syy += y * y;
                sxy += x * y;
                low = std::min(low, y);
                high = std::max(high, y);
                if (row > first)
                    area += 0.5 * (y + ys[size_t(row - 1)]) * (x - xs[size_t(row - 1)]);
            }
            const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
            const double mean = sy / n;
            const double deviation = std::sqrt(std::max(0.0, (syy - n * mean * mean) / (n - 1)));
            benchmark::DoNotOptimize(slope);
            benchmark::DoNotOptimize(deviation);
            benchmark::DoNotOptimize(area);
            benchmark::DoNotOptimize(low + high);
        }
        state.SetIterationTime(wall.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(SelectionDragAnalysis_Baseline)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
