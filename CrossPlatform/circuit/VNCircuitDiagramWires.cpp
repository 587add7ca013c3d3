/*
 * Finds, cuts and joins the wires of a circuit diagram and finishes a wire drag as undoable steps.
 * For a resize, FindLineAtConnector picks the wire, decides which end moves and stores its segment
 * in mResizeStartLine; FinishLineDrag later hands that segment to the undo command. FinishLineDrag
 * first turns down an overlapping wire, then opens an undo macro, records the resize or creation,
 * and lets DropEndsOnLines and JoinLine cut wires where they meet. The tests that lead to a cut
 * count a point as on a wire only strictly between its ends, so wires that merely meet at their
 * ends are left alone.
 */
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/UndoDropComponentOnLine.h"
#include "CrossPlatform/circuit/UndoInsertConnectorItemCreate.h"
#include "CrossPlatform/circuit/UndoLineItemDelete.h"
#include "CrossPlatform/circuit/UndoLinePathItemCreate.h"
#include "CrossPlatform/circuit/UndoLinePathResize.h"
#include "CrossPlatform/circuit/UndoRestartAnimation.h"
#include "CrossPlatform/circuit/VNCircuitComponentGroup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// Wire ends and connector centres lie on the grid; this only absorbs rounding.
constexpr double AxisTolerance = 1e-6;

bool SameCoordinate(double a, double b)
{
    return std::abs(a - b) < AxisTolerance;
}

} // namespace

// The list follows mItemOrder, and FindLineUnderTerminal depends on that order when several wires
// pass under the item's terminals.
QList<LinePathItem*> VNCircuitDiagram::GetAllWires() const
{
    QList<LinePathItem*> wires;
    for (GraphicsComponent* item : mItemOrder) {
        if (item->GetComponentType() == VNCircuitLibrary::CircuitItemLineType) {
            if (auto* wire = dynamic_cast<LinePathItem*>(item))
                wires.append(wire);
        }
    }
    return wires;
}

// FinishLineDrag ends a new wire at this connector and clears it on each way out once it has a
// wire, so a target lasts for one drag.
void VNCircuitDiagram::SetTargetConnector(Connector* connector)
{
    mTargetConnector = connector;
}

Connector* VNCircuitDiagram::GetTargetConnector()
{
    return mTargetConnector.data();
}

// Takes the first wire at the connector that holds the point in its bounding rectangle, or that is
// the sole item there and runs in the given direction. The call also sets the wire's flipped
// state, so that the dragged end is the one that moves, and saves its segment. When no wire fits,
// mResizeStartLine keeps its old value.
LinePathItem* VNCircuitDiagram::FindLineAtConnector(Connector* connector, const QPointF& point, int direction)
{
    if (!connector)
        return nullptr;
    const QList<GraphicsComponent*> items = GetItemsAt(connector);
    for (GraphicsComponent* item : items) {
        auto* wire = dynamic_cast<LinePathItem*>(item);
        if (!wire)
            continue;
        const bool inside = wire->boundingRect().contains(wire->mapFromItem(this, point));
        const bool alone = items.size() == 1 && direction == wire->GetOrientation();
        if (!inside && !alone)
            continue;
        const QPointF start = wire->GetStartPoint();
        const QPointF end = wire->GetEndPoint();
        if (GetConnectorsOf(wire).size() == 2 && connector->GetStartPoint() == start) {
            wire->SetFlipped(true);
        } else if (GetConnectorsOf(wire).size() == 2 && connector->GetStartPoint() == end) {
            wire->SetFlipped(false);
        } else {
            // Without an exact match the nearer end is taken. For a wire from (0,0) to (100,0) and
            // a point at (10,0) the distances are 10 and 90, so the wire is flipped. Distances are
            // cut to whole numbers: 10.2 and 10.7 tie, and a tie leaves the wire unflipped.
            const auto manhattan = [&point](const QPointF& other) {
                return static_cast<int>(std::abs(point.x() - other.x()) + std::abs(point.y() - other.y()));
            };
            wire->SetFlipped(manhattan(start) < manhattan(end));
        }
        // Taken before the drag changes the wire, since undo needs the segment as it was.
        mResizeStartLine = wire->GetSegment();
        return wire;
    }
    return nullptr;
}

// The point must be in the wire's own coordinates, because each connector's origin is mapped into
// them. The first of equally near connectors wins; a wire without connectors gives null.
Connector* VNCircuitDiagram::FindConnectorOfLineNear(GraphicsComponent* item, const QPointF& point)
{
    auto* wire = dynamic_cast<LinePathItem*>(item);
    if (!wire)
        return nullptr;
    Connector* nearest = nullptr;
    double best = 0;
    for (Connector* connector : GetConnectorsOf(wire)) {
        const QPointF corner = wire->mapFromItem(connector, QPointF(0, 0));
        const double distance = std::hypot(corner.x() - point.x(), corner.y() - point.y());
        if (!nearest || distance < best) {
            nearest = connector;
            best = distance;
        }
    }
    return nearest;
}

