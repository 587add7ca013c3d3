/*
 * Reverses a horizontal scroll bar's input: a click on one arrow takes the step of the other, and
 * a drag reaches QScrollBar as its mirror image about the point of the press. The press must
 * therefore come first, as it records that point for the moves that follow.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

ZRTLScroller::ZRTLScroller(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("ZRTLScroller"));
    setMouseTracking(false);
}

void ZRTLScroller::mousePressEvent(QMouseEvent* event)
{
    mPressX = event->pos().x();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const bool middleSetsPosition
        = style()->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition, &option, this);
    // At a press buttons() already includes the new button, so it is masked out to find others
    // still held.
    const bool otherButtonHeld = (event->buttons() & ~event->button()) != Qt::NoButton;
    const bool button
        = event->button() == Qt::LeftButton || (middleSetsPosition && event->button() == Qt::MiddleButton);
    if (maximum() == minimum() || otherButtonHeld || !button) {
        event->ignore();
        return;
    }
    // The arrows are swapped: one click, one step, no auto-repeat.
    switch (style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, event->pos(), this)) {
    case QStyle::SC_ScrollBarAddLine:
        triggerAction(QAbstractSlider::SliderSingleStepSub);
        event->accept();
        break;
    case QStyle::SC_ScrollBarSubLine:
        triggerAction(QAbstractSlider::SliderSingleStepAdd);
        event->accept();
        break;
    default:
        QScrollBar::mousePressEvent(event);
        break;
    }
}

void ZRTLScroller::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->pos().x();
    // Pressed at 100 and now at 130, the pointer is reported at 70. The screen position shifts by
    // the same 2 * (100 - 130) = -60, so that both stay in step.
    const QPointF local(2 * mPressX - x, event->localPos().y());
    const QPointF screen(event->screenPos().x() + 2 * (mPressX - x), event->screenPos().y());
    QMouseEvent mirrored(event->type(), local, screen, event->button(), event->buttons(), event->modifiers());
    QScrollBar::mouseMoveEvent(&mirrored);
    // The base class saw only the copy, so its answer is carried back to the real event.
    event->setAccepted(mirrored.isAccepted());
}
