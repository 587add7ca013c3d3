/*
 * Draws the selection frame around a workbook item and turns mouse input on it into geometry
 * changes and drags. The frame is larger than the item by a margin, and the item's position,
 * geometry and selection events keep it in step. A press on the frame begins a geometry change,
 * moving far enough hands the drag to the scene, and the release pushes the resulting undo
 * command. The flag mBusy is shared by selection, handles and frame presses, and keeps repeated
 * presses on the frame from raising the activity event again.
 */
#include "CrossPlatform/workbook/StdWorkbookItemEditor.h"
#include "CrossPlatform/workbook/BoxControlPoint.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QApplication>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QUndoCommand>

StdWorkbookItemEditor::StdWorkbookItemEditor(WorkbookPageContentScene* scene, WorkbookItem* item)
    : WorkbookItemEditor(scene, item)
{
    if (!item)
        return;
    // Each handler is removed before it is added, so it is subscribed once even if it was there
    // already.
    item->PositionChangedEvent.RemoveHandler(ZTwoArgDelegate(this, &StdWorkbookItemEditor::OnItemMoved));
    item->PositionChangedEvent.AddHandler(ZTwoArgDelegate(this, &StdWorkbookItemEditor::OnItemMoved));
    item->GeometryChangedEvent.RemoveHandler(
        ZTwoArgDelegate(this, &StdWorkbookItemEditor::OnItemGeometryChanged));
    item->GeometryChangedEvent.AddHandler(
        ZTwoArgDelegate(this, &StdWorkbookItemEditor::OnItemGeometryChanged));
    item->SelectionChangedEvent.RemoveHandler(
        ZTwoArgDelegate(this, &StdWorkbookItemEditor::OnItemSelectionChanged));
    item->SelectionChangedEvent.AddHandler(
        ZTwoArgDelegate(this, &StdWorkbookItemEditor::OnItemSelectionChanged));
    const double m = FrameMargin();
    // With a margin of 5, an item at (100, 100) of 200 by 50 gets a frame at (95, 95) of 210 by
    // 60.
    setGeometry(item->sceneBoundingRect().adjusted(-m, -m, m, m));
    // Relies on the control point types being consecutive values, with the top left one first.
    for (int kind = ControlPointTopLeft; kind <= ControlPointBottomRight; ++kind) {
        auto* handle = new BoxControlPoint(scene, this, item, BoxControlPointType(kind));
        handle->PressedEvent.AddHandler(ZTwoArgDelegate(this, &StdWorkbookItemEditor::OnHandlePressed));
        mHandles << handle;
    }
    if (scene && scene->IsLocked())
        SetHandlesVisible(false);
}

StdWorkbookItemEditor::~StdWorkbookItemEditor()
{
    // The handles go first: their subscriptions to the item and to this editor end with them.
    for (ControlPoint*& handle : mHandles) {
        delete handle;
        handle = nullptr;
    }
    mHandles.clear();
}

double StdWorkbookItemEditor::FrameMargin()
{
    ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
    // Nine view pixels are measured in scene units, so the frame keeps its thickness on screen: at
    // twofold zoom they come to about 4.5 units. Without a transformer or a mapped area the margin
    // is 5.
    const QPolygonF mapped = transformer ? transformer->MapViewRectToScene(QRect(0, 0, 9, 9)) : QPolygonF();
    return mapped.isEmpty() ? 5.0 : mapped.boundingRect().width();
}

QRectF StdWorkbookItemEditor::ItemRectInEditor() const
{
    return mItem ? mapRectFromItem(mItem, mItem->boundingRect()) : QRectF();
}

QPainterPath StdWorkbookItemEditor::shape() const
{
    // Qt uses the shape for hit tests, so the hole lets the mouse reach the item inside. Without
    // an item the hole is empty and the whole rectangle counts.
    QPainterPath ring;
    ring.addRect(rect());
    QPainterPath inner;
    inner.addRect(ItemRectInEditor());
    return ring.subtracted(inner);
}

void StdWorkbookItemEditor::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // A locked page shows a plain outline, whether or not the item is selected.
    if (mScene && mScene->IsLocked()) {
        if (appearance)
            painter->setPen(appearance->GetEditFramePen());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect().adjusted(2, 2, -2, -2));
        return;
    }
    if (!mItem || !mItem->isSelected() || mHandles.isEmpty())
        return;
    // Taking the first handle is valid only because an empty list has returned above.
    const bool highlighted = mHovered || mHandles.first()->IsActive();
    QBrush brush(Qt::blue);
    if (appearance)
        brush = highlighted ? appearance->GetActiveSelectionBrush() : appearance->GetSelectionBrush();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPath(shape());
}

