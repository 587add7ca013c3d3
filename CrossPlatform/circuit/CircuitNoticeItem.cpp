/*
 * Draws a framed notice that Show places and times, and that the timer or Dismiss hides again.
 * Placement, frame and repaint area all use the same padded boundingRect, so they stay in step
 * with the text.
 */
#include "CrossPlatform/circuit/CircuitNoticeItem.h"

#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QPainter>

#include <algorithm>

CircuitNoticeItem::CircuitNoticeItem(QGraphicsItem* diagram)
    : QGraphicsSimpleTextItem(diagram)
    , mShownTimer(ZTimer::SingleShot)
{
    setZValue(ZValue);
    setAcceptedMouseButtons(Qt::NoButton);
    setBrush(QColor(0x40, 0x40, 0x40));
    hide();
    mShownTimer.SetInterval(ShownMs);
    mShownTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &CircuitNoticeItem::OnShownTimer));
}

CircuitNoticeItem::~CircuitNoticeItem()
{
    mShownTimer.Stop();
}

void CircuitNoticeItem::Show(const QString& text, const QPointF& point, const QRectF& visible)
{
    setFont(CircuitComponentLabelItem::LabelFont());
    setText(text);
    const QRectF box = boundingRect();
    // A box of 112 by 32 for point (200, 100) gets the corner (144, 56), which leaves a gap of 12
    // above the point.
    QPointF at(point.x() - box.width() / 2, point.y() - box.height() - 2 * Padding);
    if (visible.isValid()) {
        // In a visible area smaller than the box the left and top edges win, so the start of the
        // text shows.
        at.setX(std::max(visible.left(), std::min(at.x(), visible.right() - box.width())));
        at.setY(std::max(visible.top(), std::min(at.y(), visible.bottom() - box.height())));
    }
    // The padding puts the box's corner left of and above the item's origin, hence the shift.
    setPos(at - box.topLeft());
    show();
    update();
    // A notice that replaces another gets the full time.
    mShownTimer.Stop();
    mShownTimer.Start();
}

void CircuitNoticeItem::Dismiss()
{
    mShownTimer.Stop();
    hide();
}

QRectF CircuitNoticeItem::boundingRect() const
{
    return QGraphicsSimpleTextItem::boundingRect().adjusted(-Padding, -Padding, Padding, Padding);
}

void CircuitNoticeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(QPen(QColor(0xd9, 0x42, 0x3a), 2));
    painter->setBrush(QColor(0xff, 0xf4, 0xf2));
    // Inset by half the pen's width, so the frame stays inside boundingRect.
    painter->drawRoundedRect(boundingRect().adjusted(1, 1, -1, -1), 4, 4);
    painter->setFont(font());
    painter->setPen(QPen(brush(), 1));
    painter->drawText(QGraphicsSimpleTextItem::boundingRect(), Qt::AlignCenter | Qt::TextDontClip, text());
    painter->restore();
}

void CircuitNoticeItem::OnShownTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    hide();
}
