/*
 * Tests the questions a diagram answers about its wiring: which items lie in a closed circuit,
 * whether a source is shorted, what a voltmeter measures, and which loops and series chains there
 * are. Circuits are drawn by coordinates, with ends at the same point joined, or loaded from a DOM
 * element. MarkClosedCircuits sets the flags that Active reads back, so the marking has to come
 * first. One test leaves the diagram aside and checks CircuitBlocks on a bare graph; the last also
 * holds loading and marking to time limits.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "CrossPlatform/circuit/CircuitBlocks.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QSet>

#include <functional>

namespace {

// The address sanitizer makes the allocations of a load several times slower; 100 ms is the figure of
// a plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 MeshLoadBudgetMs = 400;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The query stands in an
// inner #if because a compiler without __has_feature could not parse it in the same condition.
constexpr qint64 MeshLoadBudgetMs = 400;
#else
constexpr qint64 MeshLoadBudgetMs = 100;
#endif
#else
constexpr qint64 MeshLoadBudgetMs = 100;
#endif

QSet<int> KindsOf(const QList<GraphicsComponent*>& items)
{
    QSet<int> kinds;
    for (GraphicsComponent* item : items)
        kinds.insert(item->GetComponentType());
    return kinds;
}

} // namespace

// The helpers are public because the lambdas of the case table run inside a class derived from
// this one and reach them through a CircuitPathQueriesTest reference, which protected access does
// not allow. Wire is named here for the same lambdas.
class CircuitPathQueriesTest : public VNCircuitDiagramTest
{
public:
    using VNCircuitDiagramTest::Wire;

    // A component whose terminals sit at (x, y) and (x + 160, y).
    template <class Item = CircuitGraphicsItem> Item* Between(int kind, double x, double y)
    {
        return Make<Item>(kind, QPointF(x, y - 80));
    }
    // A loop: the first component on top, the second below it, joined by two vertical wires.
    void Loop(GraphicsComponent*, double x, double top, double bottom)
    {
        Wire(QPointF(x, top), QPointF(x, bottom));
        Wire(QPointF(x + 160, top), QPointF(x + 160, bottom));
    }
    QList<GraphicsComponent*> Active() const
    {
        QList<GraphicsComponent*> active;
        for (GraphicsComponent* item : mCircuit->GetAllItems()) {
            if (item->IsInClosedCircuit())
                active.append(item);
        }
        return active;
    }
};

TEST_F(CircuitPathQueriesTest, BlocksOfAGraphTellWhichEdgesLieOnACycle)
{
    // A triangle 0-1-2, a bridge 2-3, two parallel edges 3-4, a loop on 4 and a lone edge 5-6.
    const QVector<QPair<int, int>> edges { { 0, 1 }, { 1, 2 }, { 2, 0 }, { 2, 3 }, { 3, 4 }, { 4, 3 },
        { 4, 4 }, { 5, 6 } };
    const CircuitBlocks blocks(7, edges);
    // By edge index: the triangle is 0 to 2, the bridge 3, the parallel pair 4 and 5, which
    // already makes a cycle of two edges, the loop 6 and the lone edge 7.
    const bool onCycle[] = { true, true, true, false, true, true, false, false };
    for (int e = 0; e < edges.size(); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(blocks.IsOnCycle(e), onCycle[e]);
    }
    EXPECT_EQ(blocks.GetBlockOf(0), blocks.GetBlockOf(2));
    EXPECT_EQ(blocks.GetBlockOf(4), blocks.GetBlockOf(5));
    EXPECT_NE(blocks.GetBlockOf(0), blocks.GetBlockOf(4));
    // The loop at node 4 counts as a cycle above yet belongs to no block, so comparing the block
    // with -1 cannot stand in for IsOnCycle. An index past the last edge also gives -1.
    EXPECT_EQ(blocks.GetBlockOf(6), -1);
    EXPECT_EQ(blocks.GetBlockOf(99), -1);
}

TEST_F(CircuitPathQueriesTest, TheActiveMarkingShortCircuitsAndVoltmeterReadingsOfSmallCircuits)
{
    struct Case
    {
        const char* mName;
        // Builds the circuit; answers the item the short-circuit search starts from and the voltmeter.
        std::function<QPair<GraphicsComponent*, GraphicsComponent*>(CircuitPathQueriesTest&)> mBuild;
        QSet<int> mActiveKinds;
        // Counts wires too, so it catches a wire left out, which the set of kinds cannot show.
        int mActiveCount;
        bool mShorted;
        QSet<int> mMeasuredKinds;
    };
    using Built = QPair<GraphicsComponent*, GraphicsComponent*>;
    const Case cases[] = {
        { "a closed loop",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                t.Between(CircuitItemLampType, 0, 400);
                t.Loop(source, 0, 80, 400);
                return Built { source, nullptr };
            },
            { CircuitItemSourceType, CircuitItemLampType, CircuitItemLineType }, 4, false, {} },
        { "a dangling wire",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                t.Between(CircuitItemLampType, 0, 400);
                t.Wire(QPointF(0, 80), QPointF(0, 400));
                // This wire stops at y = 320, 80 short of the lamp's terminal at 400, so the ring
                // stays open.
                t.Wire(QPointF(160, 80), QPointF(160, 320));
                return Built { source, nullptr };
            },
            {}, 0, false, {} },
        { "an open switch",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                t.Between<TestPlainKind>(CircuitItemSwitchSPSTType, 0, 400)->SetOpen(true);
                t.Loop(source, 0, 80, 400);
                return Built { source, nullptr };
            },
            {}, 0, false, {} },
        { "a voltmeter across a source",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                // The voltmeter counts as part of the closed circuit but not as a short, unlike
                // the ammeter further down.
                auto* meter = t.Between(CircuitItemVoltmeterType, 0, 400);
                t.Loop(source, 0, 80, 400);
                return Built { source, meter };
            },
            { CircuitItemSourceType, CircuitItemVoltmeterType, CircuitItemLineType }, 4, false,
            { CircuitItemSourceType } },
        { "a voltmeter across a capacitor",
            [](CircuitPathQueriesTest& t) {
                // Without a source nothing is active, yet the voltmeter still has to name the
                // capacitor, so the measurement cannot rest on the active flags.
                auto* capacitor = t.Between(CircuitItemCapacitorType, 0, 80);
                auto* meter = t.Between(CircuitItemVoltmeterType, 0, 400);
                t.Loop(capacitor, 0, 80, 400);
                return Built { capacitor, meter };
            },
            {}, 0, false, { CircuitItemCapacitorType } },
        { "a voltmeter across the resistor of a loop",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                t.Between(CircuitItemResistorType, 0, 400);
                // Three components and four wires make 7. The battery lies across the same two
                // rails, but the measurement has to name the resistor alone.
                auto* meter = t.Between(CircuitItemVoltmeterType, 0, 720);
                t.Loop(source, 0, 80, 400);
                t.Loop(source, 0, 400, 720);
                return Built { source, meter };
            },
            { CircuitItemSourceType, CircuitItemResistorType, CircuitItemVoltmeterType, CircuitItemLineType },
            7, false, { CircuitItemResistorType } },
        { "wires alone across a source",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                t.Loop(source, 0, 80, 400);
                t.Wire(QPointF(0, 400), QPointF(160, 400));
                return Built { source, nullptr };
            },
            { CircuitItemSourceType, CircuitItemLineType }, 4, true, {} },
        { "an ammeter across a source",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                t.Between(CircuitItemAmmeterType, 0, 400);
                t.Loop(source, 0, 80, 400);
                return Built { source, nullptr };
            },
            { CircuitItemSourceType, CircuitItemAmmeterType, CircuitItemLineType }, 4, true, {} },
        { "two equal sources in parallel with a lamp",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                // The ring of the two batteries holds nothing else but wires, yet with equal
                // values it is no short.
                t.Between(CircuitItemSourceType, 0, 400);
                t.Between(CircuitItemLampType, 0, 720);
                t.Loop(source, 0, 80, 400);
                t.Loop(source, 0, 400, 720);
                return Built { source, nullptr };
            },
            { CircuitItemSourceType, CircuitItemLampType, CircuitItemLineType }, 7, false, {} },
        { "two unequal sources in parallel",
            [](CircuitPathQueriesTest& t) {
                auto* source = t.Between(CircuitItemSourceType, 0, 80);
                // The other source keeps the value it was made with. Once the two differ, the same
                // ring counts as a short, and the lamp beside it changes nothing.
                t.Between<EditableComponentGraphicsItem>(CircuitItemSourceType, 0, 400)
                    ->SetComponentValue(3, 1024);
                t.Between(CircuitItemLampType, 0, 720);
                t.Loop(source, 0, 80, 400);
                t.Loop(source, 0, 400, 720);
                return Built { source, nullptr };
            },
            { CircuitItemSourceType, CircuitItemLampType, CircuitItemLineType }, 7, true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const Built built = c.mBuild(*this);
        DeleteLater();
        EXPECT_EQ(mCircuit->MarkClosedCircuits(), c.mActiveCount);
        EXPECT_EQ(KindsOf(Active()), c.mActiveKinds);
        QList<Connector*> path;
        EXPECT_EQ(mCircuit->FindLoopThrough(built.first, path), c.mShorted);
        if (c.mShorted) {
            // The path lists connectors and closes on itself, so even the smallest has a start,
            // one other point and the start again. The assertion also keeps first() and last() off
            // an empty list.
            ASSERT_GE(path.size(), 3);
            EXPECT_EQ(path.first(), path.last());
        }
        if (built.second)
            EXPECT_EQ(KindsOf(mCircuit->GetMeasuredComponents(built.second)), c.mMeasuredKinds);
        // The cases share one diagram and the same coordinates, so leftover items would join the
        // next circuit; the assertion below stops the test if a connector remains.
        for (GraphicsComponent* item : mCircuit->GetAllItems())
            delete item;
        DeleteLater();
        ASSERT_TRUE(mCircuit->GetAllConnectors().isEmpty());
    }
}

TEST_F(CircuitPathQueriesTest, ALoopOfOneSourceGivesOnePathAndTheSourcesComeInTheirOrder)
{
    auto* first = Between(CircuitItemSourceType, 0, 80);
    auto* lamp = Between(CircuitItemLampType, 0, 400);
    Loop(first, 0, 80, 400);
    auto* capacitor = Between(CircuitItemCapacitorType, 400, 80);
    auto* second = Between(CircuitItemSourceType, 400, 400);
    QList<GraphicsComponent*> loop;
    EXPECT_TRUE(mCircuit->FindLoops(first, &loop));
    ASSERT_EQ(loop.size(), 4);
    EXPECT_EQ(loop.first(), first);
    EXPECT_TRUE(loop.contains(lamp));
    EXPECT_FALSE(mCircuit->FindLoops(second));
    // The order is compared as well: GetSources gives the batteries as they were made,
    // GetSourcesAndCapacitors the later one first, with the capacitor behind them.
    EXPECT_EQ(mCircuit->GetSources(), (QVector<GraphicsComponent*> { first, second }));
    EXPECT_EQ(
        mCircuit->GetSourcesAndCapacitors(), (QVector<GraphicsComponent*> { second, first, capacitor }));
}

TEST_F(CircuitPathQueriesTest, ASeriesChainReachesTheComponentsOfOneKindUpToTheJunctions)
{
    // Three capacitors in a row, closed by the battery above them.
    auto* left = Between(CircuitItemCapacitorType, 0, 400);
    auto* middle = Between(CircuitItemCapacitorType, 160, 400);
    auto* right = Between(CircuitItemCapacitorType, 320, 400);
    Between(CircuitItemSourceType, 160, 80);
    Wire(QPointF(0, 80), QPointF(160, 80));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(320, 80), QPointF(480, 80));
    Wire(QPointF(480, 80), QPointF(480, 400));
    mCircuit->MarkClosedCircuits();
    const QVector<GraphicsComponent*> chain = mCircuit->GetSeriesChain(middle);
    EXPECT_EQ(QSet<GraphicsComponent*>(chain.begin(), chain.end()),
        (QSet<GraphicsComponent*> { left, middle, right }));

    // A junction between them ends the chain there.
    Wire(QPointF(160, 400), QPointF(160, 640));
    // The detour runs from (160, 400) below the capacitors to (480, 400). At x = 160 the left and
    // middle capacitors now meet a third branch, which cuts off the left one, while x = 320 still
    // joins just two.
    Wire(QPointF(160, 640), QPointF(480, 640));
    Wire(QPointF(480, 400), QPointF(480, 640));
    mCircuit->MarkClosedCircuits();
    const QVector<GraphicsComponent*> cut = mCircuit->GetSeriesChain(right);
    EXPECT_EQ(QSet<GraphicsComponent*>(cut.begin(), cut.end()), (QSet<GraphicsComponent*> { middle, right }));
    // The left capacitor is now a chain of its own, so its outer end leads to the junction at its
    // other side.
    EXPECT_EQ(mCircuit->GetTerminalNet(At(QPointF(0, 400))), At(QPointF(160, 400)));

    // The nets of the lowest and highest voltage around the chain of the middle and right capacitors.
    const double volts[] = { 2.0, 1.0, 0.2 };
    const QPointF nets[] = { QPointF(160, 400), QPointF(320, 400), QPointF(480, 400) };
    for (int i = 0; i < 3; ++i) {
        At(nets[i])->SetVoltage(volts[i]);
        At(nets[i])->SetNetNumber(i + 1);
    }
    // The lowest comes first: 0.2 V is net 3, 2.0 V is net 1. The right capacitor itself touches
    // only nets 2 and 3, so net 1 shows that the range covers the whole chain.
    EXPECT_EQ(mCircuit->GetTerminalNetRange(right), qMakePair(3, 1));
}

TEST_F(CircuitPathQueriesTest, ASixBySixWireMeshLoadsAndMarksItsLoopsQuickly)
{
    constexpr int k = 6;
    constexpr double step = 160;
    // Nodes at (step i, step j + 80); the battery and the resistor take two of the mesh's edges.
    const auto node = [](int i, int j) { return QPointF(step * i, step * j + 80); };
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNCircuitDisplay"));
    QDomElement components = document.createElement(QStringLiteral("CircuitComponents"));
    const auto component = [&](int kind, const QPointF& left) {
        QDomElement entry = document.createElement(QStringLiteral("CircuitComponent"));
        entry.setAttribute(QStringLiteral("CircuitComponentType"), kind);
        QDomElement position = document.createElement(QStringLiteral("CircuitComponentPos"));
        // The stored position is the middle between the terminals, 80 from either: the battery
        // from x = 0 to 160 gets X = 80.
        position.setAttribute(QStringLiteral("X"), left.x() + 80);
        position.setAttribute(QStringLiteral("Y"), left.y());
        entry.appendChild(position);
        components.appendChild(entry);
    };
    component(CircuitItemSourceType, node(0, 0));
    component(CircuitItemResistorType, node(k - 1, k));
    QDomElement lines = document.createElement(QStringLiteral("CircuitLines"));
    const auto line = [&](const QPointF& a, const QPointF& b) {
        QDomElement entry = document.createElement(QStringLiteral("CircuitLine"));
        QDomElement position = document.createElement(QStringLiteral("CircuitComponentPos"));
        position.setAttribute(QStringLiteral("x1"), a.x());
        position.setAttribute(QStringLiteral("y1"), a.y());
        position.setAttribute(QStringLiteral("x2"), b.x());
        position.setAttribute(QStringLiteral("y2"), b.y());
        entry.appendChild(position);
        lines.appendChild(entry);
    };
    for (int j = 0; j <= k; ++j) {
        for (int i = 0; i < k; ++i) {
            // These two edges belong to the battery and the resistor; a wire there would short
            // them.
            if ((i == 0 && j == 0) || (i == k - 1 && j == k))
                continue;
            line(node(i, j), node(i + 1, j));
        }
    }
    for (int i = 0; i <= k; ++i) {
        for (int j = 0; j < k; ++j)
            line(node(i, j), node(i, j + 1));
    }
    element.appendChild(components);
    element.appendChild(lines);

    QElapsedTimer timer;
    timer.start();
    mCircuit->Load(element);
    const qint64 loaded = timer.elapsed();
    const int marked = mCircuit->MarkClosedCircuits();
    const qint64 elapsed = timer.elapsed();
    // With k = 6 there are 2 * 6 * 7 = 84 edges, less the two taken by components: 82 wires. All
    // 84 are marked, and their ends meet in 7 * 7 = 49 connectors.
    const int wires = 2 * k * (k + 1) - 2;
    EXPECT_EQ(WireCount(), wires);
    EXPECT_EQ(mCircuit->GetAllConnectors().size(), (k + 1) * (k + 1));
    EXPECT_EQ(marked, wires + 2);
    // The number of different loops in a mesh explodes with its size, so a marking that walked
    // through each of them would miss this limit.
    EXPECT_LT(elapsed - loaded, 100) << "marking took " << elapsed - loaded << " ms";
    EXPECT_LT(elapsed, MeshLoadBudgetMs)
        << "loading took " << loaded << " ms, marking " << elapsed - loaded << " ms";
    RecordProperty("MeshLoadMs", static_cast<int>(loaded));
    RecordProperty("MeshMarkMs", static_cast<int>(elapsed - loaded));
}
