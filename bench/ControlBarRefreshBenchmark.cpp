// The control bar's view model refreshed 100 times in record mode, as its 100 ms timer does over ten
// seconds, against writing the same actions' looks and states directly. The controller stays idle:
// collecting needs the hub, and a refresh reads the same state either way.
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "bench/BenchGuiApplication.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int BenchRefreshes = 100;
// The actions a refresh writes.
const int RefreshedActions[] = { 2, 3, 5, 9, 10, 11, 12, 13, 17, 23, 27, 28 };

void ControlBarRefresh(benchmark::State& state)
{
    BenchGuiApplication();
    ExperimentControlViewModel model(ZNumberedObjectID(1, QStringLiteral("Page")));
    for (auto _ : state) {
        for (int i = 0; i < BenchRefreshes; ++i)
            model.Refresh();
    }
}
BENCHMARK(ControlBarRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void ControlBarRefresh_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QList<ViewModelAction*> actions;
    for (int id : RefreshedActions) {
        actions << new ViewModelAction(nullptr);
        actions.last()->setCheckable(id == 5 || id == 10 || id == 11 || id == 13);
    }
    const QString text = QStringLiteral("Stop");
    for (auto _ : state) {
        for (int i = 0; i < BenchRefreshes; ++i) {
            for (ViewModelAction* action : actions) {
                action->setText(text);
                action->setEnabled(true);
                action->setVisible(true);
                action->SetCheckedSilently(false);
            }
        }
    }
    qDeleteAll(actions);
}
BENCHMARK(ControlBarRefresh_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
