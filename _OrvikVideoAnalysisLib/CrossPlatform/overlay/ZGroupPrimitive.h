#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

// A group of items drawn for the overlay; its bounds are those of its children.
class ZGroupPrimitive : public ZOverlayPrimitive<QGraphicsItemGroup>
{
public:
    using ZOverlayPrimitive<QGraphicsItemGroup>::ZOverlayPrimitive;

    QRectF boundingRect() const override;
};
