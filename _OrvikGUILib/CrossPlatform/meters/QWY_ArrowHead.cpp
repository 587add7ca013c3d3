/*
 * Builds a seven-point arrow outline from the stored measures and paints it at a given tip and
 * angle. The colour overload makes the pen, brush and shape, then hands over to the other, which
 * does the drawing.
 */
#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QTransform>

QWY_ArrowHead::QWY_ArrowHead(
    double headHalfWidth, double shaftLength, double headLength, double shaftHalfWidth, double extra)
    : mHeadHalfWidth(headHalfWidth)
    , mShaftLength(shaftLength)
    , mHeadLength(headLength)
    , mShaftHalfWidth(shaftHalfWidth)
    , mExtra(extra)
{
}

QPolygonF QWY_ArrowHead::GetShape() const
{
    const double a = mHeadHalfWidth;
    const double b = mShaftLength;
    const double c = mHeadLength;
    const double d = mShaftHalfWidth;
    // Both lengths count from the tip: with half widths 5 and 2, head length 8 and shaft length
    // 20, the head is 10 wide and the shaft, 4 wide, runs from y = 8 to y = 20.
    return QPolygonF({ QPointF(0, 0), QPointF(a, c), QPointF(d, c), QPointF(d, b), QPointF(-d, b),
        QPointF(-d, c), QPointF(-a, c) });
}

void QWY_ArrowHead::DrawPointerShape(
    QPainter* painter, const QPointF& position, double angle, const QColor& outline, const QColor& fill) const
{
    if (!painter)
        return;
    QPen pen(outline, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width whatever the painter's scale.
    pen.setCosmetic(true);
    DrawPointerShape(painter, GetShape(), position, angle, pen, QBrush(fill, Qt::SolidPattern));
}

void QWY_ArrowHead::DrawPointerShape(QPainter* painter, const QPolygonF& shape, const QPointF& position,
    double angle, const QPen& outline, const QBrush& fill) const
{
    if (!painter)
        return;
    painter->setPen(outline);
    painter->setBrush(fill);
    // Only the world transform is put back: a save and a restore would copy the whole state.
    const QTransform world = painter->worldTransform();
    const bool worldEnabled = painter->worldMatrixEnabled();
    // Moving before rotating makes the arrow turn about its tip.
    painter->translate(position);
    // The shape opens downwards, so the unrotated arrow points up.
    if (angle != 0.0)
        painter->rotate(angle);
    painter->drawPolygon(shape, Qt::OddEvenFill);
    painter->setWorldTransform(world);
    // Setting the world transform switches it on, so a painter that had it off needs this.
    if (!worldEnabled)
        painter->setWorldMatrixEnabled(false);
}
