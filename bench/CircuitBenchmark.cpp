// CircuitDragStep: one move step of a dragged component on a diagram of 100 components, its
// connectors re-attached and the overlaps coloured; CircuitDragStepRectanglePass, one pass of
// QRectF::intersects over the same 100 rectangles. Each prints its own time: a step moves a scene
// item and its connectors through Qt's scene, which a bare rectangle pass does not, so their ratio
// says nothing about the step. CircuitLoopSearch: the marking of the items on closed loops of a k by k
// wire mesh with one battery and one resistor, against one biconnected-component pass over the same
// graph given as numbers.
#include "bench/BenchGuiApplication.h"
#include "tests/support/circuit/TestComponentKinds.h"

#include "CrossPlatform/circuit/CircuitBlocks.h"
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace VNCircuitLibrary;

constexpr int DragItems = 100;
constexpr double MeshStep = 160;

struct CircuitWorld
{
    CircuitWorld()
    {
        BenchGuiApplication();
        // The diagram's diagnostics would be the measurement.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        ZUndoStack::Initialize(false);
        RegisterTestComponentKinds();
    }
};

CircuitWorld& World()
{
    static CircuitWorld world;
    return world;
}

struct Diagram
{
    Diagram()
    {
        mDiagram = new VNCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mDiagram);
    }
    ~Diagram() { delete mDiagram; }

    // The application object comes before the scene.
    CircuitWorld& mWorld = World();
    QGraphicsScene mScene;
    VNCircuitDiagram* mDiagram;
};

// Ten rows of ten resistors, each joined to its neighbours in the row.
std::vector<GraphicsComponent*> DragScene(VNCircuitDiagram& diagram)
{
    std::vector<GraphicsComponent*> items;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < DragItems / 10; ++column) {
            QGraphicsItem* made
                = diagram.CreateComponent(CircuitItemResistorType, QPointF(160 * column, 320 * row));
            items.push_back(dynamic_cast<GraphicsComponent*>(made));
        }
    }
    return items;
}

void BM_CircuitDragStep(benchmark::State& state)
{
    Diagram world;
    const std::vector<GraphicsComponent*> items = DragScene(*world.mDiagram);
    GraphicsComponent* moving = items.at(55);
    const QList<GraphicsComponent*> selection { moving };
    const QPointF home = moving->pos();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        moving->setPos(home + (away ? QPointF(0, 160) : QPointF()));
        world.mDiagram->ReattachItems(selection);
        benchmark::DoNotOptimize(world.mDiagram->AreOverlapping(selection));
        // What the event loop does between two moves: the diagram's queued geometry update and the
        // deletion of the connectors that merged away.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_CircuitDragStep)->Unit(benchmark::kMicrosecond);

void BM_CircuitDragStepRectanglePass(benchmark::State& state)
{
    Diagram world;
    const std::vector<GraphicsComponent*> items = DragScene(*world.mDiagram);
    std::vector<QRectF> rects;
    for (GraphicsComponent* item : items)
        rects.push_back(item->GetOverlapRect());
    const QRectF home = rects.at(55);
    bool away = false;
    for (auto _ : state) {
        away = !away;
        const QRectF moving = home.translated(0, away ? 160 : 0);
        int hits = 0;
        for (const QRectF& rect : rects)
            hits += rect.intersects(moving) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_CircuitDragStepRectanglePass)->Unit(benchmark::kMicrosecond);

QPointF MeshNode(int i, int j)
{
    return QPointF(MeshStep * i, MeshStep * j + 80);
}

// The mesh's wires; the battery and the resistor take the first and the last horizontal edge.
void BuildMesh(VNCircuitDiagram& diagram, int k)
{
    diagram.CreateComponent(CircuitItemSourceType, QPointF(0, 0));
    diagram.CreateComponent(CircuitItemResistorType, QPointF(MeshStep * (k - 1), MeshStep * k));
    const auto wire = [&diagram](const QPointF& a, const QPointF& b) {
        auto* line = new LinePathItem(&diagram, &diagram);
        line->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        line->SetEnds(a, b);
    };
    for (int j = 0; j <= k; ++j) {
        for (int i = 0; i < k; ++i) {
            if ((i == 0 && j == 0) || (i == k - 1 && j == k))
                continue;
            wire(MeshNode(i, j), MeshNode(i + 1, j));
        }
    }
    for (int i = 0; i <= k; ++i) {
        for (int j = 0; j < k; ++j)
            wire(MeshNode(i, j), MeshNode(i, j + 1));
    }
}

void BM_CircuitLoopSearch(benchmark::State& state)
{
    Diagram world;
    BuildMesh(*world.mDiagram, static_cast<int>(state.range(0)));
    int marked = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(marked = world.mDiagram->MarkClosedCircuits());
    state.counters["items"] = marked;
}
BENCHMARK(BM_CircuitLoopSearch)->ArgName("k")->Arg(4)->Arg(6)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_CircuitLoopSearch_Baseline(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    const auto node = [k](int i, int j) { return j * (k + 1) + i; };
    QVector<QPair<int, int>> edges;
    for (int j = 0; j <= k; ++j) {
        for (int i = 0; i < k; ++i)
            edges.append({ node(i, j), node(i + 1, j) });
    }
    for (int i = 0; i <= k; ++i) {
        for (int j = 0; j < k; ++j)
            edges.append({ node(i, j), node(i, j + 1) });
    }
    for (auto _ : state) {
        const CircuitBlocks blocks((k + 1) * (k + 1), edges);
        benchmark::DoNotOptimize(blocks.GetBlockCount());
    }
}
BENCHMARK(BM_CircuitLoopSearch_Baseline)
    ->ArgName("k")
    ->Arg(4)
    ->Arg(6)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond);

} // namespace
