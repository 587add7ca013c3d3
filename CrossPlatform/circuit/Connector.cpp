/*
 * Lets the user draw and resize wires by dragging from a connector. A press stores the start
 * point; the moves then settle an axis, pick up an existing wire or start a new one, and stretch
 * it, or bend it through a corner when another connector lies under the pointer. The release hands
 * the wire to the diagram or refuses it when it overlaps. The points kept for the drag are in
 * diagram coordinates, and its state lives in members from the first move to the release.
 */
#include "CrossPlatform/circuit/Connector.h"

#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCursor>
#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

// A diagram that is no layerer gives a null layerer here, which the destructor tests for. The text
// shows -1 until SetNetNumber runs.
Connector::Connector(ICircuitDiagram* diagram, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , ZGraphVisualLayeringManagedElement(dynamic_cast<ZGraphVisualLayerer*>(diagram))
    , mObjectText(QStringLiteral("Connector -1"))
    , mDiagram(diagram)
    , mUID(ZExperimentUIDManager::Instance().CreateUID())
{
    setObjectName(QStringLiteral("Connector"));
    setZValue(ZValue);
    setFlag(ItemIsFocusable);
    setAcceptHoverEvents(true);
    setCursor(Qt::SizeAllCursor);
    resize(Size, Size);
    // The diagram files its connectors by position and hears every move.
    setFlag(ItemSendsGeometryChanges);
}

Connector::~Connector()
{
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
}

void Connector::SetCenter(const QPointF& point)
{
    // The point is the middle of the connector, while an item's position is its top left corner.
    // This call already reports the move through itemChange, before mPositionInDiagram is renewed.
    setPos(point - QPointF(Size / 2, Size / 2));
    const QGraphicsItem* diagram = mDiagram.data();
    // The top left corner, mapped because the parent may be an item other than the diagram.
    mPositionInDiagram = diagram ? mapToItem(diagram, QPointF()) : pos();
}

QVariant Connector::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = QGraphicsWidget::itemChange(change, value);
    // A new parent can move the connector within the diagram while its own position stays the
    // same, so both changes are reported.
    if ((change == ItemPositionHasChanged || change == ItemParentHasChanged) && mDiagram)
        mDiagram->OnConnectorMoved(this);
    return result;
}

void Connector::SetNetNumber(int number)
{
    mNetNumber = number;
    mObjectText = QStringLiteral("Connector %1").arg(number);
}

void Connector::SetMarked(bool marked)
{
    // Every refresh of the marks asks every connector; only a change repaints.
    if (marked == mMarked)
        return;
    mMarked = marked;
    update();
}

ZGraphVisualLayeredItem Connector::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(LayerKey, this);
}

QRectF Connector::boundingRect() const
{
    return QRectF(0, 0, Size, Size);
}

void Connector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // An unmarked connector draws nothing but still takes the mouse, as its shape does not depend
    // on painting.
    if (!mMarked || mResizing)
        return;
    const QPointF centre(Size / 2, Size / 2);
    QRadialGradient gradient(centre - QPointF(2, 2), 20);
    gradient.setColorAt(0, QColor(QStringLiteral("#9dbdf2")));
    gradient.setColorAt(1, QColor(188, 202, 255));
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(centre, Size / 2, Size / 2);
    painter->restore();
}

void Connector::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    SetMarked(true);
}

void Connector::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    // The mark is not cleared here; the diagram's refresh settles it.
    if (mDiagram)
        mDiagram->RefreshConnectorMarks();
}

