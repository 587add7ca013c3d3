// A selection box over a measured run of 10^5 points on a 1000 x 600 plot area, moved in 500 steps of
// one pixel there and back (an iteration is the 500 moves; "move_ms" is the mean main-thread time of a
// move, the answers that arrived meanwhile handed out). With a linear fit on the selection every move also
// restarts the fit on its worker; the baseline is the same box on a tool without fits, its selection
// following the box alone (UpdateSelectionFromBox). "p95_ms" holds the 95th percentile of the moves.
#include "bench/PlotAreaBench.h"

#include "CrossPlatform/graphtools/VNGraphSingleRunSelectionTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int kPoints = 100000;
constexpr int kMoves = 500;
constexpr int kLinearFit = 0;

struct SelectionDragBench : public PlotAreaBench
{
    SelectionDragBench()
    {
        ZUndoStack::Initialize(false);
        const QUuid scope = QUuid::createUuid();
        ZSelectionManager::Instance().CreateScope(scope);
        mPlotArea->GetIndependentAxis()->SetRange(0, kPoints);
        ZLinearAxis* axis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        axis->SetRange(-1, 2 * kPoints + 1);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, Record(kPoints, [](int index) { return double(index); }));
        bundle->SetInput(1, Record(kPoints, [](int index) { return 2.0 * index + 1; }));
        bundle->SetSelectionSetId(scope);
        mRenderer = new VNMeasurementDataRenderer(mPlotArea->GetDataArea(), bundle, nullptr, renderSet,
            renderSet, mPlotArea->GetIndependentAxis(), axis, mPlotArea, renderSet->GetRendererAggregator(),
            0, true);
        mFitted = MakeTool(scope);
        mRenderer->AddCurveFitToSelection(kLinearFit, true, mFitted);
        mPlain = MakeTool(scope);
    }
    ~SelectionDragBench() { ZUndoStack::DestroyInstance(); }
    VNGraphSingleRunSelectionTool* MakeTool(const QUuid& scope)
    {
        auto* tool
            = new VNGraphSingleRunSelectionTool(mPlotArea->GetDataArea(), scope, mPlotArea, nullptr, 1);
        tool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRenderer) } });
        tool->SetSelectionRect(QRectF(200, 100, 200, 300));
        tool->UpdateSelectionFromBox();
        return tool;
    }

    VNMeasurementDataRenderer* mRenderer = nullptr;
    VNGraphSingleRunSelectionTool* mFitted = nullptr;
    VNGraphSingleRunSelectionTool* mPlain = nullptr;
};

SelectionDragBench& Bench()
{
    // Left to the process's end, as the other plot-area benchmarks do.
    static auto* bench = new SelectionDragBench;
    return *bench;
}

double Percentile95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(std::ceil(0.95 * times.size())) - 1)];
}

// The main thread's time of each move of the tool's box, with the answers of the workers that have
// arrived by its end.
void Drag(benchmark::State& state, VNGraphSingleRunSelectionTool* tool, bool followOnly)
{
    std::vector<double> times;
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        double total = 0;
        for (int move = 0; move < kMoves; ++move) {
            const int step = move % (2 * kMoves);
            const double x = 200 + (step < kMoves / 2 ? step : kMoves - step);
            QElapsedTimer timer;
            timer.start();
            if (followOnly) {
                tool->SetSelectionRect(QRectF(x, 100, 200, 300));
                tool->UpdateSelectionFromBox();
            } else {
                tool->SetSelectionRect(QRectF(x, 100, 200, 300));
                tool->ApplyBoxGeometry();
            }
            // The answers the move brought on are main-thread work of the move too.
            QCoreApplication::sendPostedEvents();
            const double ms = timer.nsecsElapsed() / 1e6;
            times.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1e3);
    }
    if (times.empty())
        return;
    state.counters["move_ms"] = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
    state.counters["p95_ms"] = Percentile95(times);
}

void SelectionDrag(benchmark::State& state)
{
    Drag(state, Bench().mFitted, false);
}
BENCHMARK(SelectionDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

void SelectionDrag_Baseline(benchmark::State& state)
{
    Drag(state, Bench().mPlain, true);
}
BENCHMARK(SelectionDrag_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
