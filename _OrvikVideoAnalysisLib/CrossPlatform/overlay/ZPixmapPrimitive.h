#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

// A picture drawn for the overlay, outlined with the painter's pen after it is painted.
class ZPixmapPrimitive : public ZOverlayPrimitive<QGraphicsPixmapItem>
{
public:
    using ZOverlayPrimitive<QGraphicsPixmapItem>::ZOverlayPrimitive;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