// Finds the topmost connector, wire or component around a diagram point and returns the connector
// to snap to. A component takes two calls: the first only sets its hover and returns null, a later
// one finds it hovered and returns the diagram's target. Another wire gives null and leaves the
// target alone. Empty ground, or the dragged wire itself on top, clears the target and the hover
// of the components.
Connector* Connector::TargetAt(const QPointF& point)
{
    if (!mDiagram || !scene())
        return nullptr;
    const QPointF scenePoint = mDiagram->mapToScene(point);
    const QRectF square(scenePoint - QPointF(Size / 2, Size / 2), QSizeF(Size, Size));
    QGraphicsItem* candidate = nullptr;
    for (QGraphicsItem* item : scene()->items(square, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        // The dragged connector and the second leg can lie under the pointer and would hide what
        // is aimed at.
        if (item == this || item == mCornerLine.data() || !item->isVisible())
            continue;
        const int kind = item->type();
        if (kind == Connector::Type || kind == LinePathItem::Type
            || dynamic_cast<CircuitGraphicsItem*>(item)) {
            candidate = item;
            break;
        }
    }
    if (auto* component = dynamic_cast<CircuitGraphicsItem*>(candidate)) {
        if (component->IsHovered())
            return mDiagram->GetTargetConnector();
        component->SetHovered(true);
        return nullptr;
    }
    if (candidate && candidate->type() == LinePathItem::Type && candidate != mLine.data()) {
        qDebug() << "over line";
        return nullptr;
    }
    if (candidate && candidate->type() == Connector::Type) {
        auto* connector = static_cast<Connector*>(candidate);
        mDiagram->SetTargetConnector(connector);
        connector->SetMarked(true);
        return mDiagram->GetTargetConnector();
    }
    mDiagram->SetTargetConnector(nullptr);
    for (QGraphicsItem* item : scene()->items()) {
        if (auto* component = dynamic_cast<CircuitGraphicsItem*>(item))
            component->SetHovered(false);
    }
    return nullptr;
}

void Connector::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    qDebug() << "Connector::mousePressEvent";
    const QGraphicsItem* diagram = mDiagram.data();
    mStartPoint = diagram ? mapToItem(diagram, QPointF(Size / 2, Size / 2)) : GetCenter();
    qDebug() << "Connector::mousePressEvent" << event->pos() << ", mStartPoint: " << mStartPoint;
    // Accepting the press makes the scene send the following moves and the release to this
    // connector.
    event->accept();
}

// Settles the axis once the pointer is more than 20 units from the start, then finds a wire to
// resize or starts a new one. Offsets of 30 and 10 give horizontal; 25 and 25 give vertical, since
// the first test wants dx to be larger; 15 and 18 leave it open for the next move.
void Connector::DecideDirection(const QPointF& eventPoint, const QPointF& snapped)
{
    const double dx = std::abs(mStartPoint.x() - eventPoint.x());
    const double dy = std::abs(mStartPoint.y() - eventPoint.y());
    if (dx > dy && dx > 20)
        mResizeDirection = LinePathItem::Horizontal;
    else if (dy > 20)
        mResizeDirection = LinePathItem::Vertical;
    if (mResizeDirection == 0) {
        if (mResizing)
            update();
        return;
    }
    // A wire already lying along this axis is resized instead of a new one being drawn. Its ends
    // and flip are saved so that a release on an overlap can put them back.
    if (LinePathItem* wire = mDiagram->FindLineAtConnector(this, snapped, mResizeDirection)) {
        mLinePoints = wire->GetDiagramTerminalPoints();
        mDiagram->ClearSelection();
        mResizing = true;
        mLine = wire;
        mSavedFlip = wire->IsFlipped();
        qDebug() << (mResizeDirection == LinePathItem::Horizontal ? "set resize flag for HORIZONTAL"
                                                                  : "set resize flag for VERTICAL");
    } else {
        // Set for new wires only: it remembers the user's axis while PlaceLegs may switch
        // mResizeDirection.
        mDragDirection = mResizeDirection;
        StartAlong(mResizeDirection, snapped);
    }
    if (mResizing)
        update();
}

void Connector::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mDiagram)
        return;
    mDiagram->StopAnimation();
    const QPointF eventPoint = mapToItem(mDiagram.data(), event->pos());
    const QPointF snapped = GraphicsComponent::SnapPointToGrid(eventPoint);
    // Zero means that the axis is still open. The move that settles it goes on to stretch the
    // wire.
    if (mResizeDirection == 0) {
        DecideDirection(eventPoint, snapped);
        if (mResizeDirection == 0)
            return;
    }
    if (!mLine)
        return;
    // Corners are for new wires only. Once both legs are placed, this move is done.
    if (!mResizing && RouteToCorner(ConnectorUnder(eventPoint)))
        return;
    DropCorner();
    // A corner may have turned the first leg to the other axis; a straight wire goes back to the
    // user's.
    if (!mResizing && mResizeDirection != mDragDirection)
        StartAlong(mDragDirection, snapped);
    // One coordinate stays at the start. From (100, 60), with the snapped pointer at (200, 80), a
    // horizontal wire ends at (200, 60).
    const QPointF along = mResizeDirection == LinePathItem::Horizontal
        ? QPointF(snapped.x(), mStartPoint.y())
        : QPointF(mStartPoint.x(), snapped.y());
    Connector* target = TargetAt(along);
    // A wire of up to 40 units follows the pointer even with a target in reach. The length tested
    // is the one from before this move's ResizeTo.
    if (target && mLine->GetSegment().length() > 40) {
        mDiagram->SetTargetConnector(target);
        mLine->ResizeTo(target->mapToItem(mDiagram.data(), QPointF(Size / 2, Size / 2)));
    } else {
        mLine->ResizeTo(along);
    }
}

