// A line graph of 4 plot areas with 2 series each (8 series), every series two recorded runs aligned
// by time, fed in polls of 500 rows (50 ms of 10 kHz data) per run. SpanToolDataChange: a poll with
// the multi-plot-area coordinates tool on the graph, until every bundle holds the new rows and the
// tool's answers are in; SpanToolDragStep: the same poll followed by one drag step of the tool's
// handle and its answers. Both against the poll on the same graph without the tool.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsItem>
#include <QGraphicsScene>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

// After the items it sends events through.
#include "tests/support/ui/SceneMouse.h"

namespace {

constexpr int PlotAreas = 4;
constexpr int SeriesEach = 2;
constexpr int RowsPerPoll = 500;
constexpr double RowSpacing = 1e-4;

struct Series
{
    ZDataSet* x;
    ZDataSet* y;
    ZData::IDataBundle2D* bundle;
};

struct SpanToolBench
{
    explicit SpanToolBench(bool withTool)
    {
        TemporaryStaging();
        RegisterDisplays();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(1000, 800);
        mItem->CreateContent(DisplayClassNames::LineGraphClass);
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        while (mGraph->GetPlotAreas().size() < PlotAreas)
            mGraph->CreatePlotArea(mGraph->GetPlotAreas().size(), true);
        QList<ZPlotArea*> areas;
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
            areas << plotArea;
            plotArea->GetIndependentAxis()->SetRange(0, 1);
            ZRenderSet* renderSet = plotArea->GetRenderSet(0);
            renderSet->GetDependentAxis()->SetRange(-2, 2);
            for (int s = 0; s < SeriesEach; ++s) {
                Series series { Run(), Run(), nullptr };
                series.bundle = dynamic_cast<ZData::IDataBundle2D*>(
                    ZDataRepository::Instance()->CreateBundle2D(nullptr));
                series.bundle->LockInput(0);
                series.bundle->LockInput(1);
                series.bundle->SetAlignmentMode(1);
                series.bundle->SetInput(0, series.x->GetToken());
                series.bundle->SetInput(1, series.y->GetToken());
                new ZTwoDimensionDataRender(plotArea->GetDataArea(), series.bundle, renderSet, nullptr,
                    plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
                    renderSet->GetRendererAggregator(), false, true);
                mSeries.push_back(series);
            }
        }
        mGraph->LayoutPlotAreas();
        Poll();
        if (withTool) {
            mTool = new ZSpanMultiplePlotAreaTool(mGraph, areas);
            mTool->PlaceNewTool();
            Settle();
        }
    }
    ~SpanToolBench()
    {
        delete mItem;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    ZDataSet* Run()
    {
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        return measurement->Add(1);
    }
    // One poll: 500 rows on every run, until every bundle aligned them.
    void Poll()
    {
        const int first = mRows;
        mRows += RowsPerPoll;
        for (const Series& series : mSeries) {
            for (int row = first; row < mRows; ++row) {
                const double t = row * RowSpacing;
                series.x->AppendValue(
                    ZDataValue::MakeSet(t), ZDataValue::MakeSet(t), ZDataSet::EditPolicy::Forced);
                series.y->AppendValue(ZDataValue::MakeSet(t), ZDataValue::MakeSet(std::sin(40 * t)),
                    ZDataSet::EditPolicy::Forced);
            }
        }
        const QDeadlineTimer deadline(5000);
        for (const Series& series : mSeries) {
            while (series.bundle->GetNumberOfRows() < mRows && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        Settle();
    }
    // Hands out the answers that are posted.
    void Settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // One drag step of the handle by 2 pixels, back and forth, and its answers.
    void DragStep()
    {
        ZSmartToolBox* handle = mTool->GetHandle();
        const QPointF at = handle->mapToScene(handle->rect().center());
        SceneMouse mouse(mScene);
        mouse.Press(at);
        mouse.Move(at + QPointF(mStep, 0));
        mouse.Release(at + QPointF(mStep, 0));
        mStep = -mStep;
        Settle();
    }

    QApplication& mApplication = BenchGuiApplication();
    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
    ZSpanMultiplePlotAreaTool* mTool = nullptr;
    std::vector<Series> mSeries;
    int mRows = 0;
    double mStep = 2;
};

void SpanToolDataChange(benchmark::State& state)
{
    SpanToolBench bench(true);
    for (auto _ : state)
        bench.Poll();
}

void SpanToolDataChange_Baseline(benchmark::State& state)
{
    SpanToolBench bench(false);
    for (auto _ : state)
        bench.Poll();
}

void SpanToolDragStep(benchmark::State& state)
{
    SpanToolBench bench(true);
    for (auto _ : state) {
        bench.Poll();
        bench.DragStep();
    }
}

void SpanToolDragStep_Baseline(benchmark::State& state)
{
    SpanToolBench bench(false);
    for (auto _ : state)
        bench.Poll();
}

} // namespace

// A fixed number of polls, so that both sides feed the same rows: 5 s of data.
BENCHMARK(SpanToolDataChange)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(SpanToolDataChange_Baseline)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(SpanToolDragStep)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(SpanToolDragStep_Baseline)->Iterations(100)->Unit(benchmark::kMillisecond);
