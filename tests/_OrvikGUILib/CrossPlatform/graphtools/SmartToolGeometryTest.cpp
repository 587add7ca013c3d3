/*
 * Checks the smart tools' geometry helpers: segment crossing, clipping to a rectangle, the nearest
 * outline point, wrapping into a range, distance and the placing of a box by its slot. Apart from
 * the distance test, each test walks a table of cases and names the row in its trace, so a failure
 * tells which row broke. The two helpers that give back a hit through a reference start from a
 * point no row expects, so a miss that writes to it is noticed too.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Spans x from 10 to 110 and y from 20 to 70, since QRectF takes a width and a height; the
// expected edge points below follow from these.
const QRectF GeometryBox(10, 20, 100, 50);

// Overlapping collinear segments count as parallel, so no single point is made up for them. A
// segment without length is refused even when it lies on the other. In "beyond the first" the
// lines would cross at (5, 5), but the first segment ends at (4, 4).
TEST(SmartToolGeometry, IntersectSegmentsTakesBothEndsAndRefusesParallels)
{
    struct Case
    {
        const char* name;
        QLineF a;
        QLineF b;
        bool hits;
        QPointF hit;
    } cases[] = {
        { "crossing", QLineF(0, 0, 10, 10), QLineF(0, 10, 10, 0), true, QPointF(5, 5) },
        { "touching at an end", QLineF(0, 0, 10, 0), QLineF(10, -5, 10, 5), true, QPointF(10, 0) },
        { "beyond the first", QLineF(0, 0, 4, 4), QLineF(0, 10, 10, 0), false, QPointF() },
        { "parallel", QLineF(0, 0, 10, 0), QLineF(0, 1, 10, 1), false, QPointF() },
        { "collinear", QLineF(0, 0, 10, 0), QLineF(5, 0, 20, 0), false, QPointF() },
        { "zero length", QLineF(3, 3, 3, 3), QLineF(0, 3, 10, 3), false, QPointF() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointF hit(-1, -1);
        EXPECT_EQ(IntersectSegments(c.a, c.b, hit), c.hits);
        if (c.hits) {
            EXPECT_NEAR(hit.x(), c.hit.x(), 1e-5);
            EXPECT_NEAR(hit.y(), c.hit.y(), 1e-5);
        } else {
            // A refused pair must leave the caller's point as it was.
            EXPECT_EQ(hit, QPointF(-1, -1));
        }
    }
}

// False means that no edge is crossed, which holds for a segment wholly inside as well as for one
// that misses, so a caller can't tell the two apart by the result.
TEST(SmartToolGeometry, ClipSegmentToRectGivesTheEdgeHitNearestTheStart)
{
    struct Case
    {
        const char* name;
        QPointF from;
        QPointF to;
        bool hits;
        QPointF hit;
    } cases[] = {
        // Inside to outside: the right edge.
        { "inside to the right", QPointF(60, 45), QPointF(200, 45), true, QPointF(110, 45) },
        // Outside through both sides: the left edge is nearer the start.
        { "through from the left", QPointF(0, 45), QPointF(200, 45), true, QPointF(10, 45) },
        { "through from the right", QPointF(200, 45), QPointF(0, 45), true, QPointF(110, 45) },
        { "from below", QPointF(60, 100), QPointF(60, 30), true, QPointF(60, 70) },
        // Through a corner: left and top tie, the left edge wins.
        { "corner", QPointF(0, 10), QPointF(20, 30), true, QPointF(10, 20) },
        { "missing", QPointF(0, 0), QPointF(5, 200), false, QPointF() },
        { "wholly inside", QPointF(20, 30), QPointF(30, 40), false, QPointF() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointF hit(-1, -1);
        EXPECT_EQ(ClipSegmentToRect(c.from, c.to, GeometryBox, hit), c.hits);
        // One check serves both outcomes: on a miss the coordinates must still be the -1 they
        // started with.
        EXPECT_NEAR(hit.x(), c.hits ? c.hit.x() : -1, 1e-4);
        EXPECT_NEAR(hit.y(), c.hits ? c.hit.y() : -1, 1e-4);
    }
}

// The point (60, 22) is 2 from the top, 48 from the bottom and 50 from either side, so it goes up
// to (60, 20): a target inside still lands on the outline.
TEST(SmartToolGeometry, NearestOutlinePointProjectsOntoTheNearestEdge)
{
    struct Case
    {
        QPointF target;
        QPointF nearest;
    } cases[] = {
        { QPointF(0, 40), QPointF(10, 40) },
        { QPointF(150, 30), QPointF(110, 30) },
        { QPointF(50, 0), QPointF(50, 20) },
        { QPointF(50, 90), QPointF(50, 70) },
        // Beyond a corner the projection is clamped to it.
        { QPointF(-20, -20), QPointF(10, 20) },
        // Inside, nearer the top than any other edge.
        { QPointF(60, 22), QPointF(60, 20) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x() << ", " << c.target.y());
        const QPointF nearest = NearestOutlinePointOf(GeometryBox, c.target);
        EXPECT_NEAR(nearest.x(), c.nearest.x(), 1e-4);
        EXPECT_NEAR(nearest.y(), c.nearest.y(), 1e-4);
    }
}

// The range is half open: 10 in 0 to 10 gives the lower bound, 0. For 7 in 2 to 4 the span is 2,
// and two spans down gives 3.
TEST(SmartToolGeometry, WrapIntoRangeMovesByWholeSpans)
{
    struct Case
    {
        double value;
        double bound1;
        double bound2;
        double wrapped;
    } cases[] = {
        { 5, 0, 10, 5 },
        { 12, 0, 10, 2 },
        { 25, 0, 10, 5 },
        { -3, 0, 10, 7 },
        { 10, 0, 10, 0 },
        // The bounds in either order.
        { 12, 10, 0, 2 },
        { 7, 2, 4, 3 },
        // No span: the upper bound.
        { 7, 4, 4, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.bound1 << ", " << c.bound2);
        EXPECT_DOUBLE_EQ(WrapIntoRange(c.value, c.bound1, c.bound2), c.wrapped);
    }
}

TEST(SmartToolGeometry, PointDistanceIsEuclidean)
{
    EXPECT_DOUBLE_EQ(PointDistance(QPointF(1, 2), QPointF(4, 6)), 5.0);
    EXPECT_DOUBLE_EQ(PointDistance(QPointF(-1, -1), QPointF(-1, -1)), 0.0);
}

// Boxes of 50 by 50 placed 30 apart along the diagonal, in the coordinates of the area given.
TEST(SmartToolGeometry, PlaceToolBoxStepsAlongTheDiagonalAndWrapsInsideTheArea)
{
    // A slot's place is the area's corner plus 10 plus 30 for each slot: slot 2 gives 10 + 60 =
    // 70. An area narrower or lower than the box puts any slot at the start in both directions, as
    // the low area does although it has room across.
    struct Case
    {
        const char* name;
        int slot;
        QRectF area;
        QPointF placed;
    } cases[] = {
        { "first slot at the origin", 0, QRectF(0, 0, 400, 300), QPointF(10, 10) },
        { "third slot", 2, QRectF(0, 0, 400, 300), QPointF(70, 70) },
        { "narrow area, any slot", 4, QRectF(5, 7, 20, 300), QPointF(15, 17) },
        { "low area, any slot", 3, QRectF(5, 7, 300, 30), QPointF(15, 17) },
        { "corner counted once", 0, QRectF(50, 40, 400, 300), QPointF(60, 50) },
        // 10 + 150 + 50 passes 199: wrapped into [30, 199) by one span of 169.
        { "wrapped", 5, QRectF(0, 0, 200, 200), QPointF(41, 41) },
        { "wrapped in a moved area", 5, QRectF(50, 40, 200, 200), QPointF(91, 81) },
        // Only the direction that leaves the area wraps.
        { "wrapped across only", 5, QRectF(0, 0, 200, 400), QPointF(41, 160) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceToolBox(c.slot, c.area, QSizeF(50, 50), 30), c.placed);
    }
}

} // namespace
