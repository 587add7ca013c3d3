// CircuitFlowPaint: one frame of 30 current flows, each a loop of 20 marks, painted offscreen through
// the scene; CircuitFlowPaint_Baseline paints the same 600 marks as plain 20 by 20 ellipses with a
// QPainter. CircuitFlowRebuild: the flows of a battery feeding 49 resistors in parallel built again
// from the results of its run; CircuitFlowRebuild_Baseline is one whole run of the same circuit
// through the real engine, flows included, so the ratio is the share of a run that the flows take.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace VNCircuitLibrary;

constexpr int PaintFlows = 30;
constexpr double LoopSide = 200;
constexpr int RebuildBranches = 49;

struct FlowWorld
{
    FlowWorld()
    {
        BenchGuiApplication();
        // The diagram's diagnostics would be the measurement.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        ZUndoStack::Initialize(false);
        CircuitComponentLibrary::Instance().RegisterComponents();
        SpiceInput::UseEngine(nullptr);
        SimulatorRegistry::Create();
    }
};

FlowWorld& World()
{
    static FlowWorld world;
    return world;
}

QPainterPath Loop(const QPointF& corner)
{
    QPainterPath path;
    path.moveTo(corner);
    path.lineTo(corner + QPointF(LoopSide, 0));
    path.lineTo(corner + QPointF(LoopSide, LoopSide));
    path.lineTo(corner + QPointF(0, LoopSide));
    path.lineTo(corner);
    return path;
}

QPointF Corner(int index)
{
    return QPointF((index % 6) * (LoopSide + 40), (index / 6) * (LoopSide + 40));
}

QImage Canvas()
{
    return QImage(static_cast<int>(6 * (LoopSide + 40) + 40), static_cast<int>(5 * (LoopSide + 40) + 40),
        QImage::Format_ARGB32_Premultiplied);
}

void BM_CircuitFlowPaint(benchmark::State& state)
{
    World();
    QGraphicsScene scene;
    std::vector<std::unique_ptr<AnimatedCircuitFlow>> flows;
    for (int i = 0; i < PaintFlows; ++i) {
        flows.push_back(std::make_unique<AnimatedCircuitFlow>(
            nullptr, Loop(Corner(i)), 1.0, QMap<double, int>(), nullptr));
        flows.back()->Stop();
        flows.back()->SetProgress(13);
        scene.addItem(flows.back().get());
    }
    QImage image = Canvas();
    const QRectF area(QPointF(), image.size());
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, area, area);
    }
    for (auto& flow : flows)
        scene.removeItem(flow.get());
}
BENCHMARK(BM_CircuitFlowPaint)->Unit(benchmark::kMillisecond);

void BM_CircuitFlowPaint_Baseline(benchmark::State& state)
{
    World();
    std::vector<QPointF> marks;
    for (int i = 0; i < PaintFlows; ++i) {
        const QPainterPath loop = Loop(Corner(i));
        for (double d = 0; d < loop.length(); d += AnimatedCircuitFlow::MarkSpacing)
            marks.push_back(loop.pointAtPercent(loop.percentAtLength(d + 13)));
    }
    QImage image = Canvas();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(QColor(213, 216, 224));
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        for (const QPointF& mark : marks)
            painter.drawEllipse(QRectF(mark, QSizeF(20, 20)));
    }
}
BENCHMARK(BM_CircuitFlowPaint_Baseline)->Unit(benchmark::kMillisecond);

// A battery on top and the resistors below it, each between the two side rails.
struct ParallelCircuit
{
    ParallelCircuit()
    {
        mDiagram = new VNCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mDiagram);
        const auto between
            = [this](int kind, double y) { return mDiagram->CreateComponent(kind, QPointF(0, y - 80)); };
        between(CircuitItemSourceType, 80);
        for (int i = 1; i <= RebuildBranches; ++i) {
            between(CircuitItemResistorType, 80 + 320.0 * i);
            for (double x : { 0.0, 160.0 }) {
                auto* wire = new LinePathItem(mDiagram, mDiagram);
                wire->SetOrientation(LinePathItem::Vertical);
                wire->SetEnds(QPointF(x, 80 + 320.0 * (i - 1)), QPointF(x, 80 + 320.0 * i));
            }
        }
    }
    ~ParallelCircuit() { delete mDiagram; }

    FlowWorld& mWorld = World();
    QGraphicsScene mScene;
    VNCircuitDiagram* mDiagram;
};

void BM_CircuitFlowRebuild(benchmark::State& state)
{
    ParallelCircuit circuit;
    circuit.mDiagram->Simulate();
    for (auto _ : state) {
        circuit.mDiagram->BuildFlows();
        // What the event loop does between two runs: the scene takes in its new items.
        QCoreApplication::processEvents();
    }
    state.counters["flows"] = static_cast<double>(circuit.mDiagram->GetFlows().size());
}
BENCHMARK(BM_CircuitFlowRebuild)->Unit(benchmark::kMillisecond);

void BM_CircuitFlowRebuild_Baseline(benchmark::State& state)
{
    ParallelCircuit circuit;
    for (auto _ : state) {
        circuit.mDiagram->Simulate();
        QCoreApplication::processEvents();
    }
    state.counters["flows"] = static_cast<double>(circuit.mDiagram->GetFlows().size());
}
BENCHMARK(BM_CircuitFlowRebuild_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
