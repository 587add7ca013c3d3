#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

// A plain text drawn for the overlay; unless passive it takes hover and mouse buttons and reports
// them.
class ZSimpleTextPrimitive : public ZOverlayPrimitive<QGraphicsSimpleTextItem>
{
public:
    using ZOverlayPrimitive<QGraphicsSimpleTextItem>::ZOverlayPrimitive;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};
