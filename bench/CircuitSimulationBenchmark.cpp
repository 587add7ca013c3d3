// CircuitSimulateDC: a battery and a chain of resistors (5, 20 and 50 components in all) from the
// netlist walk of the diagram to the results handed back, against CircuitSimulateDC_Baseline, the
// same netlist and commands sent straight to the engine library without the diagram or the adapter.
// CircuitSimulateRC: the same for a battery, a resistor and one or three capacitors in series, with
// the probe, the operating point, the charge resistance and the transient. CircuitSimulateMemory:
// 500 runs of the RC circuit with one capacitor, each on a new diagram; rss_growth_kb is the resident
// memory added after the first run. CircuitToggleToLamp: a value edit to the lamp updated, in a
// 10-component DC circuit and in an RC circuit with 2 capacitors, against the engine command sequence
// of the same edit sent straight to the library. CircuitReplayCpu: the process CPU time of 20
// capacitors each playing a 200-sample series at a 1 ms step, against one shared timer making the
// same updates.
#include "bench/BenchGuiApplication.h"
#include "bench/SpiceReplay.h"
#include "tests/support/circuit/TestComponentKinds.h"

#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QLoggingCategory>
#include <QThread>

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

namespace {

using namespace VNCircuitLibrary;

struct SimulationWorld
{
    SimulationWorld()
    {
        BenchGuiApplication();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        ZUndoStack::Initialize(false);
        RegisterTestComponentKinds();
        SimulatorRegistry::Create();
        SpiceInput::UseEngine(&mEngine);
    }
    RecordingEngine mEngine;
};

SimulationWorld& World()
{
    static SimulationWorld* world = new SimulationWorld;
    return *world;
}

class SimulatingDiagram : public VNCircuitDiagram
{
public:
    using VNCircuitDiagram::VNCircuitDiagram;
    bool IsSimulating() override { return true; }
};

struct Circuit
{
    Circuit()
    {
        mDiagram = new SimulatingDiagram(nullptr, nullptr);
        mScene.addItem(mDiagram);
    }
    ~Circuit() { delete mDiagram; }

    void Add(int kind, double x, double value)
    {
        auto* item
            = dynamic_cast<EditableComponentGraphicsItem*>(mDiagram->CreateComponent(kind, QPointF(x, 0)));
        if (item)
            item->SetComponentValue(value, item->GetBaseUnit());
    }
    // A battery first, then the kinds in a row, closed by wires below them.
    void Chain(const QList<QPair<int, double>>& kinds)
    {
        Add(CircuitItemSourceType, 0, 5);
        double x = 160;
        for (const auto& kind : kinds) {
            Add(kind.first, x, kind.second);
            x += 160;
        }
        const auto wire = [this](const QPointF& a, const QPointF& b) {
            auto* line = new LinePathItem(mDiagram, mDiagram);
            line->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
            line->SetEnds(a, b);
        };
        wire(QPointF(0, 80), QPointF(0, 320));
        wire(QPointF(0, 320), QPointF(x, 320));
        wire(QPointF(x, 80), QPointF(x, 320));
    }
    // What the diagram's simulate operation does around the simulator.
    bool Run()
    {
        CircuitSimulator& simulator = *mDiagram->GetSimulator();
        simulator.Reset();
        GraphicsComponent* start = mDiagram->FindStartComponent();
        for (Connector* connector : mDiagram->GetAllConnectors())
            connector->SetNetNumber(-1);
        mDiagram->NumberNodes(start);
        mDiagram->FindLoopWires();
        mDiagram->CreateNetlist(start);
        return simulator.StartSimulation();
    }

