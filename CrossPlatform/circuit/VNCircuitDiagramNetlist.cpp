/*
 * Turns the connected diagram into numbered nets and hands its items to the simulator as circuit
 * elements. NumberNodes puts net 0 on one terminal of each separate circuit's start and spreads
 * outward through NumberNet, which follows wires at once and leaves other items in
 * mNetlistComponents for their turn. FindLoopWires compares those numbers to pick the items that
 * AddNetlistElement enters as small resistors, so it belongs between numbering and CreateNetlist.
 * The walks share mProcessedItems, which NumberNodes and CreateNetlist each clear, and rely on the
 * closed-circuit marks that FindStartComponent sets.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/GraphicsComponent.h"
#include "CrossPlatform/circuit/LinePathItem.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using namespace VNCircuitLibrary;

// The net counter of every numbering; restarted by each.
int sNetCounter = 0;

// High enough that a voltmeter hardly loads the circuit, yet still an element between its two
// nets. At 10 V it draws 10 / 1e11 = 1e-10 A.
constexpr double VoltmeterOhms = 1e11;

bool IsKindOf(const GraphicsComponent* item, int kind)
{
    return item && item->GetComponentType() == kind;
}

bool IsSwitch(const GraphicsComponent* item)
{
    return IsKindOf(item, CircuitItemSwitchSPSTType) || IsKindOf(item, CircuitItemSwitchSPDTType);
}

// A connector holds -1 until NumberNet gives it a net, and NumberNet writes one only where two or
// more items meet. This is how AddNetlistElement leaves out a resistor or lamp with a loose end.
bool Numbered(const Connector* connector)
{
    return connector && connector->GetNetNumber() != -1;
}

} // namespace

// Ranks the item's connectors by the terminal point each lies nearest to. Callers read positions 0
// and 1 as the item's two ends, so another order would swap the nets they pass on. While
// mKeepsConnectorOrder is set the answer is kept per item and reused, so items and connectors must
// stay put until that cache is emptied.
QList<Connector*> VNCircuitDiagram::GetOrderedConnectorsOf(GraphicsComponent* item)
{
    if (mKeepsConnectorOrder) {
        const auto kept = mOrderedConnectors.constFind(item);
        if (kept != mOrderedConnectors.constEnd())
            return kept.value();
    }
    // The map's key order is that of addresses; the netlist follows the terminal points instead,
    // so that it is the same in every run and a current's sign follows the item's orientation.
    QList<Connector*> connectors = GetConnectorsOf(item);
    if (!item || connectors.size() < 2)
        return connectors;
    // The points are mapped into the diagram's coordinates, the frame of the connector centres, so
    // that distances also hold for a moved or rotated item.
    QVector<QPointF> terminals;
    for (const QPointF& terminal : item->GetTerminalPoints())
        terminals.append(item->mapToItem(this, terminal));
    // Each connector's nearest terminal point, taken once.
    QVector<QPair<int, Connector*>> ranked;
    ranked.reserve(connectors.size());
    for (Connector* connector : qAsConst(connectors)) {
        // The diagram's own connectors need no mapping.
        const QPointF centre
            = connector->parentItem() == this ? connector->GetCenter() : CentreInDiagram(connector);
        // The value terminals.size() means that nothing is chosen yet. With terminals at (0, 0)
        // and (60, 0), a centre at (58, 1) is 59 from the first and 3 from the second, so it gets
        // rank 1. On a tie the earlier terminal stays; without terminal points every connector
        // gets rank 0.
        int best = terminals.size();
        double nearest = 0;
        for (int i = 0; i < terminals.size(); ++i) {
            const double distance = (terminals.at(i) - centre).manhattanLength();
            if (best == terminals.size() || distance < nearest) {
                best = i;
                nearest = distance;
            }
        }
        ranked.append({ best, connector });
    }
    // The sort has to be stable: connectors with the same rank keep the order in which
    // GetConnectorsOf gave them.
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const QPair<int, Connector*>& a, const QPair<int, Connector*>& b) { return a.first < b.first; });
    for (int i = 0; i < ranked.size(); ++i)
        connectors[i] = ranked.at(i).second;
    if (mKeepsConnectorOrder)
        mOrderedConnectors.insert(item, connectors);
    return connectors;
}

QList<Connector*> VNCircuitDiagram::GetOrderedTerminalConnectors(GraphicsComponent* item)
{
    // A changeover switch answers its common connector first already.
    if (IsKindOf(item, CircuitItemSwitchSPDTType))
        return GetTerminalConnectors(item);
    return GetOrderedConnectorsOf(item);
}

// Rebuilds the closed-circuit marks and answers the first candidate found on a loop, or null if
// there is none. Sources come before capacitors in the candidates, so a capacitor becomes the
// start only when no source has a loop.
GraphicsComponent* VNCircuitDiagram::FindStartComponent()
{
    const QVector<GraphicsComponent*> candidates = GetSourcesAndCapacitors();
    // FindLoops only adds marks, and a stale one would make the loop below skip its candidate.
    for (GraphicsComponent* item : qAsConst(mItemOrder))
        item->SetInClosedCircuit(false);
    GraphicsComponent* start = nullptr;
    for (GraphicsComponent* candidate : candidates) {
        if (candidate->IsInClosedCircuit())
            continue;
        // Every candidate is searched, so that every loop marks its items.
        if (FindLoops(candidate) && !start)
            start = candidate;
    }
    return start;
}

// Reads the closed-circuit marks as they stand, so they must be current. Two starts of the same
// circuit may both be listed, and a null start gives an empty list.
QVector<GraphicsComponent*> VNCircuitDiagram::GetCircuitStarts(GraphicsComponent* start) const
{
    // The start first, then a source or capacitor of every other closed circuit; a circuit that the
    // walk from an earlier start reached is skipped by the walks themselves.
    QVector<GraphicsComponent*> starts;
    if (!start)
        return starts;
    starts.append(start);
    for (GraphicsComponent* candidate : GetSourcesAndCapacitors()) {
        if (candidate != start && candidate->IsInClosedCircuit())
            starts.append(candidate);
    }
    return starts;
}

// Works through each circuit with mNetlistComponents as a stack. In a plain ring of source S,
// wire, resistor R and wire, S's second terminal and the near end of R get net 0; R is then
// popped, the counter goes to 1 and R's far end becomes net 1. Connectors are not reset here, so
// they must hold -1 on entry.
void VNCircuitDiagram::NumberNodes(GraphicsComponent* start)
{
    mNetlistComponents.clear();
    mProcessedItems.clear();
    sNetCounter = 0;
    QList<Connector*> visited;
    // Each separate circuit has its own ground; they share net 0 at no other place, so none drives
    // a current through another.
    for (GraphicsComponent* first : GetCircuitStarts(start)) {
        const QList<Connector*> terminals = GetOrderedTerminalConnectors(first);
        // A second terminal that already has a number belongs to a circuit numbered from an
        // earlier start; setting it to 0 would tear it from its net.
        if (mProcessedItems.contains(first) || terminals.size() < 2 || terminals.at(1)->GetNetNumber() != -1)
            continue;
        mNetlistComponents.append(first);
        terminals.at(1)->SetNetNumber(0);
        NumberNet(terminals.at(1), visited, nullptr, 0);
        while (!mNetlistComponents.isEmpty()) {
            GraphicsComponent* top = mNetlistComponents.takeLast();
            if (mProcessedItems.contains(top))
                continue;
            mProcessedItems.append(top);
            // The counter moves on for each component popped, even when both its ends have numbers
            // already, so net numbers may have gaps.
            const int count = ++sNetCounter;
            for (Connector* connector : GetOrderedConnectorsOf(top)) {
                if (connector->GetNetNumber() == -1)
                    NumberNet(connector, visited, nullptr, count);
            }
        }
    }
}

// Numbers one point and carries the count on across wires and changeover switches; other items are
// pushed for NumberNodes to take later. As count is passed by value, a net opened here holds for
// the points beyond it but not for the caller's remaining branches.
void VNCircuitDiagram::NumberNet(Connector* connector, QList<Connector*>& visited, Connector* from, int count)
{
    if (!connector)
        return;
    visited.append(connector);
    const QList<GraphicsComponent*> items = GetItemsAt(connector);
    for (GraphicsComponent* item : items) {
        const bool changeover = IsKindOf(item, CircuitItemSwitchSPDTType);
        // Once an item has set the number this test fails for the others at the point, except for
        // a changeover switch, which may number it again.
        if (connector->GetNetNumber() == -1 || changeover) {
            // A junction, a source's terminal or a changeover switch's starts a net of its own.
            const bool keep = items.size() <= 2
                && ((!changeover && !IsKindOf(item, CircuitItemSourceType))
                    || connector->GetNetNumber() == 0);
            // Where three items meet, a wire that brings in net 4 while the counter is at 4 finds
            // net 5 here. Its ends then lie on two nets, which lets AddNetlistElement enter the
            // wire as an element of its own.
            if (!keep)
                count = ++sNetCounter;
            if (items.size() >= 2)
                connector->SetNetNumber(count);
        }
        if ((IsKindOf(item, CircuitItemLineType) || changeover) && !mProcessedItems.contains(item)) {
            // Marked before the recursion, so that a ring of wires leading back here does not
            // enter the same item again.
            mProcessedItems.append(item);
            for (Connector* next : GetOrderedTerminalConnectors(item)) {
                if (next != connector && next != from && next->GetNetNumber() == -1
                    && !visited.contains(next))
                    NumberNet(next, visited, connector, count);
            }
        } else if (!mProcessedItems.contains(item) && !mNetlistComponents.contains(item) && !changeover) {
            mNetlistComponents.append(item);
        }
    }
}

// Looks for the way with the fewest points from one end of the wire to the other, over wires and
// switches but not the wire itself, and then turns its points back into items. The wire comes
// first in the result; an empty result means that it closes no such loop.
QVector<GraphicsComponent*> VNCircuitDiagram::FindWireLoop(GraphicsComponent* wire)
{
    QVector<GraphicsComponent*> result;
    const QList<Connector*> ends = GetOrderedTerminalConnectors(wire);
    if (ends.size() < 2)
        return result;
    Connector* a = ends.at(0);
    Connector* b = ends.at(1);
    const auto conducts
        = [](const GraphicsComponent* item) { return IsKindOf(item, CircuitItemLineType) || IsSwitch(item); };
    // Breadth first; connectors are marked when queued, so a mesh does not multiply the paths.
    QVector<QVector<Connector*>> queue { { a } };
    QSet<Connector*> visited { a };
    QVector<Connector*> found;
    for (int next = 0; next < queue.size() && found.isEmpty(); ++next) {
        // A copy rather than a reference, because the append further down may move the queue's
        // storage.
        const QVector<Connector*> path = queue.at(next);
        Connector* at = path.last();
        for (GraphicsComponent* item : GetItemsAt(at)) {
            if (!conducts(item) || item == wire)
                continue;
            for (Connector* beyond : GetTerminalConnectors(item)) {
                if (beyond == a)
                    continue;
                if (beyond == b) {
                    found = path;
                    found.append(b);
                    break;
                }
                if (!visited.contains(beyond)) {
                    visited.insert(beyond);
                    queue.append(path + QVector<Connector*> { beyond });
                }
            }
            if (!found.isEmpty())
                break;
        }
    }
    if (found.isEmpty())
        return result;
    result.append(wire);
    // Each step is looked up between two neighbouring points. Parallel wires across one step are
    // all listed, each once.
    for (int i = 0; i + 1 < found.size(); ++i) {
        for (GraphicsComponent* item : GetItemsAt(found.at(i))) {
            if (!conducts(item) || result.contains(item))
                continue;
            const QList<Connector*> terminals = GetTerminalConnectors(item);
            if (terminals.contains(found.at(i)) && terminals.contains(found.at(i + 1)))
                result.append(item);
        }
    }
    return result;
}

// Zero-volt sources joined in a ring leave the current around it undetermined, so the items picked
// here get a small resistance instead. The choice compares net numbers and therefore needs
// finished numbering.
void VNCircuitDiagram::FindLoopWires()
{
    mLoopWires.clear();
    for (LinePathItem* wire : GetAllWires()) {
        const QList<Connector*> ends = GetConnectorsOf(wire);
        // With the same net at both ends the wire adds no element, so it cannot close a ring of
        // zero-volt sources.
        if (ends.size() == 2 && ends.at(0)->GetNetNumber() == ends.at(1)->GetNetNumber())
            continue;
        for (GraphicsComponent* item : FindWireLoop(wire)) {
            const QList<Connector*> connectors = GetConnectorsOf(item);
            if (!mLoopWires.contains(item) && connectors.size() == 2
                && connectors.at(0)->GetNetNumber() != connectors.at(1)->GetNetNumber()) {
                // The wire heads its own loop's list, so it is taken itself unless an earlier loop
                // took it; then the next item with two different nets is.
                mLoopWires.append(item);
                break;
            }
        }
    }
}

// Stores each connector's UID under its net number, so both connectors must have their final
// numbers by now.
void VNCircuitDiagram::RegisterNetPair(Connector* a, Connector* b)
{
    for (Connector* connector : { a, b }) {
        if (!connector)
            continue;
        NetVoltageRecord record;
        record.mConnectorUid = connector->GetUID();
        record.mNet = connector->GetNetNumber();
        mNetVoltageSeries.insert(record.mNet, record);
    }
}

// Does nothing without a start or a simulator. A given startItem skips FindStartComponent, so in
// that case the closed-circuit marks must already be set: the walk enters marked items only.
void VNCircuitDiagram::CreateNetlist(GraphicsComponent* startItem)
{
    mProcessedItems.clear();
    GraphicsComponent* start = startItem ? startItem : FindStartComponent();
    if (!start || !mSimulator)
        return;
    // Every closed circuit of the diagram, not only the one that holds the start.
    for (GraphicsComponent* first : GetCircuitStarts(start)) {
        if (!mProcessedItems.contains(first))
            CreateNetlistHelper(first);
    }
}

// Goes depth first from neighbour to neighbour. The item that CreateNetlist passes in is not added
// by its own call; it is added when the walk comes back to it from a neighbour.
void VNCircuitDiagram::CreateNetlistHelper(GraphicsComponent* item)
{
    for (Connector* terminal : GetOrderedTerminalConnectors(item)) {
        for (GraphicsComponent* next : GetItemsAt(terminal)) {
            if (next == item || mProcessedItems.contains(next) || !next->IsInClosedCircuit())
                continue;
            AddNetlistElement(next);
            // This has to come before the recursion, or two neighbours would enter each other
            // without end.
            mProcessedItems.append(next);
            CreateNetlistHelper(next);
        }
    }
}

// Adds at most one element for the item. a and b follow the order of the terminal points, while
// parts with a polarity use their own first and second connector instead.
void VNCircuitDiagram::AddNetlistElement(GraphicsComponent* item)
{
    const QList<Connector*> connectors = GetOrderedConnectorsOf(item);
    const bool pair = connectors.size() >= 2;
    Connector* a = pair ? connectors.at(0) : nullptr;
    Connector* b = pair ? connectors.at(1) : nullptr;
    // False for a part whose ends both lie on, say, net 3: no voltage can stand across it, so it
    // may be left out.
    const bool apart = pair && Numbered(a) && Numbered(b) && a->GetNetNumber() != b->GetNetNumber();
    const int kind = item->GetComponentType();
    switch (kind) {
    case CircuitItemResistorType:
    case CircuitItemLampType:
    case CircuitItemMotorType:
        if (apart) {
            mSimulator->AddResistor(a->GetNetNumber(), b->GetNetNumber(), item->GetValue(), item);
            RegisterNetPair(a, b);
        }
        break;
    case CircuitItemLEDType: {
        // The direction matters for an LED, so the anode's net is passed first; a and b serve only
        // to check and register the pair.
        Connector* anode = item->GetFirstConnector();
        Connector* cathode = item->GetSecondConnector();
        if (pair && Numbered(anode) && Numbered(cathode)
            && anode->GetNetNumber() != cathode->GetNetNumber()) {
            mSimulator->AddLED(anode->GetNetNumber(), cathode->GetNetNumber(), item->GetValue(), item);
            RegisterNetPair(a, b);
        }
        break;
    }
    case CircuitItemCapacitorType: {
        Connector* first = item->GetFirstConnector();
        Connector* second = item->GetSecondConnector();
        if (pair && Numbered(first) && Numbered(second)) {
            // The initial voltage is passed with the higher terminal in front. If the first is on
            // net 2, the second on net 5 and the second is higher, the nets go in as 5, 2.
            const bool firstHigher = item->IsFirstTerminalHigher();
            Connector* high = firstHigher ? first : second;
            Connector* low = firstHigher ? second : first;
            mSimulator->AddCapacitor(
                high->GetNetNumber(), low->GetNetNumber(), item->GetValue(), item->GetInitialVoltage(), item);
            RegisterNetPair(first, second);
        }
        break;
    }
    case CircuitItemSourceType: {
        Connector* first = item->GetFirstConnector();
        Connector* second = item->GetSecondConnector();
        if (!Numbered(first) || !Numbered(second))
            break;
        if (first->GetNetNumber() != second->GetNetNumber()) {
            item->SetShortCircuitMark(false);
            mSimulator->AddSource(first->GetNetNumber(), second->GetNetNumber(), item->GetValue(), item);
            RegisterNetPair(first, second);
        } else {
            first->SetNetNumber(1);
            mSimulator->AddSource(1, second->GetNetNumber(), item->GetValue(), item);
        }
        break;
    }
    case CircuitItemSwitchSPSTType:
        // A switch that carries no current adds no element, so nothing joins its two sides.
        if (item->CarriesCurrent() && pair && Numbered(a) && a->GetNetNumber() != b->GetNetNumber())
            mSimulator->AddZeroVoltSource(a->GetNetNumber(), b->GetNetNumber(), item);
        break;
    case CircuitItemSwitchSPDTType: {
        if (item->GetTerminalPoints().size() != 3)
            break;
        // The first of the three terminal points is taken as the common one. Only the contact that
        // GetOtherConnector pairs with it gets an element.
        Connector* common = FindConnectorAt(item->mapToItem(this, item->GetTerminalPoints().first()));
        if (!common) {
            qDebug() << "source connector not found";
            break;
        }
        Connector* selected = item->GetOtherConnector(common);
        if (!selected) {
            qDebug() << "VNCircuitDiagram::CreateNetlistHelper"
                     << " Creating netlist for CircuitItemSwitchSPDTType: opposite connector is NULL";
            break;
        }
        if (Numbered(common) && Numbered(selected) && common->GetNetNumber() != selected->GetNetNumber()) {
            mSimulator->AddZeroVoltSource(common->GetNetNumber(), selected->GetNetNumber(), item);
            RegisterNetPair(common, selected);
        }
        break;
    }
    case CircuitItemVoltmeterType:
        if (apart)
            mSimulator->AddVoltmeter(a->GetNetNumber(), b->GetNetNumber(), VoltmeterOhms, item);
        break;
    default:
        if (apart) {
            // Wires, ammeters and other kinds without a case of their own end here. A zero-volt
            // source holds both nets at one potential and still has a current that can be solved
            // for; items from a wire loop take the resistor so that this current is determined.
            if (mLoopWires.contains(item))
                mSimulator->AddMilliohmResistor(a->GetNetNumber(), b->GetNetNumber(), item);
            else
                mSimulator->AddZeroVoltSource(a->GetNetNumber(), b->GetNetNumber(), item);
        }
        break;
    }
}
