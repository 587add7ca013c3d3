#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZPolygonPrimitive.h"

// An arrowhead whose tip is at the item's origin and which points along +x, sized from the overlay's
// handle radius.
class ZArrowPrimitive : public ZPolygonPrimitive
{
public:
    explicit ZArrowPrimitive(QGraphicsItem* parent);

    QRectF boundingRect() const override;

    double mLength = 24.0;
    double mWidth = 6.0;
    double mNotch = 6.0;

private:
    void BuildPolygon();
};
