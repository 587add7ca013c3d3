/*
 * Places and paints the trigger arrow and turns mouse and keyboard input into trigger settings. A
 * drag or key goes through SetTriggerLevel or SetTriggerType, which pass the value to the trigger
 * manager and call UpdatePosition, so the arrow follows the stored level and not the pointer. A
 * drag relies on the position and level that mousePressEvent recorded. Painting reads the type,
 * the enabled state and the focus, so a change to one of them needs a repaint.
 */
#include "CrossPlatform/scope/VNScopeTriggerControl.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {

// The arrow relative to its tip, pointing up.
QPolygonF TriggerArrow()
{
    // The tip is the origin, so a rotation turns the arrow about its tip. Its length of 25 equals
    // ArrowLength.
    return QPolygonF({ QPointF(0, 0), QPointF(7, 9), QPointF(3, 9), QPointF(3, 25), QPointF(-3, 25),
        QPointF(-3, 9), QPointF(-7, 9) });
}

void DrawArrow(QPainter* painter, const QPointF& tip, double angle, const QColor& outline, const QColor& fill)
{
    // QTransform applies the later call to the points first: the arrow is turned about its tip and
    // then moved to the place. At -180 degrees the tail end (0, 25) lands at (0, -25) from the
    // tip, so the arrow points down.
    QTransform turn;
    turn.translate(tip.x(), tip.y());
    turn.rotate(angle);
    painter->setPen(QPen(outline, 1));
    painter->setBrush(fill);
    painter->drawPolygon(turn.map(TriggerArrow()));
}

} // namespace

QColor VNScopeTriggerControl::CurrentOutlineColor() const
{
    QColor colour = mTriggerEnabled ? mEnabledOutline : mDisabledOutline;
    const bool focus = hasFocus();
    // Focus makes the arrow more opaque: 200 instead of 100 when enabled, 150 instead of 70 when
    // disabled.
    colour.setAlpha(mTriggerEnabled ? (focus ? mEnabledAlphaFocus : mEnabledAlpha)
                                    : (focus ? mDisabledAlphaFocus : mDisabledAlpha));
    return colour;
}

QColor VNScopeTriggerControl::CurrentFillColor() const
{
    QColor colour = mTriggerEnabled ? mArrowFill : mDisabledFill;
    // The alpha is taken from the outline, so fill and outline fade together.
    colour.setAlpha(CurrentOutlineColor().alpha());
    return colour;
}

void VNScopeTriggerControl::UpdatePosition()
{
    if (!mLevelAxis || !mTimeAxis)
        return;
    const double x = mTimeAxis->scenePos().x() + mTimeAxis->ValueToPixel(0.0);
    const double y = mLevelAxis->scenePos().y() + mLevelAxis->ValueToPixel(mLevel.GetValue());
    // A position that is not a number leaves the arrow where it last was.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const QSizeF size = this->size();
    // The item's centre ends up on the trigger point plus the offsets. For a point at (100, 200),
    // a size of 37.5 by 62.5, offsets of 1 and no parent, the position is (82.25, 169.75) and the
    // centre (101, 201).
    QPointF point(x + size.width() / 2.0, y - size.height() / 2.0);
    if (QGraphicsItem* parent = parentItem())
        point = parent->mapFromScene(point);
    setPos(point.x() + mHorizontalOffset - size.width(), point.y() + mVerticalOffset);
    update();
}

void VNScopeTriggerControl::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mPressPosition = event->scenePos();
    mLevelAtPress = mLevel.GetValue();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void VNScopeTriggerControl::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // Measured from the press and not from the last move, so rounding to whole pixels does not add
    // up over a long drag.
    const double dy = event->scenePos().y() - mPressPosition.y();
    if (dy != 0.0 && mLevelAxis) {
        // Screen y grows downwards: moving up raises the level.
        SetTriggerLevel(mLevelAtPress - mLevelAxis->PixelsToValueSpan(int(std::trunc(dy))));
        event->accept();
    }
}

void VNScopeTriggerControl::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    setCursor(Qt::OpenHandCursor);
    event->accept();
}

void VNScopeTriggerControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // A digit sets the level outright in its present unit: 7 gives 7.0.
        SetTriggerLevel(double(key - Qt::Key_0));
    } else if (key == Qt::Key_R) {
        SetTriggerType(RisingEdge);
    } else if (key == Qt::Key_F) {
        SetTriggerType(FallingEdge);
    } else if (control
        && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
        // Nudges the handle beside the trigger point; the key stays for others.
        if (key == Qt::Key_Up)
            --mVerticalOffset;
        else if (key == Qt::Key_Down)
            ++mVerticalOffset;
        else if (key == Qt::Key_Left)
            --mHorizontalOffset;
        else
            ++mHorizontalOffset;
        UpdatePosition();
        event->ignore();
        return;
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const double step = key == Qt::Key_Up ? mLevelStep : -mLevelStep;
        SetTriggerLevel(mLevel.GetValue() + step);
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Moves only the item, so the next UpdatePosition puts it back; the nudges with Control
        // last because they are kept in the offsets.
        moveBy(key == Qt::Key_Left ? -5.0 : 5.0, 0.0);
    } else {
        event->ignore();
        return;
    }
    event->accept();
    update();
}

void VNScopeTriggerControl::focusInEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusInEvent(event);
    // Focus changes the alpha of both colours, so the arrow has to be painted again.
    update();
}

void VNScopeTriggerControl::focusOutEvent(QFocusEvent* event)
{
    QGraphicsWidget::focusOutEvent(event);
    update();
}

void VNScopeTriggerControl::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QColor outline = CurrentOutlineColor();
    const QColor fill = CurrentFillColor();
    const QRectF area = rect();
    const QPointF centre = area.center();
    const auto drawLine = [&](double width) {
        QPen pen(outline, width);
        // A flat cap ends the line exactly at the item's edges, even at width 3.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::BevelJoin);
        painter->setPen(pen);
        painter->drawLine(QPointF(area.left(), centre.y()), QPointF(area.right(), centre.y()));
    };
    switch (mTriggerType) {
    case 0:
    case 1:
        drawLine(3);
        break;
    case 2:
    case 4:
        drawLine(1);
        DrawArrow(painter, centre, 0.0, outline, fill);
        break;
    case 3:
    case 5:
        drawLine(1);
        DrawArrow(painter, centre, -180.0, outline, fill);
        break;
    // Drawn without a level line: turned by 90 degrees, the arrow points right with its tip on the
    // item's right edge.
    case 6:
        DrawArrow(painter, QPointF(area.right(), centre.y()), 90.0, outline, fill);
        break;
    default:
        break;
    }
    painter->restore();
}
