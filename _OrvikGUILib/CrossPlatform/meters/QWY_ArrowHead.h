#pragma once

#include <QPolygonF>

class QBrush;
class QColor;
class QPainter;
class QPen;
class QPointF;

// The arrow shape of markers and drop indications: tip at the origin, head opening towards +y, shaft
// ending at y = shaft length. The fifth value is kept with the others but plays no part in drawing.
class QWY_ArrowHead
{
public:
    QWY_ArrowHead(
        double headHalfWidth, double shaftLength, double headLength, double shaftHalfWidth, double extra);
    virtual ~QWY_ArrowHead() = default;

    QPolygonF GetShape() const;
    // Tip at the position; angle 0 points up, 90 right, -90 left, -180 down. Leaves the pen and brush
    // set on the painter.
    void DrawPointerShape(QPainter* painter, const QPointF& position, double angle, const QColor& outline,
        const QColor& fill) const;
    // The same with the shape, the outline's pen and the fill's brush made once by the caller.
    void DrawPointerShape(QPainter* painter, const QPolygonF& shape, const QPointF& position, double angle,
        const QPen& outline, const QBrush& fill) const;

    double mHeadHalfWidth;
    double mShaftLength;
    double mHeadLength;
    double mShaftHalfWidth;
    double mExtra;
};
