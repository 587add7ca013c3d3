#pragma once
#include <QLineF>
#include <QPointF>
#include <QRectF>

// Plane geometry of the overlay tools: circles through three handles and where lines leave
// rectangles. No state; each returns whether it succeeded and leaves its outputs untouched when not.
// Equality and zero tests use the double machine epsilon.
namespace OverlayGeometry {

constexpr double Epsilon = 2.220446049250313e-16;
constexpr double RadiansToDegrees = 57.29577951308232;

// The circle through three points, trying the six orders of the points until one suits the slope
// formula; false for collinear or coincident points.
bool CircleThroughPoints(
    const QPointF& p1, const QPointF& p2, const QPointF& p3, QPointF& centre, double& radius);
// The circle through A, B, C in this order; false when the chords have the same slope.
bool CircleFromOrderedPoints(
    const QPointF& a, const QPointF& b, const QPointF& c, QPointF& centre, double& radius);
// True when a chord of the order is horizontal or vertical in a way the slope formula cannot take.
bool IsUnsafeCircleOrder(const QPointF& a, const QPointF& b, const QPointF& c);
// The first crossing of the segment A-B with the rectangle's border; with an angle, also the angle
// from the segment to the crossed side.
bool IntersectSegmentWithRect(
    const QRectF& rect, const QPointF& a, const QPointF& b, QPointF& crossing, double* angle = nullptr);
// Where the line from the rectangle's centre to the point leaves it; false for a point inside.
bool RectBorderPointTowards(const QRectF& rect, const QPointF& point, QPointF& crossing);
// Where the ray from the line's first point at the angle (degrees, clockwise on screen) leaves the
// rectangle, within width + height of the start.
bool RectBorderPointAlongAngle(const QRectF& rect, const QLineF& line, double angle, QPointF& crossing);
// The distance from the centre of a rectangle centred on the origin to its border at the angle.
bool RectCentreToBorderDistance(const QRectF& rect, double angle, double& distance);
// The point at distance x from P on the line P-Q, beyond P away from Q; false when P equals Q.
bool PointBeforeStart(const QPointF& p, const QPointF& q, double x, QPointF& point);

} // namespace OverlayGeometry
