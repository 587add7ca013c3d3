// A hover move over a 1000 x 600 plot area with 4 render sets of 5 shown runs of 10^5 points each,
// timed from the move to the owner's nearest-point report, against the search of one run's bundle from
// the request to its answer. The bundles search on their finders' worker threads; the counter
// "main_busy_ms" holds the main thread's time per move (dispatching the move and handling the answers),
// "longest_main_stretch_ms" its longest single stretch, which must stay under one frame, and
// "small_move_searches" how many searches moves of 5 pixels or less made.
#include "bench/PlotAreaBench.h"
#include "bench/RendererBundleSearch.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRenderSets = 4;
constexpr int kRunsPerSet = 5;
constexpr int kPoints = 100000;

struct HoverBench : public PlotAreaBench
{
    HoverBench()
    {
        mPlotArea->GetIndependentAxis()->SetRange(0, kPoints);
        const ZDataToken time = Record(kPoints, [](int index) { return double(index); });
        for (int set = 0; set < kRenderSets; ++set) {
            ZLinearAxis* axis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
            axis->SetRange(-2, 2);
            ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
            for (int run = 0; run < kRunsPerSet; ++run) {
                const double phase = set * kRunsPerSet + run;
                auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
                bundle->SetAlignmentMode(1);
                bundle->SetInput(0, time);
                bundle->SetInput(
                    1, Record(kPoints, [phase](int index) { return std::sin(index * 1e-3 + phase); }));
                mRenderers.push_back(new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet,
                    nullptr, mPlotArea->GetIndependentAxis(), axis, mPlotArea,
                    renderSet->GetRendererAggregator(), false, true));
            }
        }
    }

    std::vector<ZTwoDimensionDataRender*> mRenderers;
};

HoverBench& Bench()
{
    static HoverBench bench;
    return bench;
}

// Two places 40 pixels apart, so that every move searches.
QPointF Place(int64_t step)
{
    return QPointF(step % 2 ? 520 : 480, 300);
}

// Runs the call on the main thread and counts its time as busy unless it found nothing to do (an
// empty hand-out takes a few microseconds).
template <typename Call> void Busy(double& total, double& longest, Call call)
{
    constexpr double IdleMs = 0.02;
    QElapsedTimer timer;
    timer.start();
    call();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (ms > IdleMs)
        total += ms;
    longest = std::max(longest, ms);
}

void PlotAreaHover(benchmark::State& state)
{
    HoverBench& bench = Bench();
    // Kept across runs: a run that began where the last one's small moves ended would not search.
    static int64_t step = 0;
    double busy = 0.0;
    double longest = 0.0;
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        const int reports = bench.mOwner.mNearestReports;
        QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
        move.setScenePos(Place(++step));
        move.setPos(move.scenePos());
        Busy(busy, longest, [&] { bench.mScene.sendEvent(bench.mPlotArea, &move); });
        // The answers come from the workers; the main thread only hands them out.
        const QDeadlineTimer deadline(10000);
        while (bench.mOwner.mNearestReports == reports && !deadline.hasExpired())
            Busy(busy, longest, [] { QCoreApplication::sendPostedEvents(); });
        if (bench.mOwner.mNearestReports != reports + 1)
            state.SkipWithError("no report");
    }
    state.counters["main_busy_ms"] = benchmark::Counter(busy, benchmark::Counter::kAvgIterations);
    state.counters["longest_main_stretch_ms"] = longest;
    const int searches = bench.mPlotArea->GetHoverSearchCount();
    for (int small = 1; small <= 100; ++small)
        bench.mPlotArea->SearchNearestToHover(Place(step) + QPointF(small % 3, small % 2), 0);
    state.counters["small_move_searches"] = bench.mPlotArea->GetHoverSearchCount() - searches;
}
BENCHMARK(PlotAreaHover)->Unit(benchmark::kMillisecond);

void PlotAreaHover_Baseline(benchmark::State& state)
{
    HoverBench& bench = Bench();
    RendererBundleSearch search(*bench.mRenderers.front());
    int64_t step = 0;
    for (auto _ : state) {
        if (!search.SearchAt(Place(++step)))
            state.SkipWithError("no answer");
    }
}
BENCHMARK(PlotAreaHover_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
