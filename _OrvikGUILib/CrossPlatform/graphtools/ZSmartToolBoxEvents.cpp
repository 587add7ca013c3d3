#include "_OrvikGUILib/CrossPlatform/graphtools/UndoSmartToolBoxMouseMove.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>

// Focus, keys, the context menu and the mouse drag of a box.

bool ZSmartToolBox::sceneEvent(QEvent* event)
{
    return QGraphicsWidget::sceneEvent(event);
}

void ZSmartToolBox::SlotControlPointsResized(const QRectF&)
{
    ControlPointsResized.Raise(nullptr);
}

void ZSmartToolBox::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The default leaves the event ignored, so that the items below see it too.
    QGraphicsWidget::contextMenuEvent(event);
    ContextMenuRequested.Raise(event, this);
}

void ZSmartToolBox::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    if (mSuspended)
        return;
    FocusChanged.Raise(this);
    UpdateBorderLines();
    update();
    if (mShown && mAllowResizing && !mControlPointsShown)
        SetControlPointsVisible(true);
}

void ZSmartToolBox::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    if (mSuspended)
        return;
    FocusChanged.Raise(this);
    UpdateBorderLines();
    update();
    if (mHideControlPointsOnFocusOut && mControlPointsShown)
        SetControlPointsVisible(false);
}

void ZSmartToolBox::keyPressEvent(QKeyEvent* event)
{
    KeyPressed.Raise(event);
}

void ZSmartToolBox::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF position = mapToParent(event->pos());
    mLastPointerPoint = position;
    mPressPoint = position;
    if (mSuspended || mMouseHadNoButtons) {
        event->ignore();
        return;
    }
    if (mAllowMouseMoving && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        mControlHeld = event->modifiers() & Qt::ControlModifier;
        mPressedButtons = int(event->buttons());
        mDragStartPoint = position;
        mDragTravel = QPointF();
        mDraggedBeforePress = mDragged;
        QPointF local = event->pos();
        PressedAt.Raise(local);
    } else {
        event->ignore();
    }
    MousePressed.Raise(event);
}

void ZSmartToolBox::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    mLastPointerPoint = mapToParent(event->pos());
    if (!mDragEnabled || !mAllowMouseMoving || !(event->buttons() & Qt::LeftButton) || mSuspended) {
        event->ignore();
        return;
    }
    event->accept();
    // In the parent's steps: a read-out made smaller follows the mouse as one at its size.
    QPointF offset = mapToParent(event->pos()) - mapToParent(event->lastPos());
    if (!mAllowAxisMovementX)
        offset.setX(0);
    if (!mAllowAxisMovementY)
        offset.setY(0);
    // A read-out is dragged about its plot, not out under its edge. A box that stays put while a tool
    // follows the pointer (a stroke drawn from it) hands the pointer's own travel on.
    const QGraphicsWidget* parent = parentWidget();
    if (parent && mMoveWithMouse && ZReadoutArranger::IsReadout(*this)) {
        const QRectF inside(QPointF(), parent->size());
        const QRectF placed = mapRectToParent(rect());
        if (inside.contains(placed) || inside.intersects(placed)) {
            const QRectF moved = placed.translated(offset);
            const double dx
                = std::max(inside.left() - moved.left(), std::min(0.0, inside.right() - moved.right()));
            const double dy
                = std::max(inside.top() - moved.top(), std::min(0.0, inside.bottom() - moved.bottom()));
            // Only back towards the inside: a box larger than the plot is not pushed about.
            if (placed.width() <= inside.width())
                offset.rx() += dx;
            if (placed.height() <= inside.height())
                offset.ry() += dy;
        }
    }
    mDragTravel += offset;
    if (!mControlHeld && mMoveWithMouse) {
        moveBy(offset.x(), offset.y());
        if (!offset.isNull())
            mDragged = true;
    }
    DraggedBy.Raise(mControlHeld ? ControlMouseDrag : MouseDrag, offset);
}

void ZSmartToolBox::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF releasePoint = mapToParent(event->pos());
    if (releasePoint == mPressPoint)
        mPressedButtons = 0;
    if (mSuspended) {
        event->ignore();
        return;
    }
    bool handled = false;
    ZMouseReleaseEventArgs arguments(mPressPoint, releasePoint);
    MouseReleased.Raise(handled, arguments);
    if (mAllowMouseMoving && (mPressedButtons & Qt::LeftButton) && !handled) {
        // Undone and done again by the way the box went, which a read-out's edge may have cut short.
        const QPointF travelled
            = ZReadoutArranger::IsReadout(*this) ? mDragStartPoint + mDragTravel : releasePoint;
        auto* command = new UndoSmartToolBoxMouseMove(this, travelled, mDragStartPoint, mControlHeld);
        command->setText(mUndoText);
        command->SetDraggedBefore(mDraggedBeforePress);
        ZUndoStack::Instance()->Push(command);
        // The others keep clear of where it was put.
        ZReadoutArranger::RequestFor(this);
    }
    mPressedButtons = 0;
}

void ZSmartToolBox::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (mSuspended || mMouseHadNoButtons) {
        event->ignore();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    mControlHeld = event->modifiers() & Qt::ControlModifier;
    mPressedButtons = int(event->buttons());
    mDragStartPoint = mapToParent(event->pos());
    QPointF local = event->pos();
    DoubleClicked.Raise(local);
}

void ZSmartToolBox::moveEvent(QGraphicsSceneMoveEvent* event)
{
    QGraphicsWidget::moveEvent(event);
    Moved.Raise(*this, rect().topLeft());
}

void ZSmartToolBox::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    // A box resized by its owner (a table of new figures) draws its frame round its new size.
    UpdateBorderLines();
    SizeChanged.Raise(nullptr);
    Resized.Raise(*this, rect());
}
