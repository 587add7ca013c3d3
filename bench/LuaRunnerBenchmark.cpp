// A block program's loop of 10^7 iterations run by the Lua runner, whose count hook looks at the stop
// flag every 20 instructions, against the same program in a plain state without the hook; and 10^4
// user-entered writes of a program, each a blocking hand-off to the main thread, against as many
// blocking queued calls of an empty slot from a plain worker thread.
#include "CrossPlatform/codetool/runner/LuaThread.h"
#include "bench/BenchApplication.h"

#include <QEventLoop>
#include <QThread>

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace {

constexpr int WriteCount = 10000;
const char* const LoopProgram = "local n = 0 for i = 1, 10000000 do n = n + i end";

// Runs the program to its outcome while the main thread delivers the runner's calls.
bool RunToEnd(LuaThread& runner, const QString& program)
{
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&runner, &LuaThread::ProgramFinished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(
        &runner, &LuaThread::ExecutionError, &loop,
        [&] {
            failed = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    if (!runner.Start(program))
        return false;
    loop.exec();
    runner.wait();
    return !failed;
}

void LuaCountHook(benchmark::State& state)
{
    BenchApplication();
    LuaThread runner;
    for (auto _ : state) {
        if (!RunToEnd(runner, LoopProgram)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

void LuaCountHook_Baseline(benchmark::State& state)
{
    BenchApplication();
    for (auto _ : state) {
        lua_State* lua = luaL_newstate();
        luaL_openlibs(lua);
        if (luaL_loadstring(lua, LoopProgram) != LUA_OK || lua_pcall(lua, 0, 0, 0) != LUA_OK)
            state.SkipWithError("the program failed");
        lua_close(lua);
    }
}

class EmptySlot : public QObject
{
public:
    void Take(const QString&, double, double) { }
};

void LuaNumericWrites(benchmark::State& state)
{
    BenchApplication();
    LuaThread runner;
    EmptySlot slot;
    QObject::connect(
        &runner, &LuaThread::WriteNumericValueToUED, &slot, &EmptySlot::Take, Qt::BlockingQueuedConnection);
    const QString program
        = QStringLiteral("for i = 1, %1 do LuaBridgeWriteNumericUED('m', i) end").arg(WriteCount);
    for (auto _ : state) {
        if (!RunToEnd(runner, program)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * WriteCount);
}

void LuaNumericWrites_Baseline(benchmark::State& state)
{
    BenchApplication();
    EmptySlot slot;
    for (auto _ : state) {
        QEventLoop loop;
        QThread* worker = QThread::create([&slot] {
            for (int i = 0; i < WriteCount; ++i)
                QMetaObject::invokeMethod(
                    &slot, [&slot, i] { slot.Take(QString(), i, 0.0); }, Qt::BlockingQueuedConnection);
        });
        QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        worker->start();
        loop.exec();
        worker->wait();
        delete worker;
    }
    state.SetItemsProcessed(state.iterations() * WriteCount);
}

} // namespace

BENCHMARK(LuaCountHook)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LuaCountHook_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LuaNumericWrites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LuaNumericWrites_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
