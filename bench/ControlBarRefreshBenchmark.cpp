// The control bar's view model: one refresh over 100 runs, against the same number of plain enabled and
// visible writes on the 43 actions it binds; and the document-load handler at 400 runs against 100
// runs, which should take about four times as long (more would mean a cost per run beyond the refresh).
// The controller stays idle and without sensors: collecting needs the hub, and a refresh reads the same
// state either way.
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "bench/BenchGuiApplication.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int BenchRuns = 100;
constexpr int BoundActions = 43;

// The controller's runs, made once per program: numbers are not reused.
void EnsureRuns(int count)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    while (control->GetRunNumbers().size() < count)
        control->CreateEmptyRun();
}

void ControlBarRefresh(benchmark::State& state)
{
    BenchGuiApplication();
    EnsureRuns(BenchRuns);
    ExperimentControlViewModel model(ZNumberedObjectID(1, QStringLiteral("Page")));
    for (auto _ : state)
        model.Refresh();
}
BENCHMARK(ControlBarRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ControlBarRefresh_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QList<QAction*> actions;
    for (int i = 0; i < BoundActions; ++i)
        actions << new QAction(nullptr);
    for (auto _ : state) {
        for (QAction* action : actions) {
            action->setEnabled(true);
            action->setVisible(true);
        }
    }
    qDeleteAll(actions);
}
BENCHMARK(ControlBarRefresh_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

void DocumentLoadAt(benchmark::State& state, int runs)
{
    BenchGuiApplication();
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->DeleteAllRuns(false, 0);
    EnsureRuns(runs);
    VelmarinDocument document;
    ExperimentControlViewModel model(ZNumberedObjectID(1, QStringLiteral("Page")));
    model.FollowDocument(&document);
    ZDocumentLoadEventArgs loaded(false, 0);
    for (auto _ : state)
        document.mLoaded.Raise(document, loaded);
    control->DeleteAllRuns(false, 0);
}

void ControlBarDocumentLoad(benchmark::State& state)
{
    DocumentLoadAt(state, 4 * BenchRuns);
}
BENCHMARK(ControlBarDocumentLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void ControlBarDocumentLoad_Baseline(benchmark::State& state)
{
    DocumentLoadAt(state, BenchRuns);
}
BENCHMARK(ControlBarDocumentLoad_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
