// A scope at 1000 points per trace whose trigger arrow is dragged up and down one pixel at a time: each
// step is one mouse move that sets the level, hands it to the trigger manager and places the arrow
// again. The baseline is 1000 value-to-pixel evaluations of the level axis.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/scope/VNScope.h"
#include "CrossPlatform/scope/VNScopeTriggerControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTracePoints = 1000;

struct ScopeDragWorld
{
    ScopeDragWorld()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(false);
        mScope = new VNScope;
        mScene.addItem(mScope);
        mScope->resize(800, 500);
        mControl = mScope->GetTriggerControl();
        mControl->AddPointsPerTrace(kTracePoints - mControl->GetPointsPerTrace());
        mLevelAxis = mScope->GetPlotAreas().first()->GetAxis(ZPlotArea::LeftAxis, 0);
        mLevelAxis->SetRange(-10.0, 10.0);
    }

    // Before the scene: widgets need the application object.
    QApplication& mApplication = BenchGuiApplication();
    QGraphicsScene mScene;
    VNScope* mScope = nullptr;
    VNScopeTriggerControl* mControl = nullptr;
    ZLinearAxis* mLevelAxis = nullptr;
};

ScopeDragWorld& World()
{
    static ScopeDragWorld world;
    return world;
}

void SendMouse(ScopeDragWorld& world, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    world.mScene.sendEvent(world.mControl, &event);
}

void ScopeTriggerDrag(benchmark::State& state)
{
    ScopeDragWorld& world = World();
    if (world.mControl->GetPointsPerTrace() != kTracePoints)
        state.SkipWithError("points per trace not reached");
    const QPointF start = world.mControl->sceneBoundingRect().center();
    SendMouse(world, QEvent::GraphicsSceneMousePress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // Up and back within a few pixels, so the level stays inside the axis.
        step = (step + 1) % 8;
        SendMouse(world, QEvent::GraphicsSceneMouseMove, start - QPointF(0, 1 + step), Qt::LeftButton);
    }
    SendMouse(world, QEvent::GraphicsSceneMouseRelease, start, Qt::NoButton);
    benchmark::DoNotOptimize(world.mControl->GetLevel().GetValue());
}
BENCHMARK(ScopeTriggerDrag);

void ScopeTriggerDrag_Baseline(benchmark::State& state)
{
    ScopeDragWorld& world = World();
    double sum = 0;
    for (auto _ : state) {
        for (int point = 0; point < kTracePoints; ++point)
            sum += world.mLevelAxis->ValueToPixel(point * 0.01);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ScopeTriggerDrag_Baseline);

} // namespace
