/*
 * Fits and confines rectangles, measures squared distances from points to segments and rectangle
 * outlines, and compares coordinates with a tolerance. All the distance functions to edges come
 * down to the projection in ClosestPointOnSegment, and the integer aspect fit delegates to
 * FitAspectRatioInRect.
 */
#include "framework/core/geometry/GeometryHelpers.h"

#include <algorithm>
#include <cmath>

QRect FitAspectRatioInRect(double aspectRatio, const QRect& frame)
{
    // An empty frame or a ratio that is no number has no fitted rectangle; the frame stands for it
    // rather than an undefined conversion.
    if (frame.width() <= 0 || frame.height() <= 0 || !std::isfinite(aspectRatio) || aspectRatio <= 0.0)
        return frame;
    // The largest size of the ratio inside the frame, cut to whole pixels.
    const QSizeF fitted = QSizeF(aspectRatio, 1.0).scaled(QSizeF(frame.size()), Qt::KeepAspectRatio);
    // Ratio 2 in a 100x80 frame at the origin gives 100x50 with its top at 15. An extreme ratio
    // can be cut to nothing: 1000 in the same frame has a height of 0.1, which becomes 0.
    QRect result(QPoint(0, 0), QSize(int(fitted.width()), int(fitted.height())));
    result.moveCenter(frame.center());
    return result;
}

QRect ScaleRectToSize(int mode, const QSize& size, const QRect& frame)
{
    // Dividing as doubles turns a zero height into infinity or NaN, which the callee answers with
    // the frame.
    if (mode == ScaleRectKeepAspect)
        return FitAspectRatioInRect(double(size.width()) / double(size.height()), frame);
    if (mode == ScaleRectFill) {
        QSize scaled = size;
        // A 40x20 size over a 100x100 frame becomes 200x100, so the result may be larger than the
        // frame.
        scaled.scale(frame.size(), Qt::KeepAspectRatioByExpanding);
        return QRect(QPoint(0, 0), scaled);
    }
    return frame;
}

QRectF ScaleRectToSize(int mode, const QSizeF& size, const QRectF& frame)
{
    if (mode == ScaleRectKeepAspect) {
        const double ratio = size.width() / size.height();
        // Written as a negated condition so that a NaN, which fails every comparison, also returns
        // the frame.
        if (!(frame.width() > 0 && frame.height() > 0 && std::isfinite(ratio) && ratio > 0))
            return frame;
        QRectF result(QPointF(0, 0), QSizeF(ratio, 1.0).scaled(frame.size(), Qt::KeepAspectRatio));
        result.moveCenter(frame.center());
        return result;
    }
    if (mode == ScaleRectFill) {
        QSizeF scaled = size;
        scaled.scale(frame.size(), Qt::KeepAspectRatioByExpanding);
        return QRectF(QPointF(0, 0), scaled);
    }
    return frame;
}

QRectF ConstrainRectInRect(const QRectF& rect, const QRectF& bounds)
{
    // Size comes before position: once the copy is no larger than the bounds, moving one edge in
    // cannot push the opposite one out. The tests read the untouched rect. For bounds 0 to 100, a
    // rect from -10 to 110 shrinks to 100 and both moves then agree on 0 to 100.
    QRectF result = rect;
    if (rect.width() > bounds.width())
        result.setWidth(bounds.width());
    if (rect.height() > bounds.height())
        result.setHeight(bounds.height());
    if (rect.left() < bounds.left())
        result.moveLeft(bounds.left());
    if (rect.top() < bounds.top())
        result.moveTop(bounds.top());
    if (rect.bottom() > bounds.bottom())
        result.moveBottom(bounds.bottom());
    if (rect.right() > bounds.right())
        result.moveRight(bounds.right());
    return result;
}

bool IsWithinHorizontalExtent(const QRectF& rect, qreal x)
{
    return rect.left() <= x && x <= rect.right();
}

bool IsWithinVerticalExtent(const QRectF& rect, qreal y)
{
    return rect.top() <= y && y <= rect.bottom();
}

bool ClosestPointOnSegment(const QPointF& p, const QPointF& a, const QPointF& b, QPointF& closest)
{
    // A squared length this small means the segment is a point.
    constexpr double degenerateLength = 1.1125369292536007e-307;
    const QPointF d = b - a;
    const double length = d.x() * d.x() + d.y() * d.y();
    double t = 0.0;
    // Projects p onto the line: for a (0,0), b (10,0) and p (5,4), t is 50 / 100 = 0.5 and the
    // closest point (5,0). A segment that is a point keeps t at 0, giving a and true.
    if (length < -degenerateLength || length > degenerateLength)
        t = ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / length;

    // The parameter is kept in single precision, as callers have always compared it; the double is
    // limited first so that the narrowing stays defined.
    float single = 0.0f;
    bool inside = false;
    if (t >= 1.0)
        single = 1.0f;
    else if (t >= 0.0) {
        // A t just below 1, such as 0.99999999, rounds to 1.0f here, so it counts as the end b and
        // no longer as inside.
        single = float(t);
        inside = single < 1.0f;
        if (!inside)
            single = 1.0f;
    }
    closest = a + double(single) * d;
    return inside;
}

bool ClosestPointOnSegment(const QPointF& p, const QLineF& segment, QPointF& closest)
{
    return ClosestPointOnSegment(p, segment.p1(), segment.p2(), closest);
}

qreal SquaredDistance(const QPointF& p1, const QPointF& p2)
{
    const qreal dx = p1.x() - p2.x();
    const qreal dy = p1.y() - p2.y();
    return dx * dx + dy * dy;
}

qreal SquaredDistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    QPointF closest;
    // The returned flag is not needed: past an end, closest is already that end. For p (12,4) and
    // the segment (0,0) to (10,0) the result is 4 + 16 = 20.
    ClosestPointOnSegment(p, a, b, closest);
    return SquaredDistance(p, closest);
}

qreal SquaredDistanceToSegment(const QPointF& p, const QLineF& segment)
{
    return SquaredDistanceToSegment(p, segment.p1(), segment.p2());
}

qreal SquaredDistanceToRectOutline(const QRectF& rect, const QPointF& p)
{
    if (rect.contains(p))
        return 0.0;
    const QPointF corners[] = { rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft() };
    // The left edge closes the outline and is measured first; the loop then takes the other three.
    // In Qt a rectangle without width or height contains no point, so it too is measured by its
    // edges.
    qreal best = SquaredDistanceToSegment(p, corners[3], corners[0]);
    for (int i = 0; i < 3; ++i)
        best = std::min(best, SquaredDistanceToSegment(p, corners[i], corners[i + 1]));
    return best;
}

namespace {

bool FuzzyEqualCoordinates(double a, double b)
{
    // Against zero the relative test would demand exact equality, so an absolute limit takes its
    // place.
    if (a == 0.0 || b == 0.0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

bool FuzzyEqualPoints(const QPointF& a, const QPointF& b)
{
    return FuzzyEqualCoordinates(a.x(), b.x()) && FuzzyEqualCoordinates(a.y(), b.y());
}

// qFuzzyCompare is purely relative, so an edge at 0 matches nothing but 0, while FuzzyEqualPoints
// would accept 1e-13 there.
bool FuzzyEqualRects(const QRectF& a, const QRectF& b)
{
    return qFuzzyCompare(a.left(), b.left()) && qFuzzyCompare(a.top(), b.top())
        && qFuzzyCompare(a.right(), b.right()) && qFuzzyCompare(a.bottom(), b.bottom());
}
