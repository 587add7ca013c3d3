#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The plane geometry that boxes, leader lines and tools share. Intersections and distances are
// computed in single precision, so that ties and edge hits come out as the tools expect them. No
// widgets; any thread.

// The Euclidean distance.
double PointDistance(const QPointF& a, const QPointF& b);

// The crossing of two segments, both ends included; false (hit unchanged) for parallel segments or
// when the crossing lies outside either of them.
bool IntersectSegments(const QLineF& a, const QLineF& b, QPointF& hit);

// The crossing of the segment with the rectangle's edges that lies nearest to from; ties go to the
// left, right, bottom and top edge in that order. False (hit unchanged) when no edge is crossed.
bool ClipSegmentToRect(const QPointF& from, const QPointF& to, const QRectF& rect, QPointF& hit);

// The point of the rectangle's outline nearest to the target; ties go to the left, right, bottom and
// top edge in that order.
QPointF NearestOutlinePointOf(const QRectF& rect, const QPointF& target);

// The value moved into [min(bound1, bound2), max(...)) by whole spans; the upper bound when the
// bounds are equal.
double WrapIntoRange(double value, double bound1, double bound2);

// Where a tool places its new box in the area: 10 pixels in from the corner, moved slot x step along
// the diagonal and wrapped back into the area when the box would leave it; no move in an area not
// wider or higher than the step. In the coordinates of the area passed.
QPointF PlaceToolBox(int slot, const QRectF& area, const QSizeF& boxSize, int step);
