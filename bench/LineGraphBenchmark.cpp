// The line graph's state update on a graph of 3 plot areas with 20 runs each, against one plot area
// asking for its own repaint; and a graph of 3 plot areas with 10 runs each made, shown on a page and
// drawn once, against making the graph alone.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A graph on a page, with plot areas of runs.
struct LineGraphBench
{
    LineGraphBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    ~LineGraphBench()
    {
        delete mItem;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    VNLineGraph* Open(int plotAreas, int runsEach)
    {
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(1000, 700);
        mItem->CreateContent(DisplayClassNames::LineGraphClass);
        auto* graph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        while (graph->GetPlotAreas().size() < plotAreas)
            graph->CreatePlotArea(graph->GetPlotAreas().size(), true);
        for (VNPlotArea* plotArea : graph->GetPlotAreas()) {
            ZRenderSet* renderSet = plotArea->GetRenderSet(0);
            for (int run = 0; run < runsEach; ++run) {
                auto* bundle = new ScriptedBundle2D;
                ZDataRepository::Instance()->AddBundle(bundle);
                new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
                    plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
                    renderSet->GetRendererAggregator(), false, true);
            }
        }
        return graph;
    }
    void Draw()
    {
        QPainter painter(&mImage);
        mScene.render(&painter, QRectF(0, 0, 1000, 700), QRectF(0, 0, 1000, 700));
    }

    QApplication& mApplication = BenchGuiApplication();
    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    QImage mImage = QImage(1000, 700, QImage::Format_ARGB32_Premultiplied);
};

void LineGraphStateUpdate(benchmark::State& state)
{
    LineGraphBench bench;
    VNLineGraph* graph = bench.Open(3, 20);
    for (auto _ : state)
        graph->UpdatePropertyStates(10);
    state.counters["updates"] = graph->GetStateUpdateCount();
}

void LineGraphStateUpdate_Baseline(benchmark::State& state)
{
    LineGraphBench bench;
    VNPlotArea* plotArea = bench.Open(3, 20)->GetPlotAreas().first();
    for (auto _ : state)
        plotArea->update();
}

void LineGraphOpen(benchmark::State& state)
{
    for (auto _ : state) {
        LineGraphBench bench;
        bench.Open(3, 10);
        bench.Draw();
    }
}

void LineGraphOpen_Baseline(benchmark::State& state)
{
    LineGraphBench bench;
    for (auto _ : state) {
        VNLineGraph graph;
        benchmark::DoNotOptimize(graph.GetPlotAreas().size());
    }
}

} // namespace

BENCHMARK(LineGraphStateUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphStateUpdate_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphOpen_Baseline)->Unit(benchmark::kMillisecond);
