#pragma once
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

// Rectangle fitting and point-distance helpers shared by the displays. They work in the coordinates
// they are given; distances are squared. Pure functions, any thread.

// Modes of ScaleRectToSize.
enum ScaleRectMode {
    ScaleRectKeepAspect = 1, // fit inside, centred
    ScaleRectFill = 2 // cover the frame, placed at the origin
};

// The largest rectangle of the ratio (width / height) inside the frame, centred on it.
QRect FitAspectRatioInRect(double aspectRatio, const QRect& frame);

QRect ScaleRectToSize(int mode, const QSize& size, const QRect& frame);
QRectF ScaleRectToSize(int mode, const QSizeF& size, const QRectF& frame);

// The rectangle shrunk to fit the bounds and moved inside them.
QRectF ConstrainRectInRect(const QRectF& rect, const QRectF& bounds);

bool IsWithinHorizontalExtent(const QRectF& rect, qreal x);
bool IsWithinVerticalExtent(const QRectF& rect, qreal y);

// Writes the point of the segment closest to p; true when the foot of the perpendicular lies in
// [a, b) of the segment.
bool ClosestPointOnSegment(const QPointF& p, const QPointF& a, const QPointF& b, QPointF& closest);
bool ClosestPointOnSegment(const QPointF& p, const QLineF& segment, QPointF& closest);

qreal SquaredDistance(const QPointF& p1, const QPointF& p2);
qreal SquaredDistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
qreal SquaredDistanceToSegment(const QPointF& p, const QLineF& segment);

// 0 inside the rectangle (edges included), else the squared distance to the nearest edge.
qreal SquaredDistanceToRectOutline(const QRectF& rect, const QPointF& p);

// Equal up to rounding: per coordinate relatively (factor 1e12), or within 1e-12 where one of the two
// is zero.
bool FuzzyEqualPoints(const QPointF& a, const QPointF& b);
// The four coordinates are equal under Qt's fuzzy comparison.
bool FuzzyEqualRects(const QRectF& a, const QRectF& b);
