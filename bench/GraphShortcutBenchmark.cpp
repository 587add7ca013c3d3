// Key "5" on a graph pane showing 50 runs: one undo macro with a size change for the pane and each run,
// against writing the 51 sizes directly.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsScene>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// Builds a pane with 50 renderers on render set 0, which one benchmark resizes through a key event
// and the other by writing the fields. The constructor starts from a fresh undo stack, so nothing
// left by an earlier benchmark is carried in. The destructor drops the undo stack first, then the
// pane while its scene and owner still exist, then the repository the bundles were added to.
// Member order matters too: the application must exist before the scene is made.
struct GraphShortcutBench
{
    GraphShortcutBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mPane = new VNPlotArea(nullptr, &mOwner, nullptr, true);
        mScene.addItem(mPane);
        ZRenderSet* renderSet = mPane->GetRenderSet(0);
        for (int run = 0; run < 50; ++run) {
            auto* bundle = new ScriptedBundle2D;
            ZDataRepository::Instance()->AddBundle(bundle);
            new ZTwoDimensionDataRender(mPane->GetDataArea(), bundle, renderSet, nullptr,
                mPane->GetIndependentAxis(), renderSet->GetDependentAxis(), mPane,
                renderSet->GetRendererAggregator(), false, true);
        }
    }
    ~GraphShortcutBench()
    {
        ZUndoStack::DestroyInstance();
        delete mPane;
        ZDataRepository::DestroyInstance();
    }

    QApplication& mApplication = BenchGuiApplication();
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
};

void GraphSizeShortcut(benchmark::State& state)
{
    GraphShortcutBench bench;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier);
    for (auto _ : state) {
        // The scene hands the event straight to the pane, so neither a view nor keyboard focus is
        // needed, and the handler has run when the call returns.
        bench.mScene.sendEvent(bench.mPane, &press);
        // Keeps the stack from growing over the run.
        ZUndoStack::Instance()->Clear();
    }
    state.counters["renderers"] = bench.mPane->GetRenderSet(0)->GetRenderers().size();
}

void GraphSizeShortcut_Baseline(benchmark::State& state)
{
    GraphShortcutBench bench;
    int size = 3;
    for (auto _ : state) {
        // The size goes 15, 3, 15 and so on, so each pass writes a value that differs from the one
        // before.
        size = size == 15 ? 3 : 15;
        bench.mPane->mDataPointSize = size;
        bench.mPane->DataPointSizeChanged();
        for (ZTwoDimensionDataRender* renderer : bench.mPane->GetRenderSet(0)->GetRenderers()) {
            renderer->GetBasicProperties().mDataPointSize = size;
            renderer->GetBasicProperties().DataPointSizeChanged();
        }
        // Cleared inside the timed loop here as well, so that the cost of the call weighs on both
        // benchmarks.
        ZUndoStack::Instance()->Clear();
    }
}

} // namespace

BENCHMARK(GraphSizeShortcut)->Unit(benchmark::kMicrosecond);
BENCHMARK(GraphSizeShortcut_Baseline)->Unit(benchmark::kMicrosecond);
