/*
 * Answers questions about paths through the diagram: what lies on a closed circuit, which loop
 * runs through an item, what is in series with it and what a voltmeter measures.
 * MarkClosedCircuits and FindLoops build a PathGraph, let CircuitBlocks sort its edges into blocks
 * and mark the items of blocks that can hold a cycle. The other searches step from connector to
 * connector through GetItemsAt. GetSeriesChain reads the marks, so they must be current before it
 * or FindLoopThrough, which calls it, is used.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/CircuitBlocks.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

using namespace VNCircuitLibrary;

bool IsKind(const GraphicsComponent* item, int kind)
{
    return item && item->GetComponentType() == kind;
}

// The circuit as a graph: connectors are nodes, each conducting pair of an item's terminals an edge.
struct PathGraph
{
    // Numbers run from 0 in the order in which the connectors were first met.
    QHash<Connector*, int> mNodes;
    // mEdges and mEdgeItems run in step: edge e joins the two nodes in mEdges[e] and belongs to
    // mEdgeItems[e]. One item may own several edges, and several edges may join the same two
    // nodes.
    QVector<QPair<int, int>> mEdges;
    QVector<GraphicsComponent*> mEdgeItems;
    // Holds edge numbers, grouped by block number.
    QVector<QVector<int>> mBlockEdges;
};

// Finds the connector's node or makes one. A new node takes the size before the insertion, so with
// two connectors known the third gets 2 and the numbers stay without gaps; CircuitBlocks is told
// only their count.
int PathNode(PathGraph& graph, Connector* connector)
{
    const auto found = graph.mNodes.constFind(connector);
    if (found != graph.mNodes.constEnd())
        return found.value();
    const int node = graph.mNodes.size();
    graph.mNodes.insert(connector, node);
    return node;
}

// Takes a snapshot of what conducts at the time of the call, so a moved switch or a changed wire
// needs a new graph. Voltmeters become edges only if throughVoltmeters is set or they carry
// current themselves.
PathGraph BuildPathGraph(VNCircuitDiagram& diagram, bool throughVoltmeters)
{
    PathGraph graph;
    for (GraphicsComponent* item : diagram.GetAllItems()) {
        const bool enterable
            = item->CarriesCurrent() || (throughVoltmeters && IsKind(item, CircuitItemVoltmeterType));
        if (!enterable)
            continue;
        const QList<Connector*> terminals = diagram.GetTerminalConnectors(item);
        for (int i = 0; i < terminals.size(); ++i) {
            // Starting past i asks for each pair once: three terminals give 0-1, 0-2 and 1-2, and
            // only the pairs that conduct become edges.
            for (int j = i + 1; j < terminals.size(); ++j) {
                if (!item->ConnectsTerminals(terminals.at(i), terminals.at(j)))
                    continue;
                graph.mEdges.append({ PathNode(graph, terminals.at(i)), PathNode(graph, terminals.at(j)) });
                graph.mEdgeItems.append(item);
            }
        }
    }
    const CircuitBlocks blocks(graph.mNodes.size(), graph.mEdges);
    graph.mBlockEdges.resize(blocks.GetBlockCount());
    for (int e = 0; e < graph.mEdges.size(); ++e) {
        const int block = blocks.GetBlockOf(e);
        // An edge with a negative block number goes into no list, so the loop searches never see
        // it.
        if (block >= 0)
            graph.mBlockEdges[block].append(e);
    }
    return graph;
}

// The blocks of two or more edges that hold one of the item's edges.
QVector<int> CycleBlocksOf(const PathGraph& graph, GraphicsComponent* item)
{
    QVector<int> blocks;
    for (int block = 0; block < graph.mBlockEdges.size(); ++block) {
        const QVector<int>& edges = graph.mBlockEdges.at(block);
        // A block of one edge is a bridge: no second way joins its ends, so no loop runs through
        // it. A wire hanging off a ring is such a block, while two parallel wires make a block of
        // two.
        if (edges.size() < 2)
            continue;
        const bool holds
            = std::any_of(edges.begin(), edges.end(), [&](int e) { return graph.mEdgeItems.at(e) == item; });
        if (holds)
            blocks.append(block);
    }
    return blocks;
}

// One cycle through the item's first edge within its block: breadth first from one end to the other.
QList<GraphicsComponent*> OneLoopThrough(const PathGraph& graph, GraphicsComponent* item, int block)
{
    // The block must come from CycleBlocksOf for this same item; otherwise own stays -1 and the
    // lookups below have no valid edge.
    const QVector<int>& edges = graph.mBlockEdges.at(block);
    int own = -1;
    for (int e : edges) {
        if (graph.mEdgeItems.at(e) == item) {
            own = e;
            break;
        }
    }
    QHash<int, QVector<QPair<int, int>>> adjacent;
    for (int e : edges) {
        // Without the item's own edge the search has to come back by another way instead of
        // crossing straight between its ends.
        if (e == own)
            continue;
        adjacent[graph.mEdges.at(e).first].append({ graph.mEdges.at(e).second, e });
        adjacent[graph.mEdges.at(e).second].append({ graph.mEdges.at(e).first, e });
    }
    const int from = graph.mEdges.at(own).second;
    const int to = graph.mEdges.at(own).first;
    // Maps each node to the edge by which it was reached. The -1 at the start node is what ends
    // the walk back.
    QHash<int, int> cameBy { { from, -1 } };
    QVector<int> queue { from };
    for (int next = 0; next < queue.size() && !cameBy.contains(to); ++next) {
        const int node = queue.at(next);
        for (const QPair<int, int>& arc : adjacent.value(node)) {
            if (cameBy.contains(arc.first))
                continue;
            cameBy.insert(arc.first, arc.second);
            queue.append(arc.first);
        }
    }
    QList<GraphicsComponent*> loop;
    // Goes back from the item's first end and prepends, so the loop reads in the direction of the
    // search. With edges S 0-1, W 1-2 and R 2-0 and S as the item, the search visits 1, 2, 0, the
    // walk back takes R and then W, and the result is S, W, R.
    for (int node = to; cameBy.value(node, -1) >= 0;) {
        const int e = cameBy.value(node);
        loop.prepend(graph.mEdgeItems.at(e));
        node = graph.mEdges.at(e).first == node ? graph.mEdges.at(e).second : graph.mEdges.at(e).first;
    }
    loop.prepend(item);
    return loop;
}

} // namespace

// Marks every item that shares a cycle block with a source or capacitor and returns how many were
// marked. It serves all starts from at most two graphs, where FindLoops builds one at each call.
int VNCircuitDiagram::MarkClosedCircuits()
{
    for (GraphicsComponent* item : qAsConst(mItemOrder))
        item->SetInClosedCircuit(false);
    const QVector<GraphicsComponent*> starts = GetSourcesAndCapacitors();
    if (starts.isEmpty())
        return 0;
    // A voltmeter is entered only from a source, so sources and capacitors see different graphs;
    // without a voltmeter they are one.
    const bool meters = std::any_of(mItemOrder.begin(), mItemOrder.end(),
        [](const GraphicsComponent* item) { return IsKind(item, CircuitItemVoltmeterType); });
    const PathGraph withMeters = BuildPathGraph(*this, true);
    const PathGraph withoutMeters = meters ? BuildPathGraph(*this, false) : PathGraph();
    // Block numbers have a meaning only within their own graph, so each graph needs its own set of
    // finished blocks.
    QSet<int> doneWith;
    QSet<int> doneWithout;
    int marked = 0;
    for (GraphicsComponent* start : starts) {
        // Without a voltmeter withoutMeters stays empty, so capacitors must use withMeters as
        // well. With one, a loop closed only through the voltmeter counts for a source but not for
        // a capacitor.
        const bool source = IsKind(start, CircuitItemSourceType) || !meters;
        const PathGraph& graph = source ? withMeters : withoutMeters;
        QSet<int>& done = source ? doneWith : doneWithout;
        for (int block : CycleBlocksOf(graph, start)) {
            if (done.contains(block))
                continue;
            done.insert(block);
            for (int e : graph.mBlockEdges.at(block)) {
                GraphicsComponent* item = graph.mEdgeItems.at(e);
                // An item can turn up by several edges or in both graphs; the test makes it count
                // once.
                if (!item->IsInClosedCircuit()) {
                    item->SetInClosedCircuit(true);
                    ++marked;
                }
            }
        }
    }
    return marked;
}

// Adds to the marks already set, so a caller that wants a fresh state clears them first, as
// FindStartComponent does. All cycle blocks of the item are marked, but loop receives a single
// loop from the first of them and is left untouched when there is none.
bool VNCircuitDiagram::FindLoops(GraphicsComponent* item, QList<GraphicsComponent*>* loop)
{
    if (!item)
        return false;
    const PathGraph graph = BuildPathGraph(*this, IsKind(item, CircuitItemSourceType));
    const QVector<int> blocks = CycleBlocksOf(graph, item);
    for (int block : blocks) {
        for (int e : graph.mBlockEdges.at(block))
            graph.mEdgeItems.at(e)->SetInClosedCircuit(true);
    }
    if (loop && !blocks.isEmpty())
        *loop = OneLoopThrough(graph, item, blocks.first());
    return !blocks.isEmpty();
}

QVector<GraphicsComponent*> VNCircuitDiagram::GetSources() const
{
    QVector<GraphicsComponent*> sources;
    for (GraphicsComponent* item : mItemOrder) {
        if (IsKind(item, CircuitItemSourceType))
            sources.append(item);
    }
    return sources;
}

// Prepending lists the sources in reverse item order, ahead of the capacitors, which keep theirs:
// C1, S1, S2, C2 gives S2, S1, C1, C2. FindStartComponent takes the first that has a loop, so this
// order decides where a circuit gets its ground.
QVector<GraphicsComponent*> VNCircuitDiagram::GetSourcesAndCapacitors() const
{
    QVector<GraphicsComponent*> answer;
    for (GraphicsComponent* item : mItemOrder) {
        if (IsKind(item, CircuitItemSourceType))
            answer.prepend(item);
        else if (IsKind(item, CircuitItemCapacitorType))
            answer.append(item);
    }
    return answer;
}

// Collects the items of the same kind in line with this one. The walk leaves from the first
// connector, queues the second when it meets a junction and stops at the next junction. An item
// with a junction at both ends therefore gives an empty chain that does not even hold the item
// itself.
QVector<GraphicsComponent*> VNCircuitDiagram::GetSeriesChain(GraphicsComponent* item)
{
    QVector<GraphicsComponent*> chain;
    if (!item)
        return chain;
    const int kind = item->GetComponentType();
    const QList<Connector*> own = GetConnectorsOf(item);
    if (own.size() < 2)
        return chain;
    Connector* first = own.at(0);
    Connector* second = own.at(1);
    // These are the points where voltmeter leads join the circuit, gathered before the walk
    // because they change what counts as a junction.
    QSet<Connector*> meterNodes;
    for (GraphicsComponent* other : qAsConst(mItemOrder)) {
        if (!IsKind(other, CircuitItemVoltmeterType))
            continue;
        for (Connector* terminal : GetTerminalConnectors(other)) {
            if (Connector* net = GetTerminalNet(terminal))
                meterNodes.insert(net);
        }
    }
    QList<Connector*> queue { first };
    QSet<Connector*> visited;
    bool junctionSeen = false;
    bool done = false;
    while (!queue.isEmpty() && !done) {
        Connector* at = queue.takeFirst();
        if (visited.contains(at))
            continue;
        visited.insert(at);
        QList<GraphicsComponent*> active;
        for (GraphicsComponent* other : GetItemsAt(at)) {
            // Only marked items count, so a loose wire at a joint does not turn it into a
            // junction.
            if (other->IsInClosedCircuit())
                active.append(other);
        }
        // A voltmeter lead adds one item to its point. Two parts in series plus a lead make three,
        // which is still no junction, so four are needed there.
        const int junction = meterNodes.contains(at) ? 4 : 3;
        if (active.size() >= junction) {
            if (junctionSeen)
                break;
            junctionSeen = true;
            if (!visited.contains(second)) {
                queue.append(second);
                continue;
            }
        }
        for (GraphicsComponent* next : qAsConst(active)) {
            if (IsKind(next, CircuitItemVoltmeterType))
                break;
            if (next->GetComponentType() == kind && !chain.contains(next))
                chain.append(next);
            for (Connector* beyond : GetTerminalConnectors(next)) {
                if (beyond == first)
                    continue;
                if (junctionSeen && beyond == second && next == item && !visited.contains(beyond)
                    && !meterNodes.contains(beyond))
                    done = true;
                if (!visited.contains(beyond) && next != item && !done)
                    queue.append(beyond);
            }
        }
    }
    return chain;
}

// Searches for a way from one end of the item to the other that does not use the item. If the ends
// are A and B with C between them, path becomes A, C, B, A. For a source or capacitor,
// current-limiting items are barred, so true means a loop without one. On false, path is left as
// it was.
bool VNCircuitDiagram::FindLoopThrough(GraphicsComponent* item, QList<Connector*>& path)
{
    const QList<Connector*> own = GetConnectorsOf(item);
    if (!item || own.size() < 2)
        return false;
    Connector* first = own.at(0);
    Connector* second = own.at(1);
    const bool source = IsKind(item, CircuitItemSourceType);
    const bool limited = source || IsKind(item, CircuitItemCapacitorType);
    const QVector<GraphicsComponent*> chain = GetSeriesChain(item);
    const auto* editable = dynamic_cast<const EditableComponentGraphicsItem*>(item);
    const double voltage = editable ? editable->GetValue() : 0;
    // Breadth first over connectors, each marked when queued: the path back is kept by its steps.
    QHash<Connector*, Connector*> cameFrom { { first, nullptr } };
    QList<Connector*> queue { first };
    const auto pathTo = [&cameFrom](Connector* last) {
        QList<Connector*> steps;
        for (Connector* at = last; at; at = cameFrom.value(at))
            steps.prepend(at);
        return steps;
    };
    while (!queue.isEmpty()) {
        Connector* at = queue.takeFirst();
        for (GraphicsComponent* other : GetItemsAt(at)) {
            // Another source of exactly the same voltage outside the series chain is passed over,
            // since two equal sources side by side drive no current around the loop between them.
            // A 6 V source next to a 9 V one does not pass this test and may be part of the loop.
            if (source && IsKind(other, CircuitItemSourceType) && other != item && !chain.contains(other)) {
                const auto* parallel = dynamic_cast<const EditableComponentGraphicsItem*>(other);
                if (parallel && parallel->GetValue() == voltage)
                    continue;
            }
            if (limited && other->IsCurrentLimiting())
                continue;
            const bool isSwitch
                = IsKind(other, CircuitItemSwitchSPSTType) || IsKind(other, CircuitItemSwitchSPDTType);
            for (Connector* next : GetTerminalConnectors(other)) {
                if (next == first || other == item)
                    continue;
                // A switch lets the search through only between terminals that it joins at
                // present.
                if (isSwitch && !other->ConnectsTerminals(at, next))
                    continue;
                if (next == second && !cameFrom.contains(second)) {
                    // The second connector has no entry in cameFrom, so the way back is traced
                    // from the point before it and the two closing points are added by hand.
                    path = pathTo(at);
                    path << second << first;
                    return true;
                }
                if (!cameFrom.contains(next)) {
                    cameFrom.insert(next, at);
                    queue.append(next);
                }
            }
        }
    }
    return false;
}

// Follows a voltmeter lead to the point where it meets the rest of the circuit. A connector with
// three or more items is such a point already, and one that touches only voltmeters is answered
// unchanged.
Connector* VNCircuitDiagram::GetTerminalNet(Connector* connector)
{
    if (!connector)
        return nullptr;
    // Holding the starting point keeps the walk from turning back. It also makes FollowConductors
    // test its very first point, which it skips while the list is empty.
    QList<Connector*> visited { connector };
    const QList<GraphicsComponent*> items = GetItemsAt(connector);
    if (items.size() == 1 || items.size() == 2) {
        for (GraphicsComponent* item : items) {
            if (IsKind(item, CircuitItemVoltmeterType))
                continue;
            for (Connector* next : GetConnectorsOf(item)) {
                if (!visited.contains(next))
                    return FollowConductors(next, visited);
            }
        }
    }
    return connector;
}

// Steps along joined terminals until PairCount reaches 3 or no unvisited point is left. In a ring
// without junctions it is the visited list that ends the walk.
Connector* VNCircuitDiagram::FollowConductors(Connector* connector, QList<Connector*>& visited)
{
    // Iterative: a long chain of wires would otherwise be a deep recursion.
    Connector* at = connector;
    while (at) {
        if (PairCount(at) >= 3 && !visited.isEmpty())
            return at;
        visited.append(at);
        Connector* next = nullptr;
        for (GraphicsComponent* item : GetItemsAt(at)) {
            for (Connector* beyond : GetTerminalConnectors(item)) {
                if (!visited.contains(beyond) && item->ConnectsTerminals(at, beyond)) {
                    next = beyond;
                    break;
                }
            }
            if (next)
                break;
        }
        if (!next)
            return at;
        at = next;
    }
    // Reached only for a null connector; otherwise the loop leaves by one of its returns.
    return connector;
}

// Finds the parts between the two points that the voltmeter's leads reach. With R1 from A to B, R2
// from B to C and the leads at A and C, the path is A, B, C and the answer R1, R2. If both leads
// end at the same point no path is accepted and the list is empty.
QList<GraphicsComponent*> VNCircuitDiagram::GetMeasuredComponents(GraphicsComponent* voltmeter)
{
    QList<GraphicsComponent*> measured;
    QList<Connector*> nodes;
    for (Connector* terminal : GetTerminalConnectors(voltmeter)) {
        if (Connector* net = GetTerminalNet(terminal))
            nodes.append(net);
    }
    if (nodes.size() != 2)
        return measured;
    Connector* from = nodes.at(0);
    Connector* to = nodes.at(1);
    const auto isComponent = [](const GraphicsComponent* item) {
        return !IsKind(item, CircuitItemVoltmeterType) && !IsKind(item, CircuitItemAmmeterType)
            && !IsKind(item, CircuitItemLineType);
    };
    QHash<Connector*, Connector*> cameFrom { { from, nullptr } };
    QList<Connector*> queue { from };
    QList<Connector*> accepted;
    while (!queue.isEmpty() && accepted.isEmpty()) {
        Connector* at = queue.takeFirst();
        for (GraphicsComponent* item : GetItemsAt(at)) {
            if (item == voltmeter)
                continue;
            for (Connector* next : GetTerminalConnectors(item)) {
                if (next == from)
                    continue;
                if (next == to) {
                    QList<Connector*> path { to };
                    for (Connector* step = at; step; step = cameFrom.value(step))
                        path.prepend(step);
                    // A path whose points touch nothing but wires and meters is refused, and the
                    // search goes on for one that has a component.
                    const bool holdsComponent = std::any_of(path.begin(), path.end(), [&](Connector* c) {
                        const QList<GraphicsComponent*> there = GetItemsAt(c);
                        return std::any_of(there.begin(), there.end(), isComponent);
                    });
                    if (holdsComponent) {
                        accepted = path;
                        break;
                    }
                }
                if (!cameFrom.contains(next)) {
                    cameFrom.insert(next, at);
                    queue.append(next);
                }
            }
            if (!accepted.isEmpty())
                break;
        }
    }
    for (int i = 0; i + 1 < accepted.size(); ++i) {
        for (GraphicsComponent* item : GetItemsAt(accepted.at(i))) {
            // isComponent lets switches pass, so a path may be accepted because of one, but a
            // switch is not itself listed as measured.
            if (IsKind(item, CircuitItemSwitchSPSTType) || IsKind(item, CircuitItemSwitchSPDTType)
                || !isComponent(item) || measured.contains(item))
                continue;
            const QList<Connector*> terminals = GetTerminalConnectors(item);
            // An item must span the whole step: one that touches the path at a single point is
            // left out, while parallel parts across the same step are all taken.
            if (terminals.contains(accepted.at(i)) && terminals.contains(accepted.at(i + 1)))
                measured.append(item);
        }
    }
    return measured;
}
