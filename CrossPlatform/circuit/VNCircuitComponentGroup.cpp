/*
 * Moves the selected diagram items as one and decides at the release what the gesture was: an
 * overlap puts everything back, a real displacement is recorded for undo, a drag that came back is
 * only reported, and the rest is a click on the selection. The press stores the starting positions
 * that the later steps measure from. During a drag itemChange snaps each proposed position, shifts
 * the labels and signals the diagram, so the items already stand at their new place when
 * RecordMove pushes its commands.
 */
#include "CrossPlatform/circuit/VNCircuitComponentGroup.h"

#include "CrossPlatform/circuit/CircuitGraphicsItem.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/UndoComponentItemGroupDelete.h"
#include "CrossPlatform/circuit/UndoComponentItemGroupMove.h"
#include "CrossPlatform/circuit/UndoDropComponentOnLine.h"
#include "CrossPlatform/circuit/UndoInsertConnectorItemCreate.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>
#include <memory>

VNCircuitComponentGroup::VNCircuitComponentGroup(ICircuitDiagram* diagram)
    : QObject(nullptr)
    , QGraphicsItemGroup(diagram)
    , mDiagram(diagram)
{
    // Without this flag itemChange hears nothing of position changes, and the snapping, the label
    // moves and mMoved would all stop working.
    setFlag(ItemSendsGeometryChanges);
    setZValue(ZValue);
    setAcceptHoverEvents(true);
    // Emitting the property's notify signal is what carries out the deletion.
    connect(this, &VNCircuitComponentGroup::NotifyDeleteComponents, this,
        &VNCircuitComponentGroup::SlotDeleteComponents);
}

QString VNCircuitComponentGroup::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(4);
    if (propertyName == QLatin1String("PropDeleteComponents")) {
        data.SetDisplayName(ZResourceManager::GetString(13428));
        data.SetVisible(true);
        data.SetEnabled(true);
    }
    return data.ToXml();
}

QList<GraphicsComponent*> VNCircuitComponentGroup::GetComponents() const
{
    QList<GraphicsComponent*> components;
    for (QGraphicsItem* child : childItems()) {
        if (auto* component = dynamic_cast<GraphicsComponent*>(child))
            components.append(component);
    }
    return components;
}

void VNCircuitComponentGroup::paint(
    QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsItemGroup::paint(painter, option, widget);
    if (childItems().size() < 2)
        return;
    painter->save();
    painter->setPen(QPen(Qt::blue, 2, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    painter->restore();
}

void VNCircuitComponentGroup::SlotDeleteComponents()
{
    if (!mDiagram)
        return;
    const QList<GraphicsComponent*> selected = mDiagram->GetSelectedItems();
    // An empty step would only clutter the history.
    if (selected.isEmpty())
        return;
    ZUndoStack::PushOrRun(new UndoComponentItemGroupDelete(selected, mDiagram.data()));
}

GraphicsComponent* VNCircuitComponentGroup::ChildAt(const QPointF& point, double margin) const
{
    const QList<QGraphicsItem*> children = childItems();
    // childItems is in stacking order, so the walk from the back meets the topmost child first.
    // The test uses the bounding rectangle, so a point in an empty corner of an item also hits it.
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* component = dynamic_cast<GraphicsComponent*>(*child);
        if (!component)
            continue;
        const QRectF rect = mapRectFromItem(component, component->boundingRect())
                                .adjusted(-margin, -margin, margin, margin);
        if (rect.contains(point))
            return component;
    }
    return nullptr;
}

void VNCircuitComponentGroup::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    const QList<GraphicsComponent*> children = GetComponents();
    if (children.size() > 1) {
        auto menu = std::make_unique<ZPropertyContextMenu>(nullptr);
        menu->SetObjects({ ObjectEntry { this, true } });
        menu->Exec();
    } else if (children.size() == 1 && scene()) {
        GraphicsComponent* child = children.first();
        qDebug().noquote() << "VNCircuitComponentGroup::contextMenuEvent"
                           << "componentInitPos: " << child->GetPressPosition()
                           << ", event->Pos: " << event->pos() << ", savedInitPos: " << mPressPos
                           << ", mappedInitPos: " << mPressPointInDiagram;
        child->SetPressPosition(mPressPointInDiagram);
        // The group takes its children's events; the child's own menu needs the event for itself.
        setHandlesChildEvents(false);
        scene()->sendEvent(child, event);
        // Back to the group taking the events, or the next drag would go to the single child
        // instead of the whole selection.
        setHandlesChildEvents(true);
    }
    event->accept();
    update();
}

void VNCircuitComponentGroup::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (childItems().size() != 1)
        return;
    if (GraphicsComponent* hit = ChildAt(event->pos(), 2))
        hit->ShowFloatingButtons(true);
}

void VNCircuitComponentGroup::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if (childItems().size() != 1 || !mDiagram)
        return;
    if (GraphicsComponent* hit = ChildAt(event->pos(), 2))
        mDiagram->RefreshConnectorMarksOf(hit);
}

void VNCircuitComponentGroup::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItemGroup::mousePressEvent(event);
    // Two different points: mPressPos is where the group stood, for undo and for putting it back,
    // while mPressPointInDiagram is where the cursor was.
    mPressPos = pos();
    mPressPointInDiagram = mDiagram ? mapToItem(mDiagram.data(), event->pos()) : mapToParent(event->pos());
    mMoved = false;
    mLastPos = mPressPos;
    for (GraphicsComponent* child : GetComponents())
        child->HideFloatingButtons();
}

