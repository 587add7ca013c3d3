// A press on a data selector's name up to its populated measurement menu, in an experiment of 1,000
// sensor measurements and 200 runs of the bound one; against filling a QMenu with the same number of
// plain checkable actions. Likewise the run menu, whose entries carry their runs' symbols.
#include "bench/BenchGuiApplication.h"
#include "bench/SelectorBenchExperiment.h"
#include "bench/SelectorOnScene.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

constexpr int SourceCount = 1000;
// Shared by the experiment and the plain run menu, so both sides of that comparison have the same
// number of runs.
constexpr int RunCount = 200;

// A selector bound to a bundle of the experiment, placed on a scene and hovered, ready for
// PopulateMenu(). Members are built in the order declared and destroyed in reverse, so the
// experiment outlives the scene.
struct MenuBench
{
    MenuBench()
    {
        ZDataSelectorGraphicsItem::UnitBracketTemplate = QStringLiteral("(%1)");
        mBundle = mExperiment.NewBundle();
        mSelector = new ZDataSelectorGraphicsItem(nullptr, 5);
        mScene.addItem(mSelector);
        mSelector->SetData(0, mBundle);
        FitAndHoverName(mScene, mSelector);
    }
    ~MenuBench()
    {
        // The selector goes first because it was given the bundle. Deleting it also takes it off
        // the scene, which would otherwise delete it again.
        delete mSelector;
        ZDataRepository::Instance()->DeleteBundle(mBundle);
    }
    // A copy would delete the same selector and bundle a second time.
    MenuBench(const MenuBench&) = delete;
    MenuBench& operator=(const MenuBench&) = delete;

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    SelectorBenchExperiment mExperiment { SourceCount, RunCount };
    QGraphicsScene mScene;
    ZData::IDataBundle* mBundle = nullptr;
    ZDataSelectorGraphicsItem* mSelector = nullptr;
};

void DataSelectorMenu(benchmark::State& state)
{
    MenuBench bench;
    for (auto _ : state) {
        bench.mSelector->PopulateMenu();
        // The signal is part of the timed work, so whatever is connected to it counts as well. The
        // menu itself is never shown.
        emit bench.mSelector->AboutToShowMenu(bench.mSelector, bench.mSelector->GetMainMenu());
    }
    state.counters["entries"] = bench.mSelector->GetMainMenu()->actions().size();
}

void DataSelectorMenu_Baseline(benchmark::State& state)
{
    MenuBench bench;
    bench.mSelector->PopulateMenu();
    QStringList texts;
    // The texts are gathered before the timing starts. Only top-level actions are listed, so a
    // submenu counts as one entry.
    for (const QAction* action : bench.mSelector->GetMainMenu()->actions())
        texts << action->text();
    QMenu menu;
    for (auto _ : state) {
        // Clearing deletes the menu's own actions, so each round starts empty and the counter
        // shows one filling, not the sum of all rounds.
        menu.clear();
        for (const QString& text : qAsConst(texts))
            menu.addAction(text)->setCheckable(true);
    }
    state.counters["entries"] = menu.actions().size();
}

// Uses a second selector on the same bundle, with name and unit editing off and run editing on.
void DataSelectorRunMenu(benchmark::State& state)
{
    MenuBench bench;
    auto* runs = new ZDataSelectorGraphicsItem(nullptr, 0);
    bench.mScene.addItem(runs);
    runs->SetNameEditMode(false);
    runs->SetUnitEditMode(false);
    runs->SetRunEditMode(true);
    runs->SetShowRunName(true);
    runs->SetData(0, bench.mBundle);
    // The hint is taken after the modes and the data are set, as both can change the size.
    const QSizeF hint = runs->effectiveSizeHint(Qt::PreferredSize);
    runs->setGeometry(QRectF(QPointF(0, 0), hint));
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(runs->mapToScene(QPointF(6, hint.height() / 2)));
    // sendEvent() returns after the move is handled, so the hover is in place before the first
    // PopulateMenu().
    QCoreApplication::sendEvent(&bench.mScene, &move);
    for (auto _ : state)
        runs->PopulateMenu();
    state.counters["entries"] = runs->GetMainMenu()->actions().size();
    // Deleted here, while the bundle still exists; left to the scene, it would go only after the
    // bench had deleted the bundle.
    delete runs;
}

void DataSelectorRunMenu_Baseline(benchmark::State& state)
{
    QMenu menu;
    for (auto _ : state) {
        menu.clear();
        // Makes "Run 1" to "Run 200"; here the formatting of each text is timed too.
        for (int run = 1; run <= RunCount; ++run)
            menu.addAction(QStringLiteral("Run %1").arg(run))->setCheckable(true);
    }
    state.counters["entries"] = menu.actions().size();
}

} // namespace

BENCHMARK(DataSelectorMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSelectorMenu_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSelectorRunMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSelectorRunMenu_Baseline)->Unit(benchmark::kMillisecond);
