// A slope tool on a 1000 x 600 plot area showing three runs of 10^6 points, its anchor box dragged in 500
// moves along the first run (an iteration is the 500 moves; "move_ms" is their mean). Each move is timed from
// the mouse move to the end of its nearest-point search, the tool having snapped, computed the slope and laid
// out its line; the baseline is the render-set aggregator's search alone at the same places, answered to a
// receiver that does nothing. The counter "p95_ms" holds the 95th percentile of the moves, "snapped" the
// share of moves that ended on data, and "gui_p95_ms" the 95th percentile of the main thread's own work per
// move: the move itself (the tool moving its parts and starting the search) and the tool's handling of the
// search's answer, replayed from the aggregator's best result.
#include "bench/PlotAreaBench.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int kPoints = 1000000;
constexpr int kMoves = 500;

double RunValue(int run, int index)
{
    return std::sin(index * 1e-4 + run) + run * 0.5;
}

struct SlopeDragBench : public PlotAreaBench
{
    SlopeDragBench()
    {
        ZUndoStack::Initialize(false);
        mPlotArea->GetIndependentAxis()->SetRange(0, kPoints);
        ZLinearAxis* axis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        axis->SetRange(-2, 3);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        for (int run = 0; run < 3; ++run) {
            auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
            bundle->SetAlignmentMode(1);
            bundle->SetInput(0, Record(kPoints, [](int index) { return double(index); }));
            bundle->SetInput(1, Record(kPoints, [run](int index) { return RunValue(run, index); }));
            mRuns.push_back(new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
                mPlotArea->GetIndependentAxis(), axis, mPlotArea, renderSet->GetRendererAggregator(), false,
                true));
        }
        mTool = new VNSlopeTool(mPlotArea->GetDataArea(), mPlotArea, nullptr, 0, true);
    }
    ~SlopeDragBench()
    {
        delete mTool;
        ZUndoStack::DestroyInstance();
    }
    QPointF AnchorCentre() const
    {
        const ZSmartToolBox* anchor = mTool->GetAnchorBox();
        return anchor->mapToScene(anchor->rect().center());
    }
    ZRenderSetAggregator* Aggregator() const { return mPlotArea->GetRenderSetAggregator(); }
    // Hands out answers until the aggregator has none outstanding; false after 60 s (a loaded machine
    // with sanitizers takes seconds for one search).
    bool Settle() const
    {
        const QDeadlineTimer deadline(60000);
        while (Aggregator()->GetPendingNearest() > 0) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::sendPostedEvents();
        }
        return true;
    }
    // Along the first run, a few pixels off it, there and back.
    QPointF MovePlace(int move) const
    {
        const int step = move % (2 * kMoves);
        const double x = 100 + (step < kMoves ? step : 2 * kMoves - step) * 1.5;
        ZLinearAxis* axis = mRuns.front()->GetDependentAxis();
        const double value = mPlotArea->GetIndependentAxis()->PixelToValue(x);
        const double y = axis->ValueToPixel(RunValue(0, int(value)));
        return mPlotArea->GetDataArea()->mapToScene(QPointF(x, y + 6));
    }

    std::vector<ZTwoDimensionDataRender*> mRuns;
    VNSlopeTool* mTool = nullptr;
};

SlopeDragBench& Bench()
{
    // Left to the process's end: the marker's widgets are made after Qt's own statics, which go first.
    static auto* bench = new SlopeDragBench;
    return *bench;
}

double Percentile95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(std::ceil(0.95 * times.size())) - 1)];
}

double Mean(const std::vector<double>& times)
{
    return std::accumulate(times.begin(), times.end(), 0.0) / times.size();
}

struct QuietReceiver : public IRenderSetAggregatorOwner
{
    void NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender*,
        const ZData::ZFindNearestPointEventArgs&, int) override
    {
        ++mAnswers;
    }
    void RangesCollected(ZRenderSetAggregator*, const QList<ZPhysicalQuantity>&,
        const QList<ZPhysicalQuantity>&, bool, int) override
    {
    }
    int mAnswers = 0;
};

void SlopeDrag(benchmark::State& state)
{
    SlopeDragBench& bench = Bench();
    SceneMouse mouse(bench.mScene);
    std::vector<double> times;
    std::vector<double> guiTimes;
    int snapped = 0;
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        if (!mouse.Press(bench.AnchorCentre())) {
            state.SkipWithError("the anchor box took no press");
            break;
        }
        double total = 0;
        for (int move = 0; move < kMoves; ++move) {
            const QPointF place = bench.MovePlace(move);
            QElapsedTimer timer;
            timer.start();
            mouse.Move(place);
            const double moving = timer.nsecsElapsed() / 1e6;
            if (!bench.Settle()) {
                state.SkipWithError("a search did not end");
                break;
            }
            const double ms = timer.nsecsElapsed() / 1e6;
            times.push_back(ms);
            total += ms;
            snapped += bench.mTool->mAssociatedWithData ? 1 : 0;
            ZRenderSetAggregator* aggregator = bench.Aggregator();
            QElapsedTimer handling;
            handling.start();
            bench.mTool->NearestPointFound(aggregator, aggregator->GetBestItem(), aggregator->GetBestPoint(),
                aggregator->GetBestDistance());
            guiTimes.push_back(moving + handling.nsecsElapsed() / 1e6);
        }
        state.SetIterationTime(total / 1e3);
        mouse.Release(bench.MovePlace(kMoves - 1));
        bench.Settle();
    }
    if (times.empty())
        return;
    state.counters["move_ms"] = Mean(times);
    state.counters["p95_ms"] = Percentile95(times);
    state.counters["snapped"] = double(snapped) / times.size();
    state.counters["gui_p95_ms"] = Percentile95(guiTimes);
}
BENCHMARK(SlopeDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

void SlopeDrag_Baseline(benchmark::State& state)
{
    SlopeDragBench& bench = Bench();
    QuietReceiver receiver;
    std::vector<double> times;
    for (auto _ : state) {
        double total = 0;
        for (int move = 0; move < kMoves; ++move) {
            const QPointF place = bench.MovePlace(move);
            QElapsedTimer timer;
            timer.start();
            bench.Aggregator()->BeginFindNearestAt(place, &receiver, nullptr);
            if (!bench.Settle()) {
                state.SkipWithError("a search did not end");
                break;
            }
            const double ms = timer.nsecsElapsed() / 1e6;
            times.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1e3);
    }
    bench.Aggregator()->ForgetReceiver(&receiver);
    if (times.empty())
        return;
    state.counters["move_ms"] = Mean(times);
    state.counters["p95_ms"] = Percentile95(times);
}
BENCHMARK(SlopeDrag_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