void StdWorkbookItemEditor::RepaintFrame()
{
    const QRectF r = rect();
    const QRectF inner = ItemRectInEditor();
    // Four bands cover the frame and spare the display inside a repaint. For a frame of 210 by 60
    // with a margin of 5, the top band is 210 by 5 and the left one 5 by 60, so the corners belong
    // to two bands.
    const QRectF bands[] = { QRectF(r.left(), r.top(), r.width(), inner.top() - r.top()),
        QRectF(r.left(), r.top(), inner.left() - r.left(), r.height()),
        QRectF(inner.right(), r.top(), r.right() - inner.right(), r.height()),
        QRectF(r.left(), inner.bottom(), r.width(), r.bottom() - inner.bottom()) };
    if (QGraphicsScene* s = scene())
        for (const QRectF& band : bands)
            s->update(mapRectToScene(band));
}

void StdWorkbookItemEditor::RepaintOldPlace()
{
    // The frame reaches past the page where a display fills the page to its edge; the view's own
    // repaint of the frame's old place left that part on screen, so the place is repainted here.
    if (QGraphicsScene* s = scene())
        s->update(sceneBoundingRect());
}

void StdWorkbookItemEditor::OnItemMoved(WorkbookItem&, const QPointF&)
{
    if (!mItem)
        return;
    const double m = FrameMargin();
    const QPointF target = mItem->scenePos() - QPointF(m, m);
    if (target != pos()) {
        // Has to run before the move, since afterwards the bounding rectangle is that of the new
        // place.
        RepaintOldPlace();
        setPos(target);
    }
}

void StdWorkbookItemEditor::OnItemGeometryChanged(WorkbookItem&, const QRectF& geometry)
{
    if (!mItem)
        return;
    const double m = FrameMargin();
    const QRectF wanted = geometry.adjusted(-m, -m, m, m);
    // Only the size is handled here; the position is followed in OnItemMoved.
    if (wanted.size() != size()) {
        RepaintOldPlace();
        resize(wanted.size());
    }
}

void StdWorkbookItemEditor::OnItemSelectionChanged(WorkbookItem&, bool selected)
{
    if (!mItem)
        return;
    // Selecting clears the flag, so the next press on the frame raises the activity event;
    // deselecting sets it.
    mBusy = !selected;
    RepaintFrame();
}

void StdWorkbookItemEditor::OnHandlePressed(ControlPoint&, bool)
{
    if (!mItem)
        return;
    mBusy = true;
    // Raised at every handle press, whatever the flag was before; a following press on the frame
    // then stays silent.
    EditorActivityEvent.Raise(*mItem, false);
    RepaintFrame();
}

void StdWorkbookItemEditor::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsWidget::hoverEnterEvent(event);
    RepaintFrame();
}

void StdWorkbookItemEditor::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const bool wasHovered = mHovered;
    // A handle may lie over the frame, and a point on it does not count as hovering the frame.
    mHovered = shape().contains(event->pos()) && !AnyHandleContains(event->pos());
    event->setAccepted(mHovered);
    if (mHovered != wasHovered)
        RepaintFrame();
}

void StdWorkbookItemEditor::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    event->accept();
    mHovered = false;
    RepaintFrame();
}

void StdWorkbookItemEditor::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mItem) {
        QGraphicsWidget::mousePressEvent(event);
        return;
    }
    // Has to precede the test of mBusy: when the item reports its selection,
    // OnItemSelectionChanged clears the flag and the event below is raised.
    if (!mItem->isSelected())
        mItem->setSelected(true);
    if (!mBusy) {
        EditorActivityEvent.Raise(*mItem, false);
        mBusy = true;
        RepaintFrame();
    }
    mDragging = true;
    // Paired with EndGeometryChange in the release handler.
    mItem->BeginGeometryChange(0);
    if (mScene) {
        // Takes the keyboard away from the item that had it, while the scene itself gets the
        // focus.
        mScene->setFocusItem(nullptr);
        mScene->setFocus(Qt::MouseFocusReason);
    }
    event->accept();
}

void StdWorkbookItemEditor::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mItem || !mDragging) {
        QGraphicsWidget::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        mItem->SetToolBarVisible(false);
        // Measured from the point of the press, as the sum of both directions: 6 across and 5 down
        // make 11, enough for Qt's usual distance of 10.
        const QPointF travelled = event->scenePos() - event->buttonDownScenePos(Qt::LeftButton);
        if (travelled.manhattanLength() >= QApplication::startDragDistance() && mScene)
            mScene->StartItemDrag(mItem, event);
    }
    event->accept();
}

void StdWorkbookItemEditor::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mItem && mDragging && event->button() == Qt::LeftButton) {
        // A null result means there is nothing to undo, and nothing is pushed.
        if (QUndoCommand* command = mItem->EndGeometryChange())
            ZUndoStack::Instance()->Push(command);
    }
    mDragging = false;
    event->accept();
}
