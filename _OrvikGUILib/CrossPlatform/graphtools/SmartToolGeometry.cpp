/*
 * Supplies segment crossings, clipping, nearest outline points, range wrapping and box placement
 * as functions without state. Both outline searches walk the edge list built by OutlineEdges, so
 * its order settles ties in each. Fractions along a segment are worked out in float, but the
 * resulting point is built in double from the segment's first end.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"

#include <cfloat>
#include <cmath>

namespace {

// Coordinates are narrowed before they are subtracted, so distances that differ only beyond float
// precision compare equal and the edge order decides.
float SingleDistance(const QPointF& a, const QPointF& b)
{
    const float dx = float(a.x()) - float(b.x());
    const float dy = float(a.y()) - float(b.y());
    return std::sqrt(dx * dx + dy * dy);
}

// The four edges in the order that breaks ties: left, right, bottom, top.
void OutlineEdges(const QRectF& rect, QLineF edges[4])
{
    edges[0] = QLineF(rect.bottomLeft(), rect.topLeft());
    edges[1] = QLineF(rect.bottomRight(), rect.topRight());
    edges[2] = QLineF(rect.bottomLeft(), rect.bottomRight());
    edges[3] = QLineF(rect.topLeft(), rect.topRight());
}

QPointF ProjectOntoSegment(const QLineF& edge, const QPointF& target)
{
    const float ex = float(edge.dx());
    const float ey = float(edge.dy());
    const float squared = ex * ex + ey * ey;
    float t = 0.0f;
    if (squared > 0.0f) {
        // The fraction along the edge of the target's foot point. On an edge from (0,0) to (10,0),
        // target (3,5) gives 30 / 100 = 0.3 and the point (3,0); target (14,5) gives 1.4, clamped
        // to 1, the far end. An edge of no length skips this and yields its first point.
        t = ((float(target.x()) - float(edge.x1())) * ex + (float(target.y()) - float(edge.y1())) * ey)
            / squared;
        t = std::fmin(1.0f, std::fmax(0.0f, t));
    }
    return edge.p1() + QPointF(edge.dx(), edge.dy()) * double(t);
}

} // namespace

double PointDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool IntersectSegments(const QLineF& a, const QLineF& b, QPointF& hit)
{
    const float dx = float(a.dx());
    const float dy = float(a.dy());
    const float ex = float(b.dx());
    const float ey = float(b.dy());
    const float denominator = ey * dx - ex * dy;
    // Also catches segments that lie on one line, so overlapping ones report no crossing.
    if (denominator == 0.0f || !std::isfinite(denominator))
        return false;
    const float ry = float(a.y1()) - float(b.y1());
    const float rx = float(a.x1()) - float(b.x1());
    // s is the fraction along b and u the fraction along a. For a from (0,0) to (10,0) and b from
    // (4,-5) to (4,5), the denominator is 100, s = 0.5, u = 0.4 and the hit is (4,0).
    const float s = (ry * dx - rx * dy) / denominator;
    const float u = (ry * ex - rx * ey) / denominator;
    if (!(s >= 0.0f && s <= 1.0f && u >= 0.0f && u <= 1.0f))
        return false;
    hit = a.p1() + QPointF(a.dx(), a.dy()) * double(u);
    return true;
}

bool ClipSegmentToRect(const QPointF& from, const QPointF& to, const QRectF& rect, QPointF& hit)
{
    QLineF edges[4];
    OutlineEdges(rect, edges);
    const QLineF segment(from, to);
    float best = FLT_MAX;
    bool found = false;
    for (const QLineF& edge : edges) {
        QPointF candidate;
        if (!IntersectSegments(segment, edge, candidate))
            continue;
        const float distance = SingleDistance(from, candidate);
        // Strictly less, so of two equally near crossings the earlier edge stays.
        if (!found || distance < best) {
            best = distance;
            hit = candidate;
            found = true;
        }
    }
    return found;
}

QPointF NearestOutlinePointOf(const QRectF& rect, const QPointF& target)
{
    QLineF edges[4];
    OutlineEdges(rect, edges);
    QPointF candidates[4];
    float distances[4];
    for (int i = 0; i < 4; ++i) {
        candidates[i] = ProjectOntoSegment(edges[i], target);
        distances[i] = SingleDistance(target, candidates[i]);
    }
    // An edge wins when it is not farther than any other; earlier edges are asked first.
    for (int i = 0; i < 3; ++i) {
        bool nearest = true;
        for (int j = 0; j < 4; ++j)
            nearest = nearest && !(distances[j] < distances[i]);
        if (nearest)
            return candidates[i];
    }
    return candidates[3];
}

double WrapIntoRange(double value, double bound1, double bound2)
{
    const double low = std::fmin(bound1, bound2);
    const double high = std::fmax(bound1, bound2);
    const double span = high - low;
    if (span == 0.0)
        return high;
    return value - low - std::floor((value - low) / span) * span + low;
}

QPointF PlaceToolBox(int slot, const QRectF& area, const QSizeF& boxSize, int step)
{
    const QPointF start = area.topLeft() + QPointF(10, 10);
    if (area.width() <= step || area.height() <= step)
        return start;
    const double offset = double(slot * step);
    // The wrap bounds are in the area's own frame, so the corner is taken out and put back once.
    const double right = area.width() - 1;
    const double bottom = area.height() - 1;
    double x = 10 + offset;
    double y = 10 + offset;
    // A box past the right edge gets its wrapped right edge as the new left one. With width 400,
    // step 20, slot 15 and a box 100 wide, x is 310 and 410 passes 399; 410 wrapped into 20 to 399
    // loses one span of 379, so x becomes 31.
    if (x + boxSize.width() > right)
        x = WrapIntoRange(x + boxSize.width(), step, right);
    if (y + boxSize.height() > bottom)
        y = WrapIntoRange(y + boxSize.height(), step, bottom);
    return QPointF(x + area.left(), y + area.top());
}