void VNCircuitComponentGroup::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (mDiagram) {
        mDiagram->SetDragMode(true);
        mDiagram->AreOverlapping(GetComponents());
    }
    // itemChange snaps only while these buttons are set. A setPos from elsewhere, such as the
    // return to mPressPos, must land exactly where it was told.
    mDragButtons = event->buttons();
    QGraphicsItemGroup::mouseMoveEvent(event);
    mDragButtons = Qt::NoButton;
    if (mMoved && mDiagram)
        mDiagram->StopAnimation();
}

void VNCircuitComponentGroup::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (mDiagram)
        mDiagram->SetDragMode(false);
    QGraphicsItemGroup::mouseReleaseEvent(event);
    if (!mDiagram)
        return;
    const QPointF q = pos();
    const QList<GraphicsComponent*> children = GetComponents();
    for (GraphicsComponent* child : children) {
        // One overlapping child is enough to send the whole group back. The setPos runs through
        // itemChange again, so the labels return by the opposite offset and the diagram is
        // signalled to follow; nothing is pushed for undo.
        if (mDiagram->IsOverlapping(child)) {
            setPos(mPressPos);
            mDiagram->Simulate();
            return;
        }
    }
    const QPointF moved = q - mPressPos;
    // The sum is a squared length: an offset of (2, 1) gives 5 and counts as a move, (1, 1) gives
    // 2 and does not. One grid step of 40 gives 1600.
    if (moved.x() * moved.x() + moved.y() * moved.y() >= MoveThresholdSquared) {
        RecordMove(children, q);
        mDiagram->Simulate();
        emit NotifyComponentsMoved(false);
    } else if (mMoved) {
        // The group left its place and came back. There is nothing to undo, but the drag stopped
        // the animation, and the diagram simulates again on true.
        emit NotifyComponentsMoved(true);
    } else {
        const bool multi = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        GraphicsComponent* hit = ChildAt(event->pos(), 0);
        if (hit && multi) {
            hit->SetSelected(false, false);
        } else if (hit) {
            // A plain click leaves the hit item as the only selected one, so the old selection
            // goes first.
            mDiagram->ClearSelection();
            hit->SetSelected(true, false);
            hit->SetPressPosition(mPressPointInDiagram);
            hit->ShowFloatingButtons(false);
        } else if (multi) {
            mDiagram->SelectItemAt(mapToItem(mDiagram.data(), event->pos()));
        }
    }
    if (mDiagram)
        mDiagram->RefreshConnectorMarks();
}

void VNCircuitComponentGroup::RecordMove(const QList<GraphicsComponent*>& items, const QPointF& to)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    ICircuitDiagram* diagram = mDiagram.data();
    // The macro joins the move and the splits it causes, so that one undo takes them all back.
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(13446));
    ZUndoStack::PushOrRun(new UndoComponentItemGroupMove(items, mPressPos, to, diagram, true));
    // Guarded pointers, because the drops below replace wires; one that is gone by the last loop
    // is passed over.
    QList<QPointer<LinePathItem>> wires;
    for (GraphicsComponent* item : items) {
        if (auto* wire = dynamic_cast<LinePathItem*>(item)) {
            diagram->SplitCrossingLines(wire);
            wires.append(wire);
        }
    }
    for (GraphicsComponent* item : items) {
        // Each drop splits its wire, so the next search finds the wire under another terminal.
        for (int round = 0; round <= item->GetTerminalPoints().size(); ++round) {
            QPointF point;
            int index = -1;
            LinePathItem* wire = diagram->FindLineUnderTerminal(item, point, index);
            if (!wire || index < 0)
                break;
            // An existing connector's centre is preferred over the computed point, so the split
            // lands exactly on the connector.
            Connector* connector = diagram->FindConnectorAt(point);
            const QPointF at = connector ? connector->GetCenter() : point;
            ZUndoStack::PushOrRun(new UndoDropComponentOnLine(wire, at, item, true, diagram));
        }
    }
    for (const QPointer<LinePathItem>& wire : qAsConst(wires)) {
        if (!wire)
            continue;
        for (const QPointF& point : diagram->GetConnectorPointsOnLine(wire.data()))
            ZUndoStack::PushOrRun(new UndoInsertConnectorItemCreate(wire.data(), point, diagram));
    }
    if (stack)
        stack->EndMacro();
}

void VNCircuitComponentGroup::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    const QList<GraphicsComponent*> children = GetComponents();
    if (children.size() == 1)
        children.first()->OnGroupDoubleClick(event);
}

QVariant VNCircuitComponentGroup::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange && scene()) {
        QPointF p = value.toPointF();
        if (mDragButtons == Qt::LeftButton) {
            // Rounds to the nearest multiple of 40: a proposed x of 130 is 3.25 steps and becomes
            // 120, and 150 is 3.75 steps and becomes 160.
            p = QPointF(static_cast<float>(std::round(p.x() / Grid) * Grid),
                static_cast<float>(std::round(p.y() / Grid) * Grid));
        }
        return QGraphicsItemGroup::itemChange(change, p);
    }
    if (change == ItemPositionHasChanged) {
        const QPointF now = value.toPointF();
        // The step since the last change, not since the press, because the labels have already
        // followed the earlier steps. Going from 120 to 160 shifts them by 40, and being put back
        // shifts them by -40.
        const QPointF d = now - mLastPos;
        mMoved = true;
        for (QGraphicsItem* child : childItems()) {
            if (auto* component = dynamic_cast<CircuitGraphicsItem*>(child))
                component->MoveLabelBy(d.x(), d.y());
        }
        mLastPos = now;
        emit NotifyComponentsMoving();
    }
    return QGraphicsItemGroup::itemChange(change, value);
}
