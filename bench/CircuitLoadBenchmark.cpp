// CircuitLoad: a circuit display of 50 components (a battery and 49 resistors in a row) and 80 wires
// opened from its saved text, as an experiment opens it (the window reporting the opening): the text parsed,
// the display made, the diagram loaded with its connectors re-created and merged, and its one simulation by
// the real engine. CircuitLoad_Baseline parses the same text with QDomDocument alone and sends the netlist
// and commands of that simulation straight to the engine library. Counters: the items loaded.
#include "bench/BenchGuiApplication.h"
#include "bench/SpiceReplay.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VNCircuitDisplay.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace VNCircuitLibrary;

constexpr int Resistors = 49;
constexpr double Step = 160;

// The main window while it opens an experiment: what the displays ask of it then, and nothing more.
class OpeningWorkspace : public IWorkspace
{
public:
    void BeginProgressSteps(ProgressSteps&) override { }
    void EndProgressSteps(ProgressSteps&) override { }
    void StepProgress(ProgressSteps&) override { }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { }
    bool IsLoadingExperiment() const override { return true; }
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
};

struct LoadWorld
{
    LoadWorld()
    {
        BenchGuiApplication();
        // The diagram's diagnostics would be the measurement.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
        ZUndoStack::Initialize(false);
        RegisterDisplays();
        SimulatorRegistry::Create();
        SpiceInput::UseEngine(&mEngine);
    }
    RecordingEngine mEngine;
    OpeningWorkspace mWorkspace;
};

LoadWorld& World()
{
    static LoadWorld* world = new LoadWorld;
    return *world;
}

std::unique_ptr<VNCircuitDisplay> MakeDisplay(QGraphicsScene& scene)
{
    std::unique_ptr<VNCircuitDisplay> display(qobject_cast<VNCircuitDisplay*>(VNCircuitDisplay::Create()));
    if (display)
        scene.addItem(display.get());
    return display;
}

void AddWire(VNCircuitDiagram& diagram, const QPointF& a, const QPointF& b)
{
    auto* line = new LinePathItem(&diagram, &diagram);
    line->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
    line->SetEnds(a, b);
}

// The saved display: the components in a row joined by a wire each, closed below by two upright
// wires and a bottom line in 29 pieces; the flow playing, so that opening it simulates.
QString SavedCircuit()
{
    QGraphicsScene scene;
    std::unique_ptr<VNCircuitDisplay> display = MakeDisplay(scene);
    if (!display)
        return QString();
    VNCircuitDiagram& diagram = *display->GetDiagram();
    diagram.CreateComponent(CircuitItemSourceType, QPointF(0, 0));
    for (int k = 1; k <= Resistors; ++k) {
        diagram.CreateComponent(CircuitItemResistorType, QPointF(2 * Step * k, 0));
        AddWire(diagram, QPointF(2 * Step * k - Step, Step / 2), QPointF(2 * Step * k, Step / 2));
    }
    const double right = 2 * Step * Resistors + Step;
    const double bottom = 2 * Step;
    AddWire(diagram, QPointF(0, Step / 2), QPointF(0, bottom));
    AddWire(diagram, QPointF(right, Step / 2), QPointF(right, bottom));
    double x = 0;
    for (int piece = 0; piece < 29; ++piece) {
        const double length = Step * (piece < 12 ? 4 : 3);
        AddWire(diagram, QPointF(x, bottom), QPointF(x + length, bottom));
        x += length;
    }
    display->SetPlayAnimation(true);
    QDomDocument document;
    // The display writes its own element into its page's.
    QDomElement page = document.createElement(QStringLiteral("WorkbookItem"));
    document.appendChild(page);
    display->Save(page);
    return document.toString(-1);
}

const QString& Saved()
{
    static const QString text = SavedCircuit();
    return text;
}

void BM_CircuitLoad(benchmark::State& state)
{
    LoadWorld& world = World();
    // The saved text is made before the window reports an experiment being opened.
    Saved();
    SetCurrentWorkspace(&world.mWorkspace);
    QGraphicsScene scene;
    int items = 0;
    for (auto _ : state) {
        QDomDocument document;
        document.setContent(Saved());
        QDomElement element
            = document.documentElement().firstChildElement(QStringLiteral("VNCircuitDisplay"));
        std::unique_ptr<VNCircuitDisplay> display = MakeDisplay(scene);
        if (!display) {
            SetCurrentWorkspace(nullptr);
            state.SkipWithError("no circuit display");
            return;
        }
        display->Load(element);
        state.PauseTiming();
        items = display->GetDiagram()->GetAllItems().size();
        display.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    SetCurrentWorkspace(nullptr);
    state.counters["items"] = items;
    if (items != 2 * Resistors + 32)
        state.SkipWithError("the circuit did not load whole");
}
BENCHMARK(BM_CircuitLoad)->Unit(benchmark::kMillisecond);

void BM_CircuitLoad_Baseline(benchmark::State& state)
{
    LoadWorld& world = World();
    // The simulation of the opened circuit, recorded once.
    QList<QPair<bool, QStringList>> steps;
    {
        QGraphicsScene scene;
        QDomDocument document;
        document.setContent(Saved());
        QDomElement element
            = document.documentElement().firstChildElement(QStringLiteral("VNCircuitDisplay"));
        std::unique_ptr<VNCircuitDisplay> display = MakeDisplay(scene);
        if (!display) {
            state.SkipWithError("no circuit display");
            return;
        }
        world.mEngine.mSteps.clear();
        world.mEngine.mRecording = true;
        display->Load(element);
        world.mEngine.mRecording = false;
        steps = world.mEngine.mSteps;
        display.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (steps.isEmpty()) {
        state.SkipWithError("the opened circuit was not simulated");
        return;
    }
    EndListener listener;
    world.mEngine.mReal.Initialise(&listener);
    int nodes = 0;
    for (auto _ : state) {
        QDomDocument document;
        document.setContent(Saved());
        nodes = document.documentElement().elementsByTagName(QStringLiteral("CircuitComponentPos")).size();
        Replay(steps, listener);
    }
    SpiceInput::UseEngine(&world.mEngine);
    state.counters["items"] = nodes;
}
BENCHMARK(BM_CircuitLoad_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
