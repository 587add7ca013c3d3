// A display kind dragged across a page of twelve tiled test displays: every drag move goes through the
// scene to the drop-target layer, which finds the area under the cursor, rebuilds its targets when the
// area changed, fades them and computes the snapped preview; against the same moves through the scene
// with the layer switched off (it then accepts no drops). The page is not painted.
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageDropTargetLayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/ui/SceneDrag.h"
#include "tests/support/workbook/VNTestBox.h"

#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int DisplayCount = 12;

std::unique_ptr<WorkbookPageContentScene> MakeTiledPage()
{
    BenchGuiApplication();
    VNTestBox::Register();
    ZUndoStack::Initialize(false);
    auto scene = std::make_unique<WorkbookPageContentScene>(nullptr, false);
    scene->setSceneRect(0, 0, 1000, 700);
    for (int i = 0; i < DisplayCount; ++i)
        scene->AddDisplay(VNTestBox::ClassName);
    scene->clearSelection();
    return scene;
}

void DragMoves(benchmark::State& state, bool layerOn)
{
    auto scene = MakeTiledPage();
    scene->GetDropTargetLayer()->setAcceptDrops(layerOn);
    DisplayPluginInfo kind;
    DisplayPluginDatabase::Instance()->FindDisplay(VNTestBox::ClassName, kind);
    auto mime = std::make_unique<QMimeData>();
    kind.ToMimeData(*mime);
    SceneDrag drag(*scene, std::move(mime));
    drag.Enter(QPointF(10, 10));
    int step = 0;
    for (auto _ : state) {
        // Across displays and the gutters between them, so that the area changes on most moves.
        step = (step + 1) % 97;
        drag.Move(QPointF(20 + step * 9.7, 20 + (step * 37 % 97) * 6.6));
    }
    state.counters["targets"] = double(scene->GetDropTargetLayer()->GetTargets().size());
    drag.Leave();
    scene.reset();
    ZUndoStack::DestroyInstance();
}

void DropTargets(benchmark::State& state)
{
    DragMoves(state, true);
}

void DropTargets_Baseline(benchmark::State& state)
{
    DragMoves(state, false);
}

} // namespace

BENCHMARK(DropTargets)->Unit(benchmark::kMicrosecond);
BENCHMARK(DropTargets_Baseline)->Unit(benchmark::kMicrosecond);
