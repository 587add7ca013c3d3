// One "dragging" step of the control bar's timeline while three graphs show a run of 100,000 points:
// the slider's value change goes through the bar and its view model to the controller, and the three
// graphs then redraw all their rows, as they do when the replay moves. The baseline is one graph's
// full redraw alone, so the ratio is about 3 plus the cost of the bar's road; the aim is 33 ms per
// step. No replay is bound here: the controller's move is a no-op, the graphs' redraws are the cost.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int GraphWidth = 1000;
constexpr int GraphHeight = 600;
constexpr int RunPoints = 100000;
constexpr double RunSeconds = 100.0;

// A renderer between two axes over the run's points held in memory.
struct RunGraph
{
    RunGraph()
    {
        mDataArea = new QGraphicsRectItem(0, 0, GraphWidth, GraphHeight);
        mDataArea->setPen(Qt::NoPen);
        mScene.addItem(mDataArea);
        mXAxis = MakeAxis(true, GraphWidth);
        mYAxis = MakeAxis(false, GraphHeight);
        for (int row = 0; row < RunPoints; ++row)
            mBundle.Append(row * (RunSeconds / RunPoints), std::sin(row * 1e-3));
        mBundle.mSpacing = RunSeconds / RunPoints;
        mXAxis->SetRange(0.0, RunSeconds);
        mYAxis->SetRange(-1.5, 1.5);
        mRenderer = new ZTwoDimensionDataRender(
            mDataArea, &mBundle, nullptr, nullptr, mXAxis, mYAxis, nullptr, nullptr, false, true);
        mRenderer->GetBasicProperties().mShowDataPoints = false;
        mRenderer->GetBasicProperties().mAntialiasedDrawing = false;
    }
    ZLinearAxis* MakeAxis(bool horizontal, int length)
    {
        auto* axis = new ZLinearAxis(nullptr, nullptr, &mAxisOwner, horizontal, true);
        mScene.addItem(axis);
        axis->setGeometry(horizontal ? QRectF(0, 0, length, 30) : QRectF(0, 0, 60, length));
        axis->SetNotificationsSuspended(false);
        return axis;
    }
    void Redraw()
    {
        mRenderer->RequestRedraw();
        while (mRenderer->GetNextRow() <= mRenderer->GetLastRow()) {
            QPainter painter(&mImage);
            mRenderer->paint(&painter, nullptr, nullptr);
        }
    }

    TableTestBundle2D mBundle;
    FakeLinearAxisOwner mAxisOwner;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    QImage mImage = QImage(GraphWidth, GraphHeight, QImage::Format_ARGB32_Premultiplied);
};

void ControlBarDragStep(benchmark::State& state)
{
    BenchGuiApplication();
    PageControlBar bar(nullptr);
    ViewModelAction* gotoTime = bar.GetViewModelAction(ExperimentControlViewModel::PlaybackGotoTime);
    bar.GetViewModelAction(ExperimentControlViewModel::PlaybackSpanStart)->SetTag(0.0);
    bar.GetViewModelAction(ExperimentControlViewModel::PlaybackSpanEnd)->SetTag(RunSeconds);
    std::vector<std::unique_ptr<RunGraph>> graphs;
    for (int i = 0; i < 3; ++i)
        graphs.push_back(std::make_unique<RunGraph>());
    int steps = 0;
    QObject::connect(gotoTime, &QAction::triggered, [&] {
        if (gotoTime->GetText() != QLatin1String("dragging"))
            return;
        ++steps;
        for (auto& graph : graphs)
            graph->Redraw();
    });
    QSlider* slider = bar.GetTimeline();
    bar.slotTimelineDragBegin();
    int value = 0;
    for (auto _ : state) {
        value = value == 60000 ? 40000 : 60000;
        slider->setValue(value);
    }
    bar.slotTimelineDragEnd();
    if (steps != int(state.iterations()))
        state.SkipWithError("a step did not reach the view model as dragging");
}
BENCHMARK(ControlBarDragStep)->Unit(benchmark::kMillisecond);

void ControlBarDragStep_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    RunGraph graph;
    for (auto _ : state)
        graph.Redraw();
}
BENCHMARK(ControlBarDragStep_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
