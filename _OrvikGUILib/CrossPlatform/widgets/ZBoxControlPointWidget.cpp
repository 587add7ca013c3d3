/*
 * Lets a mouse or finger drag resize another widget, the owner. A press records the owner's
 * rectangle in parent and scene coordinates, each move computes a new rectangle from that record
 * and applies it at once, and the release passes the start and final geometry to the virtual
 * FinishResize. Mouse and touch share the pressed flag, while a second flag keeps the mouse out
 * during a touch sequence. The owner is a plain pointer that the handle does not own, so it must
 * stay alive as long as the handle is used.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTouchEvent>

ZBoxControlPointWidget::ZBoxControlPointWidget(
    QGraphicsItem* parent, QGraphicsWidget* owner, BoxControlPointType kind, bool resizable)
    : QGraphicsWidget(parent)
    , mResizable(resizable)
    , mOwner(owner)
    , mKind(kind)
{
    setFocusPolicy(Qt::ClickFocus);
    // Without this Qt delivers no touch events to sceneEvent.
    setAcceptTouchEvents(true);
    resize(HandleSize, HandleSize);
    if (resizable)
        setCursor(BoxControlPointKinds::Cursor(kind));
    if (!owner)
        return;
    UpdatePosition();
    // Read once here: a minimum the owner gets later does not reach the handle. A minimum of 0
    // leaves that direction without a limit.
    mMinimumHeight = owner->minimumHeight();
    mMinimumWidth = owner->minimumWidth();
    mHasMinimumHeight = mMinimumHeight > 0;
    mHasMinimumWidth = mMinimumWidth > 0;
}

void ZBoxControlPointWidget::UpdatePosition()
{
    if (!mOwner)
        return;
    if (!BoxControlPointKinds::IsKind(mKind)) {
        setPos(0, 0);
        return;
    }
    // Half of 44 is 22, so an anchor at (200, 100) puts the handle at (178, 78). The anchor is in
    // the owner's coordinates, which are the handle's parent coordinates when the owner is its
    // parent.
    const double half = HandleSize / 2;
    setPos(BoxControlPointKinds::Anchor(mKind, mOwner->rect()) - QPointF(half, half));
}

void ZBoxControlPointWidget::OnOwnerGeometryChanged(QGraphicsWidget&, const QRectF&)
{
    UpdatePosition();
}

void ZBoxControlPointWidget::OnOwnerMoved(QGraphicsWidget&, const QPointF&)
{
}

QRectF ZBoxControlPointWidget::GetResizedRect(const QPointF& scenePoint) const
{
    using namespace BoxControlPointKinds;
    if (!mOwner)
        return QRectF();
    // Working from the rectangle at the press, not the current one, keeps the opposite edge fixed
    // and lets no error build up over many moves.
    const QRectF& start = mStartSceneRect;
    QRectF r = start;
    if (MovesLeft(mKind))
        r.setLeft(scenePoint.x());
    if (MovesRight(mKind))
        r.setRight(scenePoint.x());
    if (MovesTop(mKind))
        r.setTop(scenePoint.y());
    if (MovesBottom(mKind))
        r.setBottom(scenePoint.y());
    // Noted before normalized() swaps the edges, since afterwards the side the box was dragged to
    // can no longer be told.
    const bool flippedX = r.left() > r.right();
    const bool flippedY = r.top() > r.bottom();
    r = r.normalized();
    // The box grows back to its minimum away from the edge that stayed still. With a start from
    // 100 to 300 and a minimum of 80, the left handle at 250 leaves 50, so left becomes 220. The
    // right handle at 50 flips the box to 50 to 100, so left becomes 20 and the box ends at the
    // old left edge, 100.
    if (mHasMinimumWidth && r.width() < mMinimumWidth) {
        if (MovesLeft(mKind) && !flippedX)
            r.setLeft(start.right() - mMinimumWidth);
        else if (MovesLeft(mKind))
            r.setRight(start.right() + mMinimumWidth);
        else if (MovesRight(mKind) && !flippedX)
            r.setRight(start.left() + mMinimumWidth);
        else if (MovesRight(mKind))
            r.setLeft(start.left() - mMinimumWidth);
    }
    // The same rule vertically: with a start from 100 to 300 and a minimum of 80, the bottom
    // handle at 130 gives a bottom of 180.
    if (mHasMinimumHeight && r.height() < mMinimumHeight) {
        if (MovesTop(mKind) && !flippedY)
            r.setTop(start.bottom() - mMinimumHeight);
        else if (MovesTop(mKind))
            r.setBottom(start.bottom() + mMinimumHeight);
        else if (MovesBottom(mKind) && !flippedY)
            r.setBottom(start.top() + mMinimumHeight);
        else if (MovesBottom(mKind))
            r.setTop(start.top() - mMinimumHeight);
    }
    return r;
}

QRectF ZBoxControlPointWidget::OwnerGeometry() const
{
    return mOwner ? QRectF(mOwner->pos(), mOwner->rect().size()) : QRectF();
}

void ZBoxControlPointWidget::RecordStart()
{
    if (!mOwner)
        return;
    // The parent-coordinate copy is compared at the release; the scene copy is what the drag is
    // computed from.
    mStartGeometry = OwnerGeometry();
    mStartSceneRect = QRectF(mOwner->scenePos(), mOwner->rect().size());
}

void ZBoxControlPointWidget::ResizeTo(const QPointF& scenePoint)
{
    // Does not test mOwner: both callers do so first. Just the corner is mapped to the parent
    // below, the size is kept.
    QRectF r = GetResizedRect(scenePoint);
    // An owner without a parent item sits in scene coordinates.
    if (QGraphicsItem* parent = mOwner->parentItem())
        r.moveTopLeft(parent->mapFromScene(r.topLeft()));
    mOwner->setGeometry(r);
    mOwner->setProperty("UserResized", true);
}

void ZBoxControlPointWidget::Release()
{
    // The press flag stays set while FinishResize runs, so IsPressed is still true in slots of
    // ResizedSignal.
    if (mPressed && mOwner)
        FinishResize(mStartGeometry, OwnerGeometry());
    mPressed = false;
}

void ZBoxControlPointWidget::FinishResize(const QRectF& startGeometry, const QRectF& newGeometry)
{
    // A press and release without a change reports nothing.
    if (newGeometry == startGeometry)
        return;
    mOwner->setGeometry(newGeometry);
    if (!mOwner->isVisible())
        mOwner->show();
    emit ResizedSignal(newGeometry);
}

void ZBoxControlPointWidget::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt can make mouse events out of a touch; taking them as well would start a second drag on
    // the same handle.
    if (mTouchActive) {
        event->ignore();
        return;
    }
    // A fixed handle swallows the press so that it does not reach items beneath, and leaves
    // mPressed false so that moves do nothing.
    if (!mResizable) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    mPressed = true;
    RecordStart();
    event->accept();
}

void ZBoxControlPointWidget::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mPressed || !mOwner || mTouchActive)
        return;
    ResizeTo(event->scenePos());
    event->accept();
}

void ZBoxControlPointWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mTouchActive)
        return;
    if (event->button() == Qt::LeftButton)
        Release();
    mPressed = false;
    event->accept();
}

void ZBoxControlPointWidget::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    emit FocusInSignal();
}

void ZBoxControlPointWidget::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    emit FocusOutSignal();
}

bool ZBoxControlPointWidget::sceneEvent(QEvent* event)
{
    // The cast holds for touch events alone, so call this in the touch cases and nowhere else.
    const auto touchPoints = [event] { return static_cast<QTouchEvent*>(event)->touchPoints(); };
    switch (event->type()) {
    case QEvent::TouchBegin:
        mTouchActive = true;
        mPressed = true;
        if (!mResizable) {
            event->setAccepted(false);
            return true;
        }
        if (touchPoints().isEmpty())
            return false;
        RecordStart();
        // Qt sends the updates and the end of a sequence to an item that accepted its beginning.
        event->accept();
        return true;
    case QEvent::TouchUpdate:
        if (touchPoints().isEmpty())
            return false;
        // The first finger alone drives the handle. Its position comes in the handle's
        // coordinates, while GetResizedRect expects the scene's.
        if (mPressed && mOwner && mResizable)
            ResizeTo(mapToScene(touchPoints().first().pos()));
        return true;
    case QEvent::TouchEnd:
        if (mResizable)
            Release();
        mPressed = false;
        // The sequence is over: the mouse may drive the handle again.
        mTouchActive = false;
        event->accept();
        return true;
    // A cancelled touch skips FinishResize: no signal is sent, and the owner keeps the geometry of
    // the last update.
    case QEvent::TouchCancel:
        mPressed = false;
        mTouchActive = false;
        event->accept();
        return true;
    default:
        return QGraphicsWidget::sceneEvent(event);
    }
}

QSizeF ZBoxControlPointWidget::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    // One answer for every kind of hint makes the handle a fixed size in a layout.
    return QSizeF(HandleSize, HandleSize);
}

void ZBoxControlPointWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPointF centre(HandleSize / 2, HandleSize / 2);
    // The mark keeps its size in device pixels at any zoom.
    const QRectF device(centre - QPointF(MarkPixels / 2, MarkPixels / 2), QSizeF(MarkPixels, MarkPixels));
    // Mapping 10 device pixels back gives the local size: at a zoom of 2 that is 5, so the radius
    // is 2.5. The rest of the 44 by 44 square is left unpainted but still takes presses.
    const QRectF mapped = painter->deviceTransform().inverted().mapRect(device);
    QRadialGradient gradient(QPointF(20, 20), 10);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(188, 202, 255));
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setOpacity(1);
    painter->setBrush(gradient);
    painter->drawEllipse(centre, mapped.width() / 2, mapped.height() / 2);
    painter->restore();
}