// Writes point and terminalIndex only on a hit, so the returned wire has to be checked first.
// Wires inside the selection group are passed over, as is the item itself when it is a wire.
LinePathItem* VNCircuitDiagram::FindLineUnderTerminal(
    GraphicsComponent* item, QPointF& point, int& terminalIndex)
{
    if (!item)
        return nullptr;
    const QVector<QPointF> terminals = item->GetDiagramTerminalPoints();
    LinePathItem* found = nullptr;
    for (LinePathItem* wire : GetAllWires()) {
        if (wire == item || wire->parentItem() == mGroup)
            continue;
        const QPointF a = wire->GetStartPoint();
        const QPointF b = wire->GetEndPoint();
        const bool horizontal = wire->GetOrientation() == LinePathItem::Horizontal;
        for (int i = 0; i < terminals.size(); ++i) {
            const QPointF& t = terminals.at(i);
            // The 0.001 margin keeps the wire's ends out. On a horizontal wire from (0,40) to
            // (100,40) a terminal at (60,40) is inside, while one at (100,40) is not, as 100
            // exceeds 99.999. The test relies on the start being the left or upper end.
            const bool inside = horizontal
                ? std::abs(t.y() - a.y()) < 0.001 && a.x() + 0.001 <= t.x() && t.x() <= b.x() - 0.001
                : std::abs(t.x() - a.x()) < 0.001 && a.y() + 0.001 <= t.y() && t.y() <= b.y() - 0.001;
            if (inside) {
                // The last wire in item order wins.
                found = wire;
                point = t;
                terminalIndex = i;
                // Leaves the terminal loop only; the remaining wires are still searched.
                break;
            }
        }
    }
    return found;
}

QPointF VNCircuitDiagram::SplitLine(const QPointF& point, LinePathItem* wire, LinePathItem* newWire)
{
    if (!wire || !newWire)
        return point;
    // Read before the wire is resized, because the new wire must still reach the old end and the
    // caller gets it back.
    const QPointF end = wire->GetEndPoint();
    newWire->SetOrientation(wire->GetOrientation());
    newWire->ResizeTo(point);
    newWire->ResizeTo(end);
    // Unflipped, so that the cut moves the end and the start stays where it is.
    wire->SetFlipped(false);
    wire->ResizeTo(point);
    return end;
}

QVector<QPointF> VNCircuitDiagram::GetConnectorPointsOnLine(LinePathItem* wire)
{
    QVector<QPointF> points;
    if (!wire || wire->GetOrientation() == LinePathItem::Unset)
        return points;
    const QPointF start = wire->GetStartPoint();
    const QPointF end = wire->GetEndPoint();
    const bool horizontal = wire->GetOrientation() == LinePathItem::Horizontal;
    for (Connector* connector : GetAllConnectors()) {
        const QPointF centre = CentreInDiagram(connector);
        const bool inside = horizontal
            ? SameCoordinate(centre.y(), start.y()) && start.x() < centre.x() && centre.x() < end.x()
            : SameCoordinate(centre.x(), start.x()) && start.y() < centre.y() && centre.y() < end.y();
        // The coordinate across the wire comes from the wire itself, so a centre that is off by a
        // rounding error still yields a point exactly on it.
        if (inside)
            points.append(horizontal ? QPointF(centre.x(), start.y()) : QPointF(start.x(), centre.y()));
    }
    return points;
}

QVector<LinePathItem*> VNCircuitDiagram::GetCrossingLines(LinePathItem* wire)
{
    QVector<LinePathItem*> crossing;
    if (!wire || wire->GetOrientation() == LinePathItem::Unset)
        return crossing;
    const bool horizontal = wire->GetOrientation() == LinePathItem::Horizontal;
    for (LinePathItem* other : GetAllWires()) {
        if (other == wire || other->GetOrientation() == LinePathItem::Unset
            || other->GetOrientation() == wire->GetOrientation())
            continue;
        LinePathItem* h = horizontal ? wire : other;
        LinePathItem* v = horizontal ? other : wire;
        const QPointF hs = h->GetStartPoint();
        const QPointF he = h->GetEndPoint();
        const QPointF vs = v->GetStartPoint();
        const QPointF ve = v->GetEndPoint();
        // Both comparisons are strict, so a corner or a T does not count. A horizontal wire from
        // (0,40) to (100,40) crosses a vertical one at x 60 from y 0 to 80, but not one from y 40
        // to 80, since 40 < 40 fails.
        if (hs.x() < vs.x() && vs.x() < he.x() && vs.y() < hs.y() && hs.y() < ve.y())
            crossing.append(other);
    }
    return crossing;
}

