#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

// A rectangle drawn for the overlay.
class ZRectPrimitive : public ZOverlayPrimitive<QGraphicsRectItem>
{
public:
    using ZOverlayPrimitive<QGraphicsRectItem>::ZOverlayPrimitive;
};
