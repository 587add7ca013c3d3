/*
 * Paints a scene button and turns mouse and touch input on its icon into signals. The icon
 * rectangle is the shared state: painting in icon mode recomputes it, and the press and release
 * handlers test positions against it. Touch events are rewritten as mouse events and passed
 * straight to the same handlers, so both kinds of input follow one path. The release handler is
 * where the button type decides between a click and a toggle.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"

#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/TouchAsMouse.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include <cmath>

ZGraphicsButton::ZGraphicsButton(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    // Without this Qt delivers no touch events to the item, and the touch branch of sceneEvent
    // would not run.
    setAcceptTouchEvents(true);
}

void ZGraphicsButton::SetIcon(const QIcon& icon)
{
    mIcon = icon;
    // Zeroing the width alone makes the size empty, so the next real icon starts at the default:
    // 48 by 48 becomes 0 by 48 on a null icon, then 32 by 32.
    if (icon.isNull())
        mIconSize.setWidth(0);
    else if (mIconSize.isEmpty())
        mIconSize = QSizeF(32, 32);
}

void ZGraphicsButton::UpdateIconRect()
{
    // A 32 by 32 icon in a button of 100 by 40 is placed at (34, 4).
    mIconRect = QRectF((size().width() - mIconSize.width()) / 2, (size().height() - mIconSize.height()) / 2,
        mIconSize.width(), mIconSize.height());
}

QSizeF ZGraphicsButton::sizeHint(Qt::SizeHint which, const QSizeF&) const
{
    if (which == Qt::MaximumSize)
        return QSizeF(16777215, 16777215);
    return mIconSize;
}

void ZGraphicsButton::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsWidget::paint(painter, option, widget);
    if (mDisplayMode == 0) {
        if (mIcon.isNull() || mIconSize.isEmpty())
            return;
        // The button may have been resized since the last paint, and later presses are tested
        // against the rectangle computed here.
        UpdateIconRect();
        const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QBrush brush = painter->brush();
        if (mChecked)
            painter->setBrush(Qt::gray);
        if (mFramed)
            painter->drawRoundedRect(mIconRect, 5, 5);
        mIcon.paint(painter,
            QRect(int(mIconRect.x()) + 1, int(mIconRect.y()) + 1, int(mIconRect.width()),
                int(mIconRect.height())),
            Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        if (mChecked)
            painter->setBrush(brush);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    } else if (mDisplayMode == 1) {
        const QFont font = painter->font();
        painter->drawRoundedRect(QRectF(QPointF(), size()), 5, 5);
        painter->setFont(this->font());
        // The point is the left end of the text's baseline, not its top: a height of 40 with a 12
        // point font puts it at 26.
        painter->drawText(QPointF(0, int((size().height() + this->font().pointSizeF()) / 2)), mText);
        painter->setFont(font);
    }
}

void ZGraphicsButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The base handler ignores a press on an item that is neither movable nor selectable, so
    // accept must come after it. An accepted press makes the item the mouse grabber, which brings
    // it the release.
    QGraphicsWidget::mousePressEvent(event);
    if (mIconRect.contains(event->pos())) {
        event->accept();
        emit pressed();
    }
}

void ZGraphicsButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QGraphicsWidget::mouseReleaseEvent(event);
    // A release off the icon emits nothing, so pressed may go without a matching released.
    if (!mIconRect.contains(event->pos()))
        return;
    event->accept();
    emit released();
    if (mButtonType == 0) {
        emit clicked(false);
    } else if (mButtonType == 1) {
        // Flipped before the signal, so that a slot calling IsChecked sees the new state.
        mChecked = !mChecked;
        emit toggled(mChecked);
    }
}

bool ZGraphicsButton::sceneEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd)
        return QGraphicsWidget::sceneEvent(event);
    auto* touch = static_cast<QTouchEvent*>(event);
    if (touch->touchPoints().isEmpty())
        return QGraphicsWidget::sceneEvent(event);
    const QTouchEvent::TouchPoint& point = touch->touchPoints().first();
    QGraphicsSceneMouseEvent mouse(type == QEvent::TouchBegin
            ? QEvent::GraphicsSceneMousePress
            : (type == QEvent::TouchUpdate ? QEvent::GraphicsSceneMouseMove
                                           : QEvent::GraphicsSceneMouseRelease));
    FillMouseEventFromTouch(mouse, *touch);
    if (type == QEvent::TouchBegin) {
        mTouchMoved = false;
        mTouchStart = point.pos();
        mTouchTravel = 0;
        mousePressEvent(&mouse);
    } else if (type == QEvent::TouchUpdate) {
        mTouchMoved = true;
        // The maximum is kept rather than the last distance: a finger that goes 30 away and
        // returns to 2 still counts as having travelled 30.
        mTouchTravel = std::max(
            mTouchTravel, std::hypot(point.pos().x() - mTouchStart.x(), point.pos().y() - mTouchStart.y()));
        mouseMoveEvent(&mouse);
    } else {
        // The lift-off point counts too, as it may lie farther out than the last update.
        mTouchTravel = std::max(
            mTouchTravel, std::hypot(point.pos().x() - mTouchStart.x(), point.pos().y() - mTouchStart.y()));
        // A small wobble of the finger is still a tap; a drag is not.
        const IGUIAppearance* appearance = VelmarinAppearance::Instance();
        // With a start-drag distance of 10 and a factor of 2 the tolerance is 20: a travel of 20
        // is still a tap, 21 is a drag.
        const double tolerance
            = QApplication::startDragDistance() * (appearance ? appearance->GetControlSizeFactor() : 1);
        const bool dragged = mTouchTravel > tolerance;
        mTouchMoved = false;
        if (!dragged)
            mouseReleaseEvent(&mouse);
    }
    // Accepting the touch begin is what makes Qt send the later updates and the end to this item.
    event->accept();
    return true;
}