    SimulationWorld& mWorld = World();
    QGraphicsScene mScene;
    SimulatingDiagram* mDiagram;
};

// Runs the baseline with its own listener, then gives the engine back to the adapter.
void RunBaseline(benchmark::State& state, const QList<QPair<bool, QStringList>>& steps)
{
    EndListener listener;
    World().mEngine.mReal.Initialise(&listener);
    for (auto _ : state)
        Replay(steps, listener);
    SpiceInput::UseEngine(&World().mEngine);
}

// The circuit's run once, recorded.
QList<QPair<bool, QStringList>> Record(Circuit& circuit)
{
    RecordingEngine& engine = World().mEngine;
    engine.mSteps.clear();
    engine.mRecording = true;
    circuit.Run();
    engine.mRecording = false;
    return engine.mSteps;
}

QList<QPair<int, double>> Resistors(int count)
{
    QList<QPair<int, double>> kinds;
    for (int i = 0; i < count; ++i)
        kinds.append({ CircuitItemResistorType, 100 });
    return kinds;
}

QList<QPair<int, double>> RcKinds(int capacitors)
{
    QList<QPair<int, double>> kinds { { CircuitItemResistorType, 100 } };
    for (int i = 0; i < capacitors; ++i)
        kinds.append({ CircuitItemCapacitorType, 0.22 });
    return kinds;
}

long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void BM_CircuitSimulateDC(benchmark::State& state)
{
    Circuit circuit;
    circuit.Chain(Resistors(static_cast<int>(state.range(0)) - 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(circuit.Run());
}
BENCHMARK(BM_CircuitSimulateDC)
    ->ArgName("components")
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);

void BM_CircuitSimulateDC_Baseline(benchmark::State& state)
{
    Circuit circuit;
    circuit.Chain(Resistors(static_cast<int>(state.range(0)) - 1));
    RunBaseline(state, Record(circuit));
}
BENCHMARK(BM_CircuitSimulateDC_Baseline)
    ->ArgName("components")
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond);

void BM_CircuitSimulateRC(benchmark::State& state)
{
    Circuit circuit;
    circuit.Chain(RcKinds(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(circuit.Run());
}
BENCHMARK(BM_CircuitSimulateRC)->ArgName("capacitors")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_CircuitSimulateRC_Baseline(benchmark::State& state)
{
    Circuit circuit;
    circuit.Chain(RcKinds(static_cast<int>(state.range(0))));
    RunBaseline(state, Record(circuit));
}
BENCHMARK(BM_CircuitSimulateRC_Baseline)
    ->ArgName("capacitors")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

void BM_CircuitSimulateMemory(benchmark::State& state)
{
    // A diagram per run: the diagram's own series of a run go with its next stop, which the
    // simulate operation brings.
    const auto run = []() {
        Circuit circuit;
        circuit.Chain(RcKinds(1));
        circuit.Run();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    long growth = 0;
    for (auto _ : state) {
        run();
        const long first = ResidentKb();
        for (int i = 1; i < 500; ++i)
            run();
        growth = ResidentKb() - first;
    }
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_CircuitSimulateMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The program's own component kinds while it lives; the stand-ins again after.
struct RealKinds
{
    RealKinds()
    {
        // The world registers the stand-ins when it is made: it is made first.
        World();
        CircuitComponentLibrary::Instance().RegisterComponents();
    }
    ~RealKinds() { RegisterTestComponentKinds(); }
};

// A battery, a lamp and the kinds in a row; the lamp and the resistor whose value is edited.
struct ToggleCircuit
{
    explicit ToggleCircuit(bool withCapacitors)
    {
        QList<QPair<int, double>> kinds { { CircuitItemLampType, 30 } };
        const int resistors = withCapacitors ? 1 : 8;
        for (int i = 0; i < resistors; ++i)
            kinds.append({ CircuitItemResistorType, 100 });
        if (withCapacitors) {
            kinds.append({ CircuitItemCapacitorType, 0.22 });
            kinds.append({ CircuitItemCapacitorType, 0.1 });
        }
        mCircuit.Chain(kinds);
        const QList<GraphicsComponent*> items = mCircuit.mDiagram->GetAllItems();
        mLamp = dynamic_cast<LampGraphicsItem*>(items.at(1));
        mResistor = dynamic_cast<EditableComponentGraphicsItem*>(items.at(2));
    }
    // One edit and the lamp's new current; the values alternate so every edit changes the circuit.
    double Toggle()
    {
        mHigh = !mHigh;
        mResistor->SetComponentValue(mHigh ? 220 : 100, mResistor->GetBaseUnit());
        return mLamp->GetCurrent();
    }

    RealKinds mKinds;
    Circuit mCircuit;
    LampGraphicsItem* mLamp = nullptr;
    EditableComponentGraphicsItem* mResistor = nullptr;
    bool mHigh = false;
};

void BM_CircuitToggleToLamp(benchmark::State& state)
{
    ToggleCircuit toggle(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(toggle.Toggle());
    // A direct current, or after a transient the series it plays.
    if (!toggle.mLamp || (toggle.mLamp->GetCurrent() == 0 && toggle.mLamp->GetCurrentSeries().isEmpty()))
        state.SkipWithError("the lamp received no current");
}
BENCHMARK(BM_CircuitToggleToLamp)->ArgName("rc")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CircuitToggleToLamp_Baseline(benchmark::State& state)
{
    ToggleCircuit toggle(state.range(0) != 0);
    RecordingEngine& engine = World().mEngine;
    engine.mSteps.clear();
    engine.mRecording = true;
    toggle.Toggle();
    engine.mRecording = false;
    RunBaseline(state, engine.mSteps);
}
BENCHMARK(BM_CircuitToggleToLamp_Baseline)->ArgName("rc")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// A diagram whose playback step is 1 ms.
class FastDiagram : public SimulatingDiagram
{
public:
    using SimulatingDiagram::SimulatingDiagram;
    int GetAnimationInterval() override { return 1; }
};

constexpr int ReplayCapacitors = 20;
constexpr int ReplaySamples = 200;

struct ReplayCircuit
{
    ReplayCircuit()
    {
        mDiagram = new FastDiagram(nullptr, nullptr);
        mScene.addItem(mDiagram);
        for (int i = 0; i < ReplayCapacitors; ++i) {
            auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(
                mDiagram->CreateComponent(CircuitItemCapacitorType, QPointF(i * 200.0, 0)));
            capacitor->SetChargeMarks(40);
            capacitor->SetIsCharging(false);
            mCapacitors.append(capacitor);
        }
        for (int j = 1; j <= ReplaySamples; ++j)
            mSeries.append(1.5 * j / ReplaySamples);
    }
    ~ReplayCircuit() { delete mDiagram; }
    bool Playing() const
    {
        return std::any_of(mCapacitors.begin(), mCapacitors.end(),
            [](const CapacitorGraphicsItem* capacitor) { return capacitor->IsPlaying(); });
    }
    void Rewind()
    {
        for (CapacitorGraphicsItem* capacitor : qAsConst(mCapacitors))
            capacitor->Reset();
    }

    SimulationWorld& mWorld = World();
    RealKinds mKinds;
    QGraphicsScene mScene;
    FastDiagram* mDiagram;
    QList<CapacitorGraphicsItem*> mCapacitors;
    QVector<double> mSeries;
};

void BM_CircuitReplayCpu(benchmark::State& state)
{
    ReplayCircuit replay;
    for (auto _ : state) {
        replay.Rewind();
        const double start = ProcessCpuSeconds();
        for (CapacitorGraphicsItem* capacitor : qAsConst(replay.mCapacitors))
            capacitor->SetSimulatedValues(replay.mSeries);
        while (replay.Playing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
}
BENCHMARK(BM_CircuitReplayCpu)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same updates from one timer of the test's own.
class SharedReplay : public ZEventHandlerHost
{
public:
    explicit SharedReplay(ReplayCircuit& replay)
        : mReplay(replay)
    {
        mTimer.SetInterval(1);
        mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &SharedReplay::OnTick));
    }
    ~SharedReplay() { mTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &SharedReplay::OnTick)); }
    void Run()
    {
        mIndex = 0;
        mTimer.Start();
        while (mTimer.IsActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    void OnTick(ZTimer& timer, ZTimerElapsedEventArgs&)
    {
        if (mIndex >= mReplay.mSeries.size()) {
            timer.Stop();
            return;
        }
        for (CapacitorGraphicsItem* capacitor : qAsConst(mReplay.mCapacitors))
            capacitor->SetVoltage(mReplay.mSeries.at(mIndex));
        ++mIndex;
    }

    ReplayCircuit& mReplay;
    ZTimer mTimer;
    int mIndex = 0;
};

void BM_CircuitReplayCpu_Baseline(benchmark::State& state)
{
    ReplayCircuit replay;
    SharedReplay shared(replay);
    for (auto _ : state) {
        replay.Rewind();
        const double start = ProcessCpuSeconds();
        shared.Run();
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
}
BENCHMARK(BM_CircuitReplayCpu_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
