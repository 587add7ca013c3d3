// A device-code slice of 1000 instructions, a loop that calls a routine doing float arithmetic: traced
// into a discarding log handler against untraced (the cost of the trace line per instruction), and
// untraced on its own: an interpreter does other work than native arithmetic, so its time stands
// alone. Each reports slice_ms, one slice in milliseconds, which must fit in the 10 ms pause the
// device-code thread keeps between slices.
#include "hardware/measurements/OrvcodeMachine.h"
#include "tests/support/hardware/OrvcodeMachineRunner.h"

#include <QLoggingCategory>
#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int OrvcodeSliceSteps = 1000;

const char* const OrvcodeSliceProgram
    = ":l\npushi 1.5\npushi 2.5\ncall f 2\npusht\npush acc\nadd\npop acc\njmp l\n"
      ":f\npushf 0\npushf 1\nmul\npushi 3\nadd\npopt\nret\n#acc";

void DiscardOrvcodeMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

void ReportSlice(benchmark::State& state, std::chrono::steady_clock::duration spent)
{
    state.SetItemsProcessed(state.iterations() * OrvcodeSliceSteps);
    state.counters["slice_ms"]
        = std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
}

void RunSlices(benchmark::State& state, bool traced)
{
    const QtMessageHandler previous = qInstallMessageHandler(&DiscardOrvcodeMessages);
    QLoggingCategory::setFilterRules(
        traced ? QString() : QStringLiteral("velmarin.orvcode.trace.debug=false"));
    OrvcodeMachineRunner runner;
    if (!runner.Load(QString::fromLatin1(OrvcodeSliceProgram))) {
        state.SkipWithError("the slice program does not assemble");
        return;
    }
    std::chrono::steady_clock::duration spent {};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runner.Run(OrvcodeSliceSteps);
        spent += std::chrono::steady_clock::now() - start;
        if (runner.mMachine.GetStatus() != OrvcodeMachine::Running) {
            state.SkipWithError("the slice program stopped");
            break;
        }
    }
    ReportSlice(state, spent);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
}

void OrvcodeSliceTraced(benchmark::State& state)
{
    RunSlices(state, true);
}

void OrvcodeSliceTraced_Baseline(benchmark::State& state)
{
    RunSlices(state, false);
}

void OrvcodeSlice(benchmark::State& state)
{
    RunSlices(state, false);
}

} // namespace

BENCHMARK(OrvcodeSliceTraced);
BENCHMARK(OrvcodeSliceTraced_Baseline);
BENCHMARK(OrvcodeSlice);
