/*
 * Turns the first point of a touch into a left-button press, so that mouse code can handle it.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/TouchAsMouse.h"

#include <QGraphicsSceneMouseEvent>
#include <QTouchEvent>

void FillMouseEventFromTouch(QGraphicsSceneMouseEvent& mouse, const QTouchEvent& touch)
{
    const QTouchEvent::TouchPoint& point = touch.touchPoints().first();
    mouse.setButtonDownScenePos(Qt::LeftButton, point.scenePos());
    mouse.setButtonDownScreenPos(Qt::LeftButton, point.screenPos().toPoint());
    mouse.setScenePos(point.scenePos());
    mouse.setScreenPos(point.screenPos().toPoint());
    // The last position equals the current one, so a handler that takes their difference sees no
    // movement.
    mouse.setLastScenePos(point.scenePos());
    mouse.setLastScreenPos(point.screenPos().toPoint());
    mouse.setPos(point.pos());
    mouse.setButtons(Qt::LeftButton);
    mouse.setButton(Qt::LeftButton);
    mouse.setModifiers(touch.modifiers());
    mouse.setAccepted(false);
}
