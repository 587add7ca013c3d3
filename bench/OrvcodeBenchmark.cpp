// A device-code slice of 1000 instructions, a loop that calls a routine doing float arithmetic: traced
// into a discarding log handler against untraced followed by 1000 lines of the trace's form formatted
// plainly (the cost of the machine's own trace line per instruction), and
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

Q_LOGGING_CATEGORY(BenchTraceLog, "velmarin.bench.orvcode.trace")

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

// The untraced slice, then as many lines of the trace's form, five stack cells formatted for each,
// through a logging category into the same discarding handler.
void OrvcodeSliceTraced_Baseline(benchmark::State& state)
{
    const QtMessageHandler previous = qInstallMessageHandler(&DiscardOrvcodeMessages);
    QLoggingCategory::setFilterRules(QStringLiteral("velmarin.orvcode.trace.debug=false"));
    OrvcodeMachineRunner runner;
    if (!runner.Load(QString::fromLatin1(OrvcodeSliceProgram))) {
        state.SkipWithError("the slice program does not assemble");
        return;
    }
    std::chrono::steady_clock::duration spent {};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runner.Run(OrvcodeSliceSteps);
        for (int step = 0; step < OrvcodeSliceSteps; ++step) {
            QByteArray cells[5];
            for (int i = 0; i < 5; ++i)
                cells[i] = QString::asprintf("%7.2f", 1.5 * (step + i)).toUtf8();
            qCDebug(BenchTraceLog, "%04x: op=%-6s(%02x) %7.2f %16s SP=%02x TOS=%10s %10s %10s %10s %10s",
                unsigned(step), "pushi", 0x29u, 2.5, "", 0x10u, cells[0].constData(), cells[1].constData(),
                cells[2].constData(), cells[3].constData(), cells[4].constData());
        }
        spent += std::chrono::steady_clock::now() - start;
    }
    ReportSlice(state, spent);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
}

void OrvcodeSlice(benchmark::State& state)
{
    RunSlices(state, false);
}

} // namespace

BENCHMARK(OrvcodeSliceTraced);
BENCHMARK(OrvcodeSliceTraced_Baseline);
BENCHMARK(OrvcodeSlice);
