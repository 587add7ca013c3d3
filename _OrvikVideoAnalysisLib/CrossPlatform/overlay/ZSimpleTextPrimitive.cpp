/*
 * Turns hover and mouse button events on a plain text into the primitive's events. While mPassive
 * is set, which is the default, the event is ignored and Qt can offer it to the items below.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

void ZSimpleTextPrimitive::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (mPassive) {
        event->ignore();
        return;
    }
    event->accept();
    HoverEntered.Raise(this, *event);
}

void ZSimpleTextPrimitive::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if (mPassive) {
        event->ignore();
        return;
    }
    event->accept();
    HoverLeft.Raise(this, *event);
}

void ZSimpleTextPrimitive::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (mPassive) {
        event->ignore();
        return;
    }
    // Accepting the press makes this item the mouse grabber, so the release arrives here too.
    event->accept();
    MousePressed.Raise(this, *event);
}

void ZSimpleTextPrimitive::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (mPassive) {
        event->ignore();
        return;
    }
    event->accept();
    MouseReleased.Raise(this, *event);
}