void VNCircuitDiagram::SplitCrossingLines(LinePathItem* wire)
{
    const QVector<LinePathItem*> crossing = GetCrossingLines(wire);
    if (crossing.isEmpty())
        return;
    const bool horizontal = wire->GetOrientation() == LinePathItem::Horizontal;
    const auto along = [horizontal](LinePathItem* other) {
        return horizontal ? other->GetStartPoint().x() : other->GetStartPoint().y();
    };
    QVector<double> coordinates;
    for (LinePathItem* other : crossing)
        coordinates.append(along(other));
    std::sort(coordinates.begin(), coordinates.end());
    const QPointF start = wire->GetStartPoint();
    for (double coordinate : qAsConst(coordinates)) {
        const QPointF point = horizontal ? QPointF(coordinate, start.y()) : QPointF(start.x(), coordinate);
        // Exact comparison works here: both values come from the same getter, and cutting a
        // crossing wire changes its length, not its position along this wire.
        const auto first = std::find_if(crossing.begin(), crossing.end(),
            [&](LinePathItem* other) { return along(other) == coordinate; });
        ZUndoStack::Instance()->Push(new UndoInsertConnectorItemCreate(*first, point, this));
    }
}

void VNCircuitDiagram::JoinLine(LinePathItem* wire)
{
    if (!wire)
        return;
    SplitCrossingLines(wire);
    // Collected after the crossing wires are cut, so that connectors put in by those cuts are
    // found too.
    QVector<QPointF> points = GetConnectorPointsOnLine(wire);
    // Each insertion shortens the wire to its point, so the far points go first: every later point
    // still lies on the wire.
    const bool horizontal = wire->GetOrientation() == LinePathItem::Horizontal;
    // With points at 30 and 70 on a wire from 0 to 100, the cut at 70 leaves 0 to 70, which still
    // holds 30. Cutting at 30 first would leave 70 off the wire.
    std::sort(points.begin(), points.end(), [horizontal](const QPointF& a, const QPointF& b) {
        return horizontal ? a.x() > b.x() : a.y() > b.y();
    });
    for (const QPointF& point : qAsConst(points))
        ZUndoStack::Instance()->Push(new UndoInsertConnectorItemCreate(wire, point, this));
}

void VNCircuitDiagram::DropEndsOnLines(LinePathItem* wire)
{
    // A split leaves the end on the split wire's end; an end on a crossing lies inside two wires.
    const int rounds = 2 * wire->GetTerminalPoints().size();
    // The search starts afresh each round because a cut changes the set of wires. It normally
    // stops when no end lies inside a wire; the limit, 4 rounds for two terminals, makes sure it
    // ends.
    for (int round = 0; round < rounds; ++round) {
        QPointF point;
        int index = -1;
        LinePathItem* found = FindLineUnderTerminal(wire, point, index);
        if (!found || index < 0)
            return;
        ZUndoStack::Instance()->Push(new UndoDropComponentOnLine(found, point, wire, false, this));
    }
}

// Ends a drag in one of four ways: refused for overlap, deleted for lack of length, recorded as a
// resize, or recorded as a new wire. A new wire that is refused or has no length is deleted here,
// so the caller must not use its pointer afterwards.
void VNCircuitDiagram::FinishLineDrag(LinePathItem* wire, bool resizing, Connector* connector)
{
    if (!wire)
        return;
    if (IsOverlapping(wire)) {
        wire->SetHovered(false);
        wire->SetSelected(false, false);
        if (resizing && connector) {
            wire->ResizeTo(CentreInDiagram(connector));
        } else if (!resizing) {
            RemoveItem(wire, false);
            delete wire;
            Simulate();
        }
        mTargetConnector = nullptr;
        return;
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    if (resizing) {
        qDebug() << "ResizeLine Undo command";
        if (wire->GetSegment().length() == 0) {
            // Resize and deletion share one macro, so a single undo brings the wire back at its
            // old length.
            stack->BeginMacro(ZResourceManager::GetString(13436));
            stack->Push(new UndoLinePathResize(wire, mResizeStartLine, this));
            stack->Push(new UndoLineItemDelete(this, wire));
            stack->EndMacro();
            mTargetConnector = nullptr;
            return;
        }
        stack->BeginMacro(ZResourceManager::GetString(13449));
        stack->Push(new UndoLinePathResize(wire, mResizeStartLine, this));
        DropEndsOnLines(wire);
        JoinLine(wire);
    } else {
        // The cast drops the fraction, so a new wire shorter than 1 counts as empty. This exit
        // comes before a macro is opened and leaves nothing on the undo stack.
        if (static_cast<int>(wire->GetLength()) == 0) {
            RemoveItem(wire, true);
            delete wire;
            Simulate();
            mTargetConnector = nullptr;
            return;
        }
        const QPointF start = connector ? CentreInDiagram(connector) : wire->GetStartPoint();
        stack->BeginMacro(ZResourceManager::GetString(13448));
        if (mTargetConnector) {
            stack->Push(
                new UndoLinePathItemCreate(wire, start, CentreInDiagram(mTargetConnector.data()), this));
            JoinLine(wire);
        } else {
            stack->Push(new UndoLinePathItemCreate(wire, start, wire->GetEndPoint(), this));
            // Ends are dropped before joining, so JoinLine sees the connections that the drops
            // have made.
            DropEndsOnLines(wire);
            JoinLine(wire);
            stack->Push(new UndoRestartAnimation(this, ZResourceManager::GetString(13448)));
        }
    }
    // Closes the macro opened by either the resize or the creation branch; the early exits above
    // have none left open.
    stack->EndMacro();
    mTargetConnector = nullptr;
}
