/*
 * Checks the plane geometry helpers used for overlays: circles through three points, segments and
 * rays meeting a rectangle's border, and points placed along a line. The helpers return whether
 * there is an answer and hand it back through reference arguments. The tests therefore preset
 * those arguments in several failing cases, and expect them to be unchanged afterwards.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"

#include <gtest/gtest.h>

#include <array>

using namespace OverlayGeometry;

TEST(OverlayGeometryTest, ACircleThroughThreePointsIsFoundInEveryOrder)
{
    QPointF centre;
    double radius = 0.0;
    // The right angle sits at the origin, so the centre is the middle of the opposite side, (5,
    // 5), and the radius is half of its length 14.142.
    ASSERT_TRUE(CircleThroughPoints({ 0, 0 }, { 10, 0 }, { 0, 10 }, centre, radius));
    EXPECT_NEAR(centre.x(), 5.0, 1e-12);
    EXPECT_NEAR(centre.y(), 5.0, 1e-12);
    EXPECT_NEAR(radius, 7.0710678, 1e-6);

    const std::array<QPointF, 3> p { QPointF(0, 0), QPointF(1, 2), QPointF(3, 1) };
    // All six orders of the points must give the same circle; its radius is the root of 1.5 * 1.5
    // + 0.5 * 0.5 = 2.5.
    const int orders[6][3] = { { 0, 1, 2 }, { 0, 2, 1 }, { 1, 0, 2 }, { 1, 2, 0 }, { 2, 1, 0 }, { 2, 0, 1 } };
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        ASSERT_TRUE(CircleThroughPoints(p[order[0]], p[order[1]], p[order[2]], centre, radius));
        EXPECT_NEAR(centre.x(), 1.5, 1e-9);
        EXPECT_NEAR(centre.y(), 0.5, 1e-9);
        EXPECT_NEAR(radius, 1.5811388, 1e-6);
    }
}

TEST(OverlayGeometryTest, CollinearOrCoincidentPointsGiveNoCircleAndLeaveTheOutputs)
{
    // Covers a horizontal, a vertical and a slanted line, then three equal points and two equal
    // points with a third apart.
    const struct
    {
        QPointF a, b, c;
    } cases[] = {
        { { 0, 0 }, { 5, 0 }, { 9, 0 } },
        { { 2, 0 }, { 2, 5 }, { 2, 9 } },
        { { 0, 0 }, { 1, 1 }, { 3, 3 } },
        { { 1, 1 }, { 1, 1 }, { 1, 1 } },
        { { 0, 0 }, { 0, 0 }, { 4, 0 } },
        { { 0, 0 }, { 0, 0 }, { 4, 3 } },
    };
    for (const auto& points : cases) {
        QPointF centre(-7, -7);
        double radius = -7.0;
        EXPECT_FALSE(CircleThroughPoints(points.a, points.b, points.c, centre, radius))
            << points.a.x() << "," << points.a.y() << " " << points.b.x() << "," << points.b.y() << " "
            << points.c.x() << "," << points.c.y();
        EXPECT_EQ(centre, QPointF(-7, -7));
        EXPECT_EQ(radius, -7.0);
    }
}

TEST(OverlayGeometryTest, ASegmentCrossesTheBorderItMeetsFirst)
{
    const QRectF rect(0, 0, 100, 50);
    QPointF crossing(-1, -1);
    EXPECT_FALSE(IntersectSegmentWithRect(rect, { 10, 10 }, { 20, 20 }, crossing)) << "both ends inside";
    EXPECT_FALSE(IntersectSegmentWithRect(rect, { 10, 10 }, { 10, 10 }, crossing)) << "a point";
    EXPECT_EQ(crossing, QPointF(-1, -1));
    // From the centre (50, 25) straight down, the segment leaves through the bottom side at y =
    // 50.
    ASSERT_TRUE(IntersectSegmentWithRect(rect, rect.center(), { 50, 200 }, crossing));
    EXPECT_EQ(crossing, QPointF(50, 50));
    ASSERT_TRUE(IntersectSegmentWithRect(rect, rect.center(), { 50, -200 }, crossing));
    EXPECT_EQ(crossing, QPointF(50, 0));
    // Through the corner exactly: the right side wins over the bottom at the same t.
    double angle = 0.0;
    ASSERT_TRUE(IntersectSegmentWithRect(rect, { 50, 25 }, { 150, 75 }, crossing, &angle));
    EXPECT_EQ(crossing, QPointF(100, 50));
    // The angle runs from the segment to the side it crosses, with the right side taken from top
    // to bottom; here it is about 296.57 degrees.
    EXPECT_NEAR(angle,
        QLineF(QPointF(50, 25), QPointF(150, 75)).angleTo(QLineF(rect.topRight(), rect.bottomRight())),
        1e-12);

    EXPECT_FALSE(RectBorderPointTowards(rect, { 30, 30 }, crossing)) << "a point inside";
    // The target is level with the centre, so the border is met at half height on the right side.
    ASSERT_TRUE(RectBorderPointTowards(rect, { 250, 25 }, crossing));
    EXPECT_EQ(crossing, QPointF(100, 25));
    // 90 degrees is straight down on screen.
    ASSERT_TRUE(RectBorderPointAlongAngle(rect, QLineF(QPointF(20, 10), QPointF(0, 0)), 90.0, crossing));
    EXPECT_NEAR(crossing.x(), 20.0, 1e-9);
    EXPECT_NEAR(crossing.y(), 50.0, 1e-9);
}

TEST(OverlayGeometryTest, CentreToBorderDistanceAndThePointBeforeTheStart)
{
    const QRectF rect(-20, -5, 40, 10);
    const struct
    {
        double angle;
        double distance;
    } cases[] = { { 0.0, 20.0 }, { 90.0, 5.0 }, { 45.0, 7.0710678 }, { 180.0, 20.0 }, { -90.0, 5.0 } };
    // At 45 degrees the flat sides are met first: 5 / sin 45 = 7.071, while the right side would
    // be 28.28 away.
    for (const auto& expected : cases) {
        double distance = 0.0;
        ASSERT_TRUE(RectCentreToBorderDistance(rect, expected.angle, distance)) << expected.angle;
        EXPECT_NEAR(distance, expected.distance, 1e-5) << expected.angle;
    }

    // An empty box has no border to reach.
    double untouched = -1.0;
    EXPECT_FALSE(RectCentreToBorderDistance(QRectF(0, 0, 0, 0), 30.0, untouched));
    EXPECT_EQ(untouched, -1.0);

    QPointF point(9, 9);
    // Goes 3 back from the start, away from the end: 0 - 3 = -3.
    ASSERT_TRUE(PointBeforeStart({ 0, 0 }, { 10, 0 }, 3.0, point));
    EXPECT_NEAR(point.x(), -3.0, 1e-12);
    EXPECT_NEAR(point.y(), 0.0, 1e-12);
    point = QPointF(9, 9);
    // Equal start and end give no direction to go back along.
    EXPECT_FALSE(PointBeforeStart({ 4, 4 }, { 4, 4 }, 3.0, point));
    EXPECT_EQ(point, QPointF(9, 9));
}