// Searches a square of 4 units around the pointer and passes over other items, so a wire or
// component on top does not hide a connector. Unlike TargetAt, it changes no mark, hover or
// target.
Connector* Connector::ConnectorUnder(const QPointF& point) const
{
    if (!mDiagram || !scene())
        return nullptr;
    const QPointF scenePoint = mDiagram->mapToScene(point);
    const QRectF square(scenePoint - QPointF(2, 2), QSizeF(4, 4));
    for (QGraphicsItem* item : scene()->items(square, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (item != this && item->isVisible() && item->type() == Connector::Type)
            return static_cast<Connector*>(item);
    }
    return nullptr;
}

// Leads the new wire to the aimed connector in two legs. False when the two are less than 1 unit
// apart on either axis: from (100, 60) to (200, 60) across is 0, so there is no corner, while to
// (200, 120) across is 60 and along is 100.
bool Connector::RouteToCorner(Connector* aimed)
{
    if (!aimed || !mLine || !mDiagram)
        return false;
    const QPointF end = aimed->mapToItem(mDiagram.data(), QPointF(Size / 2, Size / 2));
    const bool horizontal = mDragDirection == LinePathItem::Horizontal;
    const double across = horizontal ? end.y() - mStartPoint.y() : end.x() - mStartPoint.x();
    const double along = horizontal ? end.x() - mStartPoint.x() : end.y() - mStartPoint.y();
    if (std::abs(across) < 1 || std::abs(along) < 1)
        return false;
    // The aim is kept in mAimed during the drag; FinishCorner makes it the diagram's target for
    // the second leg.
    mDiagram->SetTargetConnector(nullptr);
    PlaceLegs(mDragDirection, end);
    // The user's axis goes first. On an overlap the other order is tried; if that overlaps too,
    // the first order comes back and the release decides.
    if (mDiagram->IsOverlapping(mLine.data()) || mDiagram->IsOverlapping(mCornerLine.data())) {
        const int other = horizontal ? LinePathItem::Vertical : LinePathItem::Horizontal;
        PlaceLegs(other, end);
        if (mDiagram->IsOverlapping(mLine.data()) || mDiagram->IsOverlapping(mCornerLine.data()))
            PlaceLegs(mDragDirection, end);
    }
    mAimed = aimed;
    aimed->SetMarked(true);
    return true;
}

// Puts the corner where the two axes meet and lays both lines to it. From (100, 60) to (200, 120),
// horizontal first gives the corner (200, 60) and a vertical second leg; vertical first gives
// (100, 120) and a horizontal one.
void Connector::PlaceLegs(int firstAxis, const QPointF& end)
{
    const bool horizontal = firstAxis == LinePathItem::Horizontal;
    mCorner = horizontal ? QPointF(end.x(), mStartPoint.y()) : QPointF(mStartPoint.x(), end.y());
    // The first leg is replaced only when its axis changes; StartAlong updates mResizeDirection
    // with it.
    if (firstAxis != mResizeDirection)
        StartAlong(firstAxis, mCorner);
    mLine->ResizeTo(mCorner);
    if (!mCornerLine)
        mCornerLine = new LinePathItem(mDiagram.data(), mDiagram.data());
    mCornerLine->SetOrientation(horizontal ? LinePathItem::Vertical : LinePathItem::Horizontal);
    // Origin first: the end with the smaller coordinate.
    const bool cornerFirst = horizontal ? mCorner.y() < end.y() : mCorner.x() < end.x();
    // With the corner at (200, 120) and the end at (200, 60), cornerFirst is false and the end is
    // passed first.
    mCornerLine->SetEndsQuiet(cornerFirst ? mCorner : end, cornerFirst ? end : mCorner);
}

// Replaces the drawn line with a new one of no length at the start point. Only for new wires,
// since the line in mLine is deleted; callers must read mLine again afterwards.
void Connector::StartAlong(int axis, const QPointF& towards)
{
    if (LinePathItem* drawn = mLine.data()) {
        mDiagram->RemoveItem(drawn, false);
        delete drawn;
    }
    auto* line = new LinePathItem(mDiagram.data(), mDiagram.data());
    mLine = line;
    mDiagram->InsertConnectorForComponent(this, line);
    line->SetOrientation(axis);
    mResizeDirection = axis;
    // A wire is flipped when it runs towards smaller coordinates: from x 200 towards x 100 this is
    // true.
    const bool beyond
        = axis == LinePathItem::Horizontal ? mStartPoint.x() > towards.x() : mStartPoint.y() > towards.y();
    line->SetFlipped(beyond);
    line->ResizeTo(mStartPoint);
}

// Goes back from two legs to one; without a second leg it only forgets the aimed connector.
void Connector::DropCorner()
{
    mAimed = nullptr;
    if (!mCornerLine)
        return;
    LinePathItem* second = mCornerLine.data();
    // Cleared before the removal, so nothing that RemoveItem sets off finds the leg through this
    // member.
    mCornerLine = nullptr;
    if (mDiagram)
        mDiagram->RemoveItem(second, false);
    delete second;
    // RouteToCorner marked the aimed connector; the refresh settles that mark again.
    if (mDiagram)
        mDiagram->RefreshConnectorMarks();
}

// Turns both legs into wires within one undo macro, so that they are undone as one step. It
// returns false before changing anything, and the caller then discards both lines.
bool Connector::FinishCorner(LinePathItem* first)
{
    LinePathItem* second = mCornerLine.data();
    Connector* aimed = mAimed.data();
    if (!second || !aimed || mDiagram->IsOverlapping(second))
        return false;
    mCornerLine = nullptr;
    mAimed = nullptr;
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(13448));
    mDiagram->FinishLineDrag(first, false, this);
    Connector* corner = mDiagram->FindConnectorAt(mCorner);
    // Only a connector centred within 1 unit of the corner may carry the second leg; otherwise
    // that leg is dropped and the first one stays.
    if (corner
        && QLineF(corner->mapToItem(mDiagram.data(), QPointF(Size / 2, Size / 2)), mCorner).length() < 1) {
        mDiagram->InsertConnectorForComponent(corner, second);
        // Set only after the first leg is finished, as that leg ends at the corner and not at the
        // aimed connector.
        mDiagram->SetTargetConnector(aimed);
        mDiagram->FinishLineDrag(second, false, corner);
    } else {
        qWarning() << "Connector: no connector at the wire's corner" << mCorner
                   << "; its second leg is dropped";
        mDiagram->RemoveItem(second, false);
        delete second;
    }
    // Reached from both branches, so each BeginMacro gets its EndMacro.
    if (stack)
        stack->EndMacro();
    return true;
}

