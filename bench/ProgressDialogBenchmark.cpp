// Opening a file as the progress dialog sees it (10 outer steps of 4 nested steps each) on the real time
// source, against the same with the test clock installed, where sleeping costs nothing. The open is
// shorter than the dialog's show delay, so its bar must not sleep: the ratio is about 1.
// "sleeping_ms" is the sleeping of one open whose dialog is on screen from its start (the program's
// time source: 100 bar values 5 ms apart).
#include "_OrvikGUILib/CrossPlatform/widgets/ZNestedProgressDialog.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/platform/ProgressSteps.h"
#include "tests/support/timing/TestClock.h"

#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int OuterSteps = 10;
constexpr int NestedSteps = 4;

void OpenFileShaped(ZNestedProgressDialog& tracker, QWidget& window)
{
    tracker.Start(true, QStringLiteral("Opening"), QStringLiteral("Cancel"), &window);
    ProgressSteps outer(OuterSteps);
    tracker.BeginStep(&outer);
    for (int i = 0; i < OuterSteps; ++i) {
        ProgressSteps nested(NestedSteps);
        tracker.BeginStep(&nested);
        for (int j = 0; j < NestedSteps; ++j)
            tracker.AdvanceStep(&nested);
        tracker.EndStep(&nested);
        tracker.AdvanceStep(&outer);
    }
    tracker.EndStep(&outer);
}

// The sleeping of one open with its dialog on screen, in milliseconds of the test clock.
double SleepingMs()
{
    TestClock clock;
    QWidget window;
    ZNestedProgressDialog tracker;
    tracker.Start(true, QStringLiteral("Opening"), QStringLiteral("Cancel"), &window);
    clock.AdvanceMs(ZNestedProgressDialog::ShowDelayMs);
    const qint64 before = clock.NowMs();
    OpenFileShaped(tracker, window);
    return double(clock.NowMs() - before);
}

void ProgressOpen(benchmark::State& state)
{
    BenchGuiApplication();
    const double sleeping = SleepingMs();
    QWidget window;
    ZNestedProgressDialog tracker;
    for (auto _ : state)
        OpenFileShaped(tracker, window);
    state.counters["sleeping_ms"] = sleeping;
}
BENCHMARK(ProgressOpen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void ProgressOpen_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    TestClock clock;
    QWidget window;
    ZNestedProgressDialog tracker;
    for (auto _ : state)
        OpenFileShaped(tracker, window);
}
BENCHMARK(ProgressOpen_Baseline)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
