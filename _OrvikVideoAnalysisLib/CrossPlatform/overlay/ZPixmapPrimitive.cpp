/*
 * Draws the outline after the AfterPaint handlers, so a pen they leave set shapes it.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZPixmapPrimitive.h"

#include <QPainter>

void ZPixmapPrimitive::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    ZOverlayPrimitive<QGraphicsPixmapItem>::paint(painter, option, widget);
    painter->drawRect(boundingRect());
}
