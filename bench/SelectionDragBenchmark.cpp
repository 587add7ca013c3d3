// A selection box dragged in 200 steps of 3 pixels over a 1000 x 600 plot area showing one run of 10^6
// points. Each step moves the box, lets the tool recompute its bounds and push its selections to the
// run's bundle, hands out what the main thread was sent and paints the scene. The baseline takes the
// same steps with the push left out: the box moves and the scene is painted, the renderer's cost alone.
// The ratio less one is the tool's share; the counters "p95_step_ms" and "max_step_ms" hold the steps'
// 95th percentile and longest time (each should stay under a 16 ms frame).
#include "bench/PlotAreaBench.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 1000000;
constexpr int kSteps = 200;

struct SelectionDragBench : public PlotAreaBench
{
    SelectionDragBench()
        : mScopeId(QUuid::createUuid())
        , mImage(1000, 600, QImage::Format_ARGB32_Premultiplied)
    {
        ZUndoStack::Initialize(false);
        ZSelectionManager::Instance().CreateScope(mScopeId);
        mPlotArea->GetIndependentAxis()->SetRange(0, kPoints);
        ZLinearAxis* axis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        axis->SetRange(-2, 2);
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, Record(kPoints, [](int index) { return double(index); }));
        bundle->SetInput(1, Record(kPoints, [](int index) { return std::sin(index * 1e-4); }));
        bundle->SetSelectionSetId(mScopeId);
        mRenderer = new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), axis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
        mTool = new ZGraphSelectionTool(mPlotArea->GetDataArea(), mScopeId, mPlotArea, &mLayerer, 0);
        mTool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRenderer) } });
        Paint();
    }
    ~SelectionDragBench()
    {
        delete mTool;
        ZUndoStack::DestroyInstance();
    }
    void Paint()
    {
        mImage.fill(Qt::white);
        QPainter painter(&mImage);
        mScene.render(&painter, QRectF(0, 0, 1000, 600), QRectF(0, 0, 1000, 600));
    }
    // A box a fifth of the data area wide over the middle of the curve, moved right step by step.
    static QRectF StepRect(int step) { return QRectF(100 + step * 3.0, 150, 200, 300); }

    QUuid mScopeId;
    QImage mImage;
    ZGraphVisualLayerer mLayerer;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZGraphSelectionTool* mTool = nullptr;
};

SelectionDragBench& Bench()
{
    static SelectionDragBench bench;
    return bench;
}

// One drag of kSteps steps; each step's time goes into the list.
template <typename Step> double Drag(SelectionDragBench& bench, Step step, std::vector<double>& steps)
{
    double total = 0;
    for (int index = 0; index < kSteps; ++index) {
        QElapsedTimer timer;
        timer.start();
        step(SelectionDragBench::StepRect(index));
        QCoreApplication::sendPostedEvents();
        bench.Paint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        steps.push_back(seconds * 1000.0);
        total += seconds;
    }
    return total;
}

void Report(benchmark::State& state, std::vector<double>& steps)
{
    if (steps.empty())
        return;
    std::sort(steps.begin(), steps.end());
    state.counters["p95_step_ms"] = steps[size_t(double(steps.size() - 1) * 0.95)];
    state.counters["max_step_ms"] = steps.back();
}

void SelectionDrag(benchmark::State& state)
{
    SelectionDragBench& bench = Bench();
    std::vector<double> steps;
    for (auto _ : state) {
        const double seconds = Drag(
            bench,
            [&](const QRectF& rect) {
                bench.mTool->SetSelectionRect(rect);
                bench.mTool->ChangeSelectionRange(rect);
            },
            steps);
        state.SetIterationTime(seconds);
    }
    Report(state, steps);
}
BENCHMARK(SelectionDrag)->UseManualTime()->Unit(benchmark::kMillisecond);

void SelectionDrag_Baseline(benchmark::State& state)
{
    SelectionDragBench& bench = Bench();
    std::vector<double> steps;
    for (auto _ : state) {
        const double seconds = Drag(
            bench, [&](const QRectF& rect) { bench.mTool->SetSelectionRect(rect); }, steps);
        state.SetIterationTime(seconds);
    }
    Report(state, steps);
}
BENCHMARK(SelectionDrag_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
