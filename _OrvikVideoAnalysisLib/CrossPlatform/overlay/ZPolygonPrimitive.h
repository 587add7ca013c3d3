#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

// A polygon drawn for the overlay.
class ZPolygonPrimitive : public ZOverlayPrimitive<QGraphicsPolygonItem>
{
public:
    using ZOverlayPrimitive<QGraphicsPolygonItem>::ZOverlayPrimitive;
};
