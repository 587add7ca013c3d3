#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

// A circle drawn for the overlay; it reports presses and releases, then Qt handles them.
class ZCirclePrimitive : public ZOverlayPrimitive<QGraphicsEllipseItem>
{
public:
    using ZOverlayPrimitive<QGraphicsEllipseItem>::ZOverlayPrimitive;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};
