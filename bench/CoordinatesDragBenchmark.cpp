// A coordinates tool on a 1000 x 600 plot area showing one run of 10^6 points, its marker dragged in 200
// quick steps (each move starts a nearest-point search, the main thread handing out what has arrived
// between two moves), timed from the last move to the association with the point nearest the marker's
// last place; the baseline is one search of the run's bundle from the request to its answer. The
// counter "searches_outstanding" holds the searches still running right after the last move (older ones
// are cancelled, so at most one per render set), "late_answers_taken" the answers that changed the tool
// after the release (none may).
#include "bench/PlotAreaBench.h"
#include "bench/RendererBundleSearch.h"
#include "tests/support/ui/SceneMouse.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kPoints = 1000000;
constexpr int kSteps = 200;

struct DragBench : public PlotAreaBench
{
    DragBench()
    {
        ZUndoStack::Initialize(false);
        mPlotArea->GetIndependentAxis()->SetRange(0, kPoints);
        ZLinearAxis* axis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        axis->SetRange(-2, 2);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, Record(kPoints, [](int index) { return double(index); }));
        bundle->SetInput(1, Record(kPoints, [](int index) { return std::sin(index * 1e-4); }));
        mRenderer = new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), axis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
        mTool = new ZCoordinatesTool(mPlotArea->GetDataArea(), mPlotArea, nullptr, 0);
    }
    ~DragBench()
    {
        delete mTool;
        ZUndoStack::DestroyInstance();
    }
    QPointF MarkerCentre() const
    {
        const ZSmartToolBox* marker = mTool->GetMarker();
        return marker->mapToScene(marker->rect().center());
    }
    ZRenderSetAggregator* Aggregator() const { return mPlotArea->GetRenderSetAggregator(); }

    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZCoordinatesTool* mTool = nullptr;
};

DragBench& Bench()
{
    static DragBench bench;
    return bench;
}

// Along the curve, so that the last answers are near.
QPointF StepPlace(const DragBench& bench, int step, int sweep)
{
    const double x = 100 + (sweep % 2 ? kSteps - step : step) * 3.0;
    const QPointF data = bench.mPlotArea->GetDataArea()->mapToScene(QPointF(x, 0));
    const double value = bench.mPlotArea->GetIndependentAxis()->PixelToValue(x);
    ZLinearAxis* axis = bench.mRenderer->GetDependentAxis();
    const double y = bench.mPlotArea->GetDataArea()
                         ->mapToScene(QPointF(0, axis->ValueToPixel(std::sin(value * 1e-4))))
                         .y();
    return QPointF(data.x(), y + 12);
}

void CoordinatesDrag(benchmark::State& state)
{
    DragBench& bench = Bench();
    SceneMouse mouse(bench.mScene);
    static int sweep = 0;
    double outstanding = 0;
    double lateAnswers = 0;
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        ++sweep;
        mouse.Press(bench.MarkerCentre());
        for (int step = 0; step < kSteps - 1; ++step) {
            mouse.Move(StepPlace(bench, step, sweep));
            QCoreApplication::sendPostedEvents();
        }
        mouse.Move(StepPlace(bench, kSteps - 1, sweep));
        QElapsedTimer timer;
        timer.start();
        outstanding += bench.Aggregator()->GetPendingNearest();
        const QDeadlineTimer deadline(10000);
        while (bench.Aggregator()->GetPendingNearest() > 0 && !deadline.hasExpired())
            QCoreApplication::sendPostedEvents();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!bench.mTool->IsAssociatedWithData())
            state.SkipWithError("not associated");
        // Answers after the release change nothing.
        mouse.Move(StepPlace(bench, 0, sweep));
        const int row = bench.mTool->GetIndexPoint();
        mouse.Release(StepPlace(bench, 0, sweep));
        const QDeadlineTimer late(10000);
        while (bench.Aggregator()->GetPendingNearest() > 0 && !late.hasExpired())
            QCoreApplication::sendPostedEvents();
        lateAnswers += bench.mTool->GetIndexPoint() != row ? 1 : 0;
    }
    state.counters["searches_outstanding"]
        = benchmark::Counter(outstanding, benchmark::Counter::kAvgIterations);
    state.counters["late_answers_taken"] = lateAnswers;
}
BENCHMARK(CoordinatesDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

void CoordinatesDrag_Baseline(benchmark::State& state)
{
    DragBench& bench = Bench();
    RendererBundleSearch search(*bench.mRenderer);
    int step = 0;
    for (auto _ : state) {
        const QPointF place = StepPlace(bench, kSteps - 1, ++step);
        QElapsedTimer timer;
        timer.start();
        const bool answered = search.SearchAt(place);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!answered)
            state.SkipWithError("no answer");
    }
}
BENCHMARK(CoordinatesDrag_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
