/*
 * Raises the overlay's event before QGraphicsEllipseItem handles the same event, so what a handler
 * sets on it is there when Qt's handling starts.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"

#include <QGraphicsSceneMouseEvent>

void ZCirclePrimitive::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    MousePressed.Raise(this, *event);
    QGraphicsEllipseItem::mousePressEvent(event);
}

void ZCirclePrimitive::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    MouseReleased.Raise(this, *event);
    QGraphicsEllipseItem::mouseReleaseEvent(event);
}
