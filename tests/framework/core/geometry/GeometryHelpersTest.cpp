/*
 * Checks the geometry helpers with small cases whose results can be worked out by hand. The first
 * tests fit, scale and shift rectangles, the middle ones measure points against extents, segments
 * and outlines, and the last compares coordinates with a tolerance. Degenerate input has a fixed
 * result throughout: a rectangle that can't be scaled comes back as the unchanged frame, and a
 * segment of zero length acts as a point.
 */
#include "framework/core/geometry/GeometryHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(GeometryHelpers, FitAspectRatioTruncatesAndCentres)
{
    const struct
    {
        // Width over height. 16:9 in a 400 by 400 frame keeps the width and gets the height 225;
        // the spare 175 is halved to 87.5 and cut to 87. Ratio 1 in 300 by 100 keeps the height,
        // so x is 10 + 200 / 2 = 110.
        double ratio;
        QRect frame;
        QRect expected;
    } cases[] = {
        { 16.0 / 9.0, QRect(0, 0, 400, 400), QRect(0, 87, 400, 225) },
        { 0.5, QRect(0, 0, 400, 400), QRect(100, 0, 200, 400) },
        { 1.0, QRect(10, 20, 300, 100), QRect(110, 20, 100, 100) },
        // Degenerate input gives the frame back instead of an undefined conversion.
        { 1.0, QRect(0, 0, 100, 0), QRect(0, 0, 100, 0) },
        { std::numeric_limits<double>::infinity(), QRect(0, 0, 10, 10), QRect(0, 0, 10, 10) },
        { std::nan(""), QRect(0, 0, 10, 10), QRect(0, 0, 10, 10) },
        { 0.0, QRect(0, 0, 10, 10), QRect(0, 0, 10, 10) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitAspectRatioInRect(c.ratio, c.frame), c.expected) << c.ratio;
}

TEST(GeometryHelpers, ScaleRectToSizeModes)
{
    const QRect frame(10, 10, 300, 300);
    // The factors are 300 / 100 = 3 and 300 / 50 = 6. Filling takes the larger and gives 600 by
    // 300, placed at 0,0 although the frame starts at 10,10. Keeping the aspect takes the smaller
    // and centres the result: y is 10 + (300 - 150) / 2 = 85.
    EXPECT_EQ(ScaleRectToSize(ScaleRectFill, QSize(100, 50), frame), QRect(0, 0, 600, 300));
    EXPECT_EQ(ScaleRectToSize(ScaleRectKeepAspect, QSize(100, 50), frame), QRect(10, 85, 300, 150));
    // A mode that is neither of the two, or a size without height, gives the frame back.
    EXPECT_EQ(ScaleRectToSize(7, QSize(100, 50), frame), frame);
    EXPECT_EQ(ScaleRectToSize(ScaleRectKeepAspect, QSize(100, 0), frame), frame);

    const QRectF frameF(0, 0, 301, 100);
    // The floating-point overload keeps the half unit when it centres: (301 - 300) / 2 = 0.5.
    EXPECT_EQ(ScaleRectToSize(ScaleRectKeepAspect, QSizeF(3, 1), frameF), QRectF(0.5, 0, 300, 100));
    EXPECT_EQ(ScaleRectToSize(ScaleRectFill, QSizeF(1, 2), frameF), QRectF(0, 0, 301, 602));
    EXPECT_EQ(ScaleRectToSize(0, QSizeF(1, 2), frameF), frameF);
    EXPECT_EQ(ScaleRectToSize(ScaleRectKeepAspect, QSizeF(1, 0), frameF), frameF);
}

TEST(GeometryHelpers, ConstrainRectInRect)
{
    const QRectF bounds(0, 0, 100, 100);
    const struct
    {
        QRectF rect;
        QRectF expected;
    } cases[] = {
        { QRectF(90, 0, 50, 20), QRectF(50, 0, 50, 20) },
        { QRectF(-10, 0, 200, 20), QRectF(0, 0, 100, 20) },
        { QRectF(10, -5, 20, 20), QRectF(10, 0, 20, 20) },
        { QRectF(10, 95, 20, 20), QRectF(10, 80, 20, 20) },
        { QRectF(20, 20, 10, 10), QRectF(20, 20, 10, 10) },
        { QRectF(-50, -50, 300, 300), QRectF(0, 0, 100, 100) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConstrainRectInRect(c.rect, bounds), c.expected) << c.rect.x() << "," << c.rect.y();
}

TEST(GeometryHelpers, ExtentsIncludeTheirEdges)
{
    const QRectF r(0, 0, 10, 5);
    EXPECT_TRUE(IsWithinHorizontalExtent(r, 0));
    EXPECT_TRUE(IsWithinHorizontalExtent(r, 10));
    EXPECT_FALSE(IsWithinHorizontalExtent(r, 10.001));
    EXPECT_TRUE(IsWithinVerticalExtent(r, 5));
    EXPECT_FALSE(IsWithinVerticalExtent(r, -0.5));
}

TEST(GeometryHelpers, ClosestPointOnSegment)
{
    const struct
    {
        QPointF p, a, b, expected;
        bool inside;
    } cases[] = {
        { { 5, 5 }, { 0, 0 }, { 10, 0 }, { 5, 0 }, true },
        { { 12, 3 }, { 0, 0 }, { 10, 0 }, { 10, 0 }, false },
        { { -1, 0 }, { 0, 0 }, { 10, 0 }, { 0, 0 }, false },
        { { 3, 3 }, { 2, 2 }, { 2, 2 }, { 2, 2 }, true },
        { { 10, 1 }, { 0, 0 }, { 10, 0 }, { 10, 0 },
            false }, // the end point itself counts as past the segment
        { { 1e300, 0 }, { 0, 0 }, { 1, 0 }, { 1, 0 }, false },
    };
    for (const auto& c : cases) {
        // An impossible start value, since the closest point must be set even when the result is
        // false; it is then the nearer end of the segment.
        QPointF closest(-99, -99);
        EXPECT_EQ(ClosestPointOnSegment(c.p, QLineF(c.a, c.b), closest), c.inside) << c.p.x();
        EXPECT_EQ(closest, c.expected) << c.p.x();
    }
    // The nearest point is the end (10,0), so the square is 2² + 3² = 13.
    EXPECT_DOUBLE_EQ(SquaredDistanceToSegment(QPointF(12, 3), QPointF(0, 0), QPointF(10, 0)), 13.0);
    EXPECT_DOUBLE_EQ(SquaredDistance(QPointF(1, 1), QPointF(4, 5)), 25.0);
}

TEST(GeometryHelpers, SquaredDistanceToRectOutline)
{
    const QRectF r(0, 0, 10, 10);
    EXPECT_EQ(SquaredDistanceToRectOutline(r, QPointF(10, 5)), 0.0);
    // A point inside counts as distance 0 just like one on the edge; only the way from outside is
    // measured, for example 3² + 4² = 25 from (13,14) to the corner.
    EXPECT_EQ(SquaredDistanceToRectOutline(r, QPointF(5, 5)), 0.0);
    EXPECT_DOUBLE_EQ(SquaredDistanceToRectOutline(r, QPointF(-2, 5)), 4.0);
    EXPECT_DOUBLE_EQ(SquaredDistanceToRectOutline(r, QPointF(13, 14)), 25.0);
    EXPECT_DOUBLE_EQ(SquaredDistanceToRectOutline(r, QPointF(5, 13)), 9.0);
}

TEST(GeometryHelpers, FuzzyEqualityOfPointsAndRectangles)
{
    struct Case
    {
        QPointF a;
        QPointF b;
        bool equal;
    };
    // The tolerance grows with the coordinate: at 1e6 a difference of 1e-7 still counts as equal,
    // 1e-3 doesn't. Around zero it is absolute and tiny, so 1e-13 passes and 2e-12 fails.
    const Case points[] = {
        { { 1, 2 }, { 1, 2 }, true },
        { { 1e6, 2 }, { 1e6 + 1e-7, 2 }, true },
        { { 1e6, 2 }, { 1e6 + 1e-3, 2 }, false },
        { { 0, 0 }, { 1e-13, -1e-13 }, true },
        { { 0, 0 }, { 1e-11, 0 }, false },
        { { 5, 0 }, { 5, 2e-12 }, false },
        { { -3, 4 }, { 3, 4 }, false },
    };
    for (const Case& c : points)
        EXPECT_EQ(FuzzyEqualPoints(c.a, c.b), c.equal) << c.a.x() << "," << c.a.y() << " / " << c.b.x();

    const QRectF r(0, 10, 200.5, 30);
    EXPECT_TRUE(FuzzyEqualRects(r, QRectF(0, 10, 200.5 + 1e-11, 30)));
    EXPECT_FALSE(FuzzyEqualRects(r, QRectF(0, 10, 200.6, 30)));
    EXPECT_FALSE(FuzzyEqualRects(r, QRectF(0, 10.001, 200.5, 30)));
    EXPECT_FALSE(FuzzyEqualRects(r, QRectF(1e-9, 10, 200.5, 30)))
        << "a zero coordinate has no relative slack";
}
