// The delta point of a coordinates tool on a 1000 x 600 plot area with three runs of 10^6 points each
// (one per vertical axis), moved by the mouse in 500 steps; each step is timed from the move to the
// moment the tool has taken the aggregator's answer (its preview marker or its release of the point).
// The baseline asks the aggregator alone at the same places, from the request to the answer. The
// counter "p95_ms" is the 95th percentile of one step of the tool.
#include "bench/PlotAreaBench.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"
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
#include <vector>

namespace {

constexpr int kPoints = 1000000;
constexpr int kRuns = 3;
constexpr int kMoves = 500;

// Hears the baseline's answers and nothing else.
class SilentRequester : public IRenderSetAggregatorOwner
{
public:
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

struct DeltaBench : public PlotAreaBench
{
    DeltaBench()
    {
        ZUndoStack::Initialize(false);
        mPlotArea->GetIndependentAxis()->SetRange(0, kPoints);
        for (int run = 0; run < kRuns; ++run) {
            ZLinearAxis* axis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
            axis->SetRange(-2, 2);
            ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
            auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
            bundle->SetAlignmentMode(1);
            bundle->SetInput(0, Record(kPoints, [](int index) { return double(index); }));
            bundle->SetInput(1, Record(kPoints, [run](int index) { return std::sin(index * 1e-4 + run); }));
            new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
                mPlotArea->GetIndependentAxis(), axis, mPlotArea, renderSet->GetRendererAggregator(), false,
                true);
        }
        mTool = new VNCoordinateToolManager(mPlotArea->GetDataArea(), mPlotArea, nullptr, Qt::green, 0, true);
        mTool->SlotShowHideDeltaTool(true);
        Settle();
    }
    ~DeltaBench()
    {
        delete mTool;
        ZUndoStack::DestroyInstance();
    }
    ZRenderSetAggregator* Aggregator() const { return mPlotArea->GetRenderSetAggregator(); }
    void Settle() const
    {
        const QDeadlineTimer deadline(10000);
        while (Aggregator()->GetPendingNearest() > 0 && !deadline.hasExpired())
            QCoreApplication::sendPostedEvents();
    }
    QPointF DeltaCentre() const
    {
        const ZSmartToolBox* anchor = mTool->GetDeltaAnnotation()->GetAnchor();
        return anchor->mapToScene(anchor->rect().center());
    }
    // Along the plot area, a little off the first run's curve, near enough for a preview now and then.
    QPointF Place(int move) const
    {
        const double x = 100 + (move % 400) * 2.0;
        const double value = mPlotArea->GetIndependentAxis()->PixelToValue(x);
        const ZLinearAxis* axis
            = mPlotArea->GetLeftAxes().isEmpty() ? nullptr : mPlotArea->GetLeftAxes().first();
        const double y = axis ? axis->ValueToPixel(std::sin(value * 1e-4)) : 300;
        return mPlotArea->GetDataArea()->mapToScene(QPointF(x, y + 20 + (move % 7) * 10));
    }

    VNCoordinateToolManager* mTool = nullptr;
};

DeltaBench& Bench()
{
    static DeltaBench bench;
    return bench;
}

void DeltaToolDrag(benchmark::State& state)
{
    DeltaBench& bench = Bench();
    SceneMouse mouse(bench.mScene);
    std::vector<double> steps;
    for (auto _ : state) {
        mouse.Press(bench.DeltaCentre());
        double total = 0;
        for (int move = 0; move < kMoves; ++move) {
            QElapsedTimer timer;
            timer.start();
            mouse.Move(bench.Place(move));
            bench.Settle();
            const double seconds = timer.nsecsElapsed() / 1e9;
            steps.push_back(seconds);
            total += seconds;
        }
        mouse.Release(bench.Place(kMoves - 1));
        bench.Settle();
        state.SetIterationTime(total);
    }
    std::sort(steps.begin(), steps.end());
    if (!steps.empty())
        state.counters["p95_ms"] = steps[size_t(steps.size() * 0.95)] * 1e3;
}
BENCHMARK(DeltaToolDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

void DeltaToolDrag_Baseline(benchmark::State& state)
{
    DeltaBench& bench = Bench();
    SilentRequester requester;
    for (auto _ : state) {
        double total = 0;
        for (int move = 0; move < kMoves; ++move) {
            QElapsedTimer timer;
            timer.start();
            bench.Aggregator()->BeginFindNearestAt(bench.Place(move), &requester, nullptr);
            bench.Settle();
            total += timer.nsecsElapsed() / 1e9;
        }
        state.SetIterationTime(total);
    }
    bench.Aggregator()->ForgetReceiver(&requester);
}
BENCHMARK(DeltaToolDrag_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
