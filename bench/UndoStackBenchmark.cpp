// Pushing a trivial command on the application's undo stack, which logs a line for every push, against
// QUndoStack::push alone. The log lines go to a message handler that counts them ("lines_per_push"),
// as the program's handler takes them; a push on the edit stack writes none.
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchApplication.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr int PushesPerRun = 100000;

std::atomic<long long> gUndoLogLines { 0 };

void CountUndoLogLine(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++gUndoLogLines;
}

class TrivialCommand : public QUndoCommand
{
public:
    TrivialCommand()
        : QUndoCommand(QStringLiteral("Rename"))
    {
    }
    void redo() override { ++mValue; }
    void undo() override { --mValue; }

private:
    int mValue = 0;
};

// Pushes through the application's stack with its log going to the counting handler.
void MeasurePushes(benchmark::State& state, void (ZUndoStack::*push)(QUndoCommand*))
{
    BenchApplication();
    ZUndoStack::Initialize(true);
    ZUndoStack& stack = *ZUndoStack::Instance();
    const QtMessageHandler previous = qInstallMessageHandler(&CountUndoLogLine);
    gUndoLogLines = 0;
    for (auto _ : state)
        (stack.*push)(new TrivialCommand);
    qInstallMessageHandler(previous);
    state.counters["lines_per_push"] = double(gUndoLogLines) / double(state.iterations());
    ZUndoStack::DestroyInstance();
}

void UndoPush(benchmark::State& state)
{
    MeasurePushes(state, &ZUndoStack::Push);
}
BENCHMARK(UndoPush)->Iterations(PushesPerRun)->Unit(benchmark::kMicrosecond);

void UndoPushEdit(benchmark::State& state)
{
    MeasurePushes(state, &ZUndoStack::PushEdit);
}
BENCHMARK(UndoPushEdit)->Iterations(PushesPerRun)->Unit(benchmark::kMicrosecond);

void QtUndoPush(benchmark::State& state)
{
    BenchApplication();
    QUndoStack stack;
    for (auto _ : state)
        stack.push(new TrivialCommand);
}

void UndoPush_Baseline(benchmark::State& state)
{
    QtUndoPush(state);
}
BENCHMARK(UndoPush_Baseline)->Iterations(PushesPerRun)->Unit(benchmark::kMicrosecond);

void UndoPushEdit_Baseline(benchmark::State& state)
{
    QtUndoPush(state);
}
BENCHMARK(UndoPushEdit_Baseline)->Iterations(PushesPerRun)->Unit(benchmark::kMicrosecond);

} // namespace