// Forgets the wire without deleting it. The corner, its line and the aimed connector are left
// alone, because FinishCorner still needs them after the reset.
void Connector::ResetDrag()
{
    mResizeDirection = 0;
    mDragDirection = 0;
    mResizing = false;
    mLine = nullptr;
    update();
}

// Ends the drag in one of three ways: a corner goes to FinishCorner, an overlapping wire is
// refused, and any other is finished by the diagram. The wire is held in a local because ResetDrag
// clears mLine.
void Connector::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (!mDiagram || !mLine) {
        ResetDrag();
        return;
    }
    LinePathItem* line = mLine.data();
    // When the first leg overlaps, this branch is skipped: the second leg is dropped and the test
    // below refuses the first.
    if (mCornerLine && !mResizing && !mDiagram->IsOverlapping(line)) {
        ResetDrag();
        if (FinishCorner(line))
            return;
        // A second leg that would overlap: the wire is not made, as for any overlap.
        const QPointF corner = mCorner;
        DropCorner();
        mDiagram->RemoveItem(line, false);
        line->SetHovered(false);
        line->SetSelected(false, false);
        delete line;
        mDiagram->ReportRefusedWire(corner);
        mDiagram->Simulate();
        return;
    }
    DropCorner();
    if (mDiagram->IsOverlapping(line)) {
        mDiagram->ReportRefusedWire(line->GetSegment().center());
        // A resized wire existed before the drag, so it gets its saved flip and ends back; only a
        // new one is deleted.
        if (mResizing && mLinePoints.size() == 2) {
            line->SetFlipped(mSavedFlip);
            line->SetEnds(mLinePoints.at(0), mLinePoints.at(1));
        } else if (!mResizing) {
            mDiagram->RemoveItem(line, false);
            line->SetHovered(false);
            line->SetSelected(false, false);
            delete line;
        }
        ResetDrag();
        mDiagram->Simulate();
        return;
    }
    const bool resizing = mResizing;
    // The finish may delete this connector later; the drag's state is reset first.
    ResetDrag();
    mDiagram->FinishLineDrag(line, resizing, this);
}

void Connector::dragEnterEvent(QGraphicsSceneDragDropEvent*)
{
    qDebug() << "Connector::dragEnterEvent";
}

LinePathItem* Connector::GetLine() const
{
    return mLine.data();
}
