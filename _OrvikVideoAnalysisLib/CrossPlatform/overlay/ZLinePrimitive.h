#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

// A line drawn for the overlay.
class ZLinePrimitive : public ZOverlayPrimitive<QGraphicsLineItem>
{
public:
    using ZOverlayPrimitive<QGraphicsLineItem>::ZOverlayPrimitive;
};
