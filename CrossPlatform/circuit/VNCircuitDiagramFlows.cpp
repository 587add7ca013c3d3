/*
 * Turns the currents of a simulation into animated flows, which are drawn paths with a speed and a
 * map of directions. BuildFlows handles shorted sources first, then the items that carry current,
 * then the voltmeters left over; BuildFlowFor, BuildFlowPath and TracePath build a single flow
 * between junctions. They share scratch lists: mTracedItems lasts for a whole build and keeps an
 * item from being traced twice, while mVisitedConnectors, mTracedConnectors and mFlowComponents
 * belong to the flow in hand. The currents and the transient series have to be in place before
 * BuildFlows runs.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/AnimatedCircuitFlow.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/CircuitSimulator.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"

#include <QDebug>

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace VNCircuitLibrary;

namespace {

// Distance from a capacitor's terminal to the end of the drawn line, measured from both sides.
constexpr double FlowGap = 50;
// Speed value handed to the flow of a shorted source in place of its computed current.
constexpr double ShortCircuitFlowCurrent = 1e9;
// Amperes; below it a dot would move less than a unit in a quarter of an hour.
constexpr double NegligibleMeterCurrent = 1e-6;

bool IsFlowKind(const GraphicsComponent* item, int kind)
{
    return item && item->GetComponentType() == kind;
}

bool IsFlowMeter(const GraphicsComponent* item)
{
    return IsFlowKind(item, CircuitItemAmmeterType) || IsFlowKind(item, CircuitItemVoltmeterType);
}

// Nearest integers, halves away from zero, as the direction codes compare coordinates.
long long NearestWhole(double value)
{
    return static_cast<long long>(std::round(value));
}

} // namespace

// Shifts the centre up and left by half a connector. Path points have to come from here, or the
// corners and straight runs that compare their coordinates would no longer line up.
QPointF VNCircuitDiagram::FlowPoint(const Connector* connector)
{
    return connector->GetCenter() - QPointF(Connector::Size / 2, Connector::Size / 2);
}

void VNCircuitDiagram::DeleteFlows()
{
    // The member list is emptied before the flows are destroyed, so code that reads mFlows
    // meanwhile finds no dying pointers.
    const QList<AnimatedCircuitFlow*> flows = mFlows;
    mFlows.clear();
    qDeleteAll(flows);
}

double VNCircuitDiagram::ShortCircuitCurrent(GraphicsComponent* source) const
{
    // A transient run leaves the operating current at 0 and delivers the source's current as a series.
    double largest = std::abs(mComponentCurrents.value(source, 0));
    const auto series = mCapacitorTransientAnimationMap.constFind(source);
    if (mSimulator && mSimulator->HasTransientResults() && series != mCapacitorTransientAnimationMap.cend()) {
        // A sample that is no number loses the comparison inside std::max and leaves the largest
        // value as it was.
        for (double value : series.value().second)
            largest = std::max(largest, std::abs(value));
    }
    return largest;
}

// Collects what hangs together with the item through shared connectors, breadth first. Whether an
// item conducts is not asked. The result set also serves as the list of visited items, which ends
// the search in a ring.
QSet<GraphicsComponent*> VNCircuitDiagram::GetJoinedItems(GraphicsComponent* item)
{
    QSet<GraphicsComponent*> joined { item };
    QList<GraphicsComponent*> queue { item };
    while (!queue.isEmpty()) {
        GraphicsComponent* at = queue.takeFirst();
        for (Connector* connector : GetConnectorsOf(at)) {
            for (GraphicsComponent* other : GetItemsAt(connector)) {
                if (!joined.contains(other)) {
                    joined.insert(other);
                    queue.append(other);
                }
            }
        }
    }
    return joined;
}

void VNCircuitDiagram::BuildFlows()
{
    DeleteFlows();
    // A shorted source owns the one flow of its circuit; the diagram's other circuits keep theirs.
    QSet<GraphicsComponent*> shorted;
    for (GraphicsComponent* candidate : GetSourcesAndCapacitors()) {
        QList<Connector*> path;
        // A second source in a circuit already marked as shorted adds no flow of its own.
        if (shorted.contains(candidate) || !FindLoopThrough(candidate, path))
            continue;
        if (auto* capacitor = dynamic_cast<CapacitorGraphicsItem*>(candidate)) {
            // A capacitor closed on itself is discharged at once and its circuit stays open to
            // ordinary flows.
            capacitor->SetVoltage(0);
            continue;
        }
        // Comes before the current test, so a shorted circuit gets no ordinary flows even when its
        // source delivers next to nothing.
        shorted.unite(GetJoinedItems(candidate));
        // Written as a negation so that a current that is no number is refused as well.
        if (!(ShortCircuitCurrent(candidate) >= 1e-10))
            continue;
        QPainterPath loop;
        if (!path.isEmpty())
            loop.moveTo(FlowPoint(path.first()));
        for (int j = 0; j + 1 < path.size(); ++j) {
            if (GetItemsAt(path.at(j)).size() <= 1)
                continue;
            GraphicsComponent* between = ComponentBetween(path.at(j), path.at(j + 1));
            // A changeover switch joins terminals that are offset from each other; the extra
            // corner keeps the line from running diagonally.
            if (IsFlowKind(between, CircuitItemSwitchSPDTType))
                loop.lineTo(GetSwitchCorner(between, path.at(j), path.at(j + 1)));
            loop.lineTo(FlowPoint(path.at(j + 1)));
        }
        mFlows.append(
            new AnimatedCircuitFlow(candidate, loop, ShortCircuitFlowCurrent, BuildDirectionMap(loop), this));
        candidate->SetShortCircuitMark(true);
        qWarning().noquote()
            << "VNCircuitDiagram: a battery is shorted; its circuit carries no other current";
    }

    // Meters and LEDs first: they own the flows of their chains and so carry their own current.
    QList<GraphicsComponent*> order = mComponentCurrents.keys();
    QList<GraphicsComponent*> firsts;
    QList<GraphicsComponent*> rest;
    for (GraphicsComponent* item : qAsConst(order)) {
        if (IsFlowMeter(item) || IsFlowKind(item, CircuitItemLEDType))
            firsts.prepend(item);
        else
            rest.append(item);
    }
    order = firsts + rest;
    const bool transient = mSimulator && mSimulator->HasTransientResults();
    // Cleared once for the whole pass. From here on an item belongs to the first flow that reaches
    // it, which is why the order above decides who owns a chain.
    mTracedItems.clear();
    for (GraphicsComponent* item : qAsConst(order)) {
        if (mTracedItems.contains(item) || shorted.contains(item))
            continue;
        // BuildFlowFor can return early and leave its components behind; they must not end up in
        // the next flow.
        mFlowComponents.clear();
        const auto series = mCapacitorTransientAnimationMap.constFind(item);
        if (transient && series != mCapacitorTransientAnimationMap.cend()) {
            const QVector<double>& values = series.value().second;
            // The first sample decides whether there is a flow, the last one gives its sign and
            // starting speed. A series that begins below 1e-9 gets none.
            if (item->IsInClosedCircuit() && !values.isEmpty() && std::abs(values.first()) >= 1e-9)
                BuildFlowFor(item, values.last());
        } else if (item->IsInClosedCircuit() && std::abs(mComponentCurrents.value(item)) >= DBL_EPSILON) {
            BuildFlowFor(item, mComponentCurrents.value(item));
        }
    }
    for (GraphicsComponent* voltmeter : GetAllItems()) {
        if (!IsFlowKind(voltmeter, CircuitItemVoltmeterType) || mTracedItems.contains(voltmeter)
            || shorted.contains(voltmeter))
            continue;
        const QList<GraphicsComponent*> measured = GetMeasuredComponents(voltmeter);
        const bool allTraced
            = std::all_of(measured.cbegin(), measured.cend(), [this](GraphicsComponent* item) {
                  return item->IsInClosedCircuit() && mTracedItems.contains(item);
              });
        // A leftover voltmeter gets a flow of current 0 when it measures nothing or when
        // everything it measures is in a closed circuit and already traced.
        if (measured.isEmpty() || allTraced)
            BuildFlowFor(voltmeter, 0);
    }
}

// Creates the flow of one two-terminal item. The sign of the current is used up in orienting the
// path, so the flow itself receives the magnitude.
void VNCircuitDiagram::BuildFlowFor(GraphicsComponent* item, double current)
{
    QList<Connector*> terminals = GetTerminalConnectors(item);
    if (terminals.size() != 2)
        return;
    const QPair<int, int> nets = mSimulator ? mSimulator->GetComponentNodes(item) : QPair<int, int>(0, 0);
    // Puts the terminal on the simulator's first node in front. BuildFlowPath reads a positive
    // current as running from the first end to the second, so a wrong order would turn the dots
    // round.
    if (terminals.at(0)->GetNetNumber() != nets.first)
        terminals.swapItemsAt(0, 1);
    mVisitedConnectors.clear();
    bool empty = false;
    QPainterPath path = BuildFlowPath({ terminals.at(0), terminals.at(1) }, current, empty);
    if (empty)
        return;
    // A voltmeter's chain carries next to nothing: dots standing in it would look like the current of
    // the circuit. Its flow keeps the chain for the readings and shows no dots.
    if (IsFlowKind(item, CircuitItemVoltmeterType) && !(std::abs(current) >= NegligibleMeterCurrent))
        path = QPainterPath();
    auto* flow = new AnimatedCircuitFlow(item, path, std::abs(current), BuildDirectionMap(path), this);
    flow->AddComponents(mFlowComponents);
    mFlows.append(flow);
    mFlowComponents.clear();
}

// Finds the junction where the item's chain begins, traces the chain from there and turns the path
// to suit the current. The flag empty reports that nothing new could be drawn.
QPainterPath VNCircuitDiagram::BuildFlowPath(
    const QPair<Connector*, Connector*>& ends, double current, bool& empty)
{
    Connector* a = ends.first;
    Connector* b = ends.second;
    Connector* start = nullptr;
    QList<Connector*> chain;
    // More than two items at a connector make a junction. If neither end is one, FollowChain walks
    // away from b, through a, until it meets a junction or can go no further.
    if (GetItemsAt(a).size() > 2) {
        start = a;
        chain = { b };
    } else if (GetItemsAt(b).size() > 2) {
        start = b;
        chain = { a };
    } else {
        chain = { b };
        start = FollowChain(a, chain);
    }
    if (!start || chain.isEmpty())
        return QPainterPath();
    // The last connector of the chain is the neighbour of the start on the way back to the item;
    // it singles out which item at the junction to trace.
    Connector* towards = chain.last();
    for (GraphicsComponent* first : GetItemsAt(start)) {
        if (!GetConnectorsOf(first).contains(towards))
            continue;
        mTracedConnectors = { start };
        QPainterPath path;
        path.moveTo(FlowPoint(start));
        TracePath(path, start, first);
        // A single element means that no line was added. For a meter that is normal, since its own
        // stretch draws none, so it still gets its flow.
        if (path.elementCount() <= 1 && !IsFlowMeter(first)) {
            empty = true;
            return path;
        }
        if (mTracedConnectors.size() > 1 && mDisplay) {
            // If b directly follows a in tracing order, the path runs with the current's reference
            // direction; otherwise the sign flips. A current of 0.2 on a path traced from b to a
            // counts as -0.2, which style 1 reverses and style 0 leaves alone.
            const int at = mTracedConnectors.indexOf(a);
            const bool along
                = at >= 0 && at + 1 < mTracedConnectors.size() && mTracedConnectors.at(at + 1) == b;
            const double signedCurrent = along ? current : -current;
            const int style = GetAnimationStyle();
            if ((signedCurrent > DBL_EPSILON && style == 0) || (signedCurrent < -DBL_EPSILON && style == 1))
                path = path.toReversed();
        }
        return path;
    }
    return QPainterPath();
}

// Walks connector by connector through conducting items and records the way in chain. It returns
// the first junction, or the last connector reached at a dead end or when a ring closes.
Connector* VNCircuitDiagram::FollowChain(Connector* connector, QList<Connector*>& chain)
{
    if (GetItemsAt(connector).size() >= 3 && !chain.isEmpty())
        return connector;
    chain.append(connector);
    for (GraphicsComponent* item : GetItemsAt(connector)) {
        for (Connector* next : GetTerminalConnectors(item)) {
            // The test against chain prevents turning back, and ends the recursion in a ring
            // without junctions.
            if (next != connector && item->ConnectsTerminals(connector, next) && !chain.contains(next))
                return FollowChain(next, chain);
        }
    }
    return connector;
}

// Draws from the connector through one item after another until a junction. The argument only
// restricts the first step, where several items meet; further on at most two items share a
// connector, and one of those is already traced.
void VNCircuitDiagram::TracePath(QPainterPath& path, Connector* connector, GraphicsComponent* only)
{
    for (GraphicsComponent* item : GetItemsAt(connector)) {
        const QList<Connector*> terminals = GetTerminalConnectors(item);
        if (!terminals.contains(connector) || mTracedItems.contains(item) || (only && item != only))
            continue;
        Connector* other = nullptr;
        for (Connector* terminal : terminals) {
            if (terminal != connector) {
                other = terminal;
                break;
            }
        }
        if (other) {
            // Kept in tracing order, because BuildFlowPath compares neighbours in this list to
            // find the direction.
            mTracedConnectors.append(other);
            const QPointF p = FlowPoint(other);
            const QPointF q = FlowPoint(connector);
            if (IsFlowKind(item, CircuitItemSwitchSPDTType)) {
                path.lineTo(GetSwitchCorner(item, connector, other));
                path.lineTo(p);
            } else if (IsFlowKind(item, CircuitItemCapacitorType)) {
                // The line stops short of the plates and resumes after them: no dot crosses them.
                if (p.y() == q.y()) {
                    // From x 0 to 200 the line ends at 50 and resumes at 150; from 200 to 0 the
                    // gap turns negative and gives 150 and 50.
                    const double gap = q.x() <= p.x() ? FlowGap : -FlowGap;
                    path.lineTo(q.x() + gap, q.y());
                    path.moveTo(p.x() - gap, p.y());
                } else {
                    const double gap = p.y() < q.y() ? FlowGap : -FlowGap;
                    path.lineTo(q.x(), q.y() - gap);
                    path.moveTo(p.x(), p.y() + gap);
                }
                path.lineTo(p);
            } else if (IsFlowMeter(item)) {
                // With aligned terminals both lines have no length, so the path jumps over the
                // meter's body and no dot crosses its display.
                path.lineTo(q);
                path.moveTo(p.y() == q.y() ? QPointF(p.x(), q.y()) : QPointF(q.x(), p.y()));
                path.lineTo(p);
            } else {
                path.lineTo(p);
            }
        }
        // Has to be noted before the recursion below, or the next connector would lead straight
        // back into this item.
        mTracedItems.append(item);
        mFlowComponents.append(item);
        for (Connector* next : GetConnectorsOf(item)) {
            if (next == connector || mVisitedConnectors.contains(next)
                || !item->ConnectsTerminals(next, connector))
                continue;
            mVisitedConnectors.append(next);
            // A junction ends the line: the branches behind it carry currents of their own and get
            // their own flows.
            if (GetItemsAt(next).size() <= 2)
                TracePath(path, next, nullptr);
        }
    }
}

// Maps the fraction of the path's length at which the direction changes to a direction code. For
// (0,0), (100,0), (100,100) with style 1 it holds 0 with code 4 and 0.5 with code 6.
QMap<double, int> VNCircuitDiagram::BuildDirectionMap(const QPainterPath& path)
{
    QMap<double, int> directions;
    if (path.isEmpty())
        return directions;
    const int style = GetAnimationStyle();
    double sum = 0;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPainterPath::Element from = path.elementAt(i);
        const QPainterPath::Element to = path.elementAt(i + 1);
        // A jump over a gap is not travelled; it adds neither length nor direction.
        if (to.isMoveTo())
            continue;
        int code = 0;
        if (NearestWhole(from.y) == NearestWhole(to.y))
            code = from.x < to.x && style != 0 ? 4 : 3;
        else if (NearestWhole(from.x) == NearestWhole(to.x))
            code = from.y < to.y && style != 0 ? 6 : 5;
        const double before = sum;
        // Adding both differences gives the true length because the segments run along one axis.
        sum += std::abs(from.y - to.y) + std::abs(from.x - to.x);
        if (directions.isEmpty())
            directions.insert(0, code);
        else if (directions.last() != code)
            directions.insert(path.percentAtLength(before), code);
    }
    return directions;
}

// Gives the bend between a changeover switch's common terminal and its selected one. For a
// horizontal switch with the common terminal at (0,0) and the other at (100,20) it is (100,0),
// whichever way the path runs.
QPointF VNCircuitDiagram::GetSwitchCorner(GraphicsComponent* item, Connector* from, Connector* to)
{
    // At its centre position the switch joins nothing and lies on no path.
    const auto* changeover = dynamic_cast<const SwitchSPDTGraphicsItem*>(item);
    if (!changeover || item->GetTerminalPoints().size() != 3
        || changeover->GetState() == SwitchSPDTGraphicsItem::Open)
        return QPointF();
    const QPointF q = FlowPoint(from);
    const QPointF p = FlowPoint(to);
    Connector* common = FindConnectorAt(item->mapToItem(this, item->GetTerminalPoints().first()));
    const bool horizontal = item->IsHorizontal();
    if (from == common)
        return horizontal ? QPointF(p.x(), q.y()) : QPointF(q.x(), p.y());
    return horizontal ? QPointF(q.x(), p.y()) : QPointF(p.x(), q.y());
}

// Returns an item that touches both connectors, or null. Of several parallel items the first in
// the longer list wins.
GraphicsComponent* VNCircuitDiagram::ComponentBetween(Connector* a, Connector* b)
{
    const QList<GraphicsComponent*> atA = GetItemsAt(a);
    const QList<GraphicsComponent*> atB = GetItemsAt(b);
    const QList<GraphicsComponent*>& more = atA.size() >= atB.size() ? atA : atB;
    const QList<GraphicsComponent*>& fewer = atA.size() >= atB.size() ? atB : atA;
    for (GraphicsComponent* item : more) {
        if (fewer.contains(item))
            return item;
    }
    return nullptr;
}
