/*
 * Turns points, lines and angles into circles, border crossings and distances for the overlay
 * tools. CircleThroughPoints screens the orders of its three points with IsUnsafeCircleOrder and
 * hands the first usable one to CircleFromOrderedPoints. The rectangle functions build a segment
 * and leave the crossing to IntersectSegmentWithRect. Failure is decided before an output is
 * written, so a caller keeps its old values.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"

#include <QVector2D>

#include <array>
#include <cmath>

namespace OverlayGeometry {

namespace {
constexpr double DegreesToRadians = 0.017453292519943295;

// Strict and tiny: for two values of 1 or more it holds only when they are equal, because
// neighbouring doubles there lie at least one Epsilon apart.
bool Near(double a, double b)
{
    return std::abs(a - b) < Epsilon;
}

// Lengths in single precision, as the tools have always measured them.
double SingleLength(double x, double y)
{
    return double(QVector2D(float(x), float(y)).length());
}
} // namespace

// Three equal points also count as usable here; CircleFromOrderedPoints then rejects them.
bool IsUnsafeCircleOrder(const QPointF& a, const QPointF& b, const QPointF& c)
{
    const double dx = std::abs(b.x() - a.x());
    const double dy = std::abs(c.y() - b.y());
    // Vertical then horizontal: the right-angle rule takes it.
    if (dx < Epsilon && dy < Epsilon)
        return false;
    return std::abs(b.y() - a.y()) < Epsilon || dy < Epsilon || dx < Epsilon
        || std::abs(c.x() - b.x()) < Epsilon;
}

bool CircleFromOrderedPoints(
    const QPointF& a, const QPointF& b, const QPointF& c, QPointF& centre, double& radius)
{
    QPointF found;
    if (Near(b.x(), a.x()) && Near(c.y(), b.y())) {
        // Coincident points give no circle.
        if (Near(a.y(), b.y()) || Near(b.x(), c.x()))
            return false;
        // With the right angle at B, A-C is the diameter and its midpoint the centre: A (0,0), B
        // (0,4), C (6,4) give (3,2) and a radius of about 3.61.
        found = QPointF((b.x() + c.x()) / 2.0, (a.y() + b.y()) / 2.0);
    } else {
        const double m1 = (b.y() - a.y()) / (b.x() - a.x());
        const double m2 = (c.y() - b.y()) / (c.x() - b.x());
        // A vertical chord has an infinite or NaN slope, equal slopes make the divisor of x zero,
        // and y divides by m1, so a horizontal first chord is refused too.
        if (!std::isfinite(m1) || !std::isfinite(m2) || Near(m1, m2) || Near(m1, 0.0))
            return false;
        // Where the perpendicular bisectors of A-B and B-C meet. A (0,0), B (1,1), C (2,0) have
        // slopes 1 and -1, so x = (-1 - 3) / -4 = 1 and y = 0.5 - 0.5 = 0.
        const double x
            = (m1 * m2 * (a.y() - c.y()) + m2 * (a.x() + b.x()) - m1 * (b.x() + c.x())) / (2.0 * (m2 - m1));
        const double y = (a.y() + b.y()) / 2.0 - (x - (a.x() + b.x()) / 2.0) / m1;
        found = QPointF(x, y);
    }
    if (!std::isfinite(found.x()) || !std::isfinite(found.y()))
        return false;
    centre = found;
    radius = SingleLength(found.x() - a.x(), found.y() - a.y());
    return true;
}

bool CircleThroughPoints(
    const QPointF& p1, const QPointF& p2, const QPointF& p3, QPointF& centre, double& radius)
{
    const std::array<std::array<const QPointF*, 3>, 6> orders { {
        { &p1, &p2, &p3 },
        { &p1, &p3, &p2 },
        { &p2, &p1, &p3 },
        { &p2, &p3, &p1 },
        { &p3, &p2, &p1 },
        { &p3, &p1, &p2 },
    } };
    // The first usable order decides, and its failure is final. For (0,0), (4,0), (4,3) the first
    // four orders are refused; the fifth runs vertical then horizontal and gives the centre (2,
    // 1.5).
    for (const auto& order : orders) {
        if (!IsUnsafeCircleOrder(*order[0], *order[1], *order[2]))
            return CircleFromOrderedPoints(*order[0], *order[1], *order[2], centre, radius);
    }
    return false;
}

bool IntersectSegmentWithRect(
    const QRectF& rect, const QPointF& a, const QPointF& b, QPointF& crossing, double* angle)
{
    if (Near(a.x(), b.x()) && Near(a.y(), b.y()))
        return false;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const bool flatX = std::abs(dx) < Epsilon;
    const bool flatY = std::abs(dy) < Epsilon;
    // Positions along A-B, 0 at A and 1 at B, where it meets the lines of the left, right, top and
    // bottom sides. A segment parallel to a side gets -1, which the range test below drops.
    const std::array<double, 4> t { flatX ? -1.0 : (rect.left() - a.x()) / dx,
        flatX ? -1.0 : (rect.right() - a.x()) / dx, flatY ? -1.0 : (rect.top() - a.y()) / dy,
        flatY ? -1.0 : (rect.bottom() - a.y()) / dy };
    int side = -1;
    for (int i = 0; i < 4; ++i) {
        // The smallest position wins; for an A inside the rectangle that is where the segment
        // leaves. The strict comparison gives a tie to the earlier side, so an exit exactly
        // through a corner counts as left or right.
        if (t[i] >= 0.0 && t[i] <= 1.0 && (side < 0 || t[i] < t[side]))
            side = i;
    }
    if (side < 0)
        return false;
    const double s = t[side];
    const double x = (1.0 - s) * a.x() + s * b.x();
    const double y = (1.0 - s) * a.y() + s * b.y();
    QLineF border;
    switch (side) {
    case 0:
        // The side's own coordinate is taken as it is, so rounding cannot move the crossing off
        // that side; only the other coordinate is interpolated.
        crossing = QPointF(rect.left(), y);
        border = QLineF(rect.topLeft(), rect.bottomLeft());
        break;
    case 1:
        crossing = QPointF(rect.right(), y);
        border = QLineF(rect.topRight(), rect.bottomRight());
        break;
    case 2:
        crossing = QPointF(x, rect.top());
        border = QLineF(rect.topLeft(), rect.topRight());
        break;
    default:
        crossing = QPointF(x, rect.bottom());
        border = QLineF(rect.bottomLeft(), rect.bottomRight());
        break;
    }
    if (angle)
        *angle = QLineF(a, b).angleTo(border);
    return true;
}

bool RectBorderPointTowards(const QRectF& rect, const QPointF& point, QPointF& crossing)
{
    return IntersectSegmentWithRect(rect, rect.center(), point, crossing);
}

bool RectBorderPointAlongAngle(const QRectF& rect, const QLineF& line, double angle, QPointF& crossing)
{
    const QPointF start = line.p1();
    const double a = angle * DegreesToRadians;
    // Width plus height is at least the diagonal, so a ray from inside the rectangle always
    // reaches the border.
    const double reach = rect.width() + rect.height();
    const QPointF end = start + reach * QPointF(std::cos(a), std::sin(a));
    return IntersectSegmentWithRect(rect, start, end, crossing);
}

bool RectCentreToBorderDistance(const QRectF& rect, double angle, double& distance)
{
    // Picture y grows downwards, so the negated angle turns counterclockwise on screen. For a 40
    // by 20 rectangle around the origin, angle 0 ends the segment at (80,0), crosses at (20,0) and
    // yields 20.
    const double a = -angle * DegreesToRadians;
    const double m = std::max(rect.height(), rect.width());
    const QPointF end(2.0 * m * std::cos(a), 2.0 * m * std::sin(a));
    QPointF crossing(0.0, 0.0);
    if (!IntersectSegmentWithRect(rect, rect.center(), end, crossing))
        return false;
    const QPointF centre = rect.center();
    distance = SingleLength(centre.x() - crossing.x(), centre.y() - crossing.y());
    return true;
}

bool PointBeforeStart(const QPointF& p, const QPointF& q, double x, QPointF& point)
{
    if (Near(p.x(), q.x()) && Near(p.y(), q.y()))
        return false;
    const double d = std::hypot(q.x() - p.x(), q.y() - p.y());
    // A negative t steps back from P: P (0,0), Q (3,4) and x = 10 give d = 5, t = -2 and the point
    // (-6,-8).
    const double t = -x / d;
    point = (1.0 - t) * p + t * q;
    return true;
}

} // namespace OverlayGeometry
