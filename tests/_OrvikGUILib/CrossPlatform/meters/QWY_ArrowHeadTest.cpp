#include "_OrvikGUILib/CrossPlatform/meters/QWY_ArrowHead.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct DirectionCase
{
    const char* mName;
    double mAngle;
    // Unit step from the tip along the arrow's body.
    int mBodyX;
    int mBodyY;
};

class ArrowDirectionTest : public ::testing::TestWithParam<DirectionCase>
{
};

// The tip sits on the drawing point and the body trails behind it, opposite to where the arrow points.
TEST_P(ArrowDirectionTest, TheBodyTrailsBehindTheTip)
{
    const DirectionCase& c = GetParam();
    const QWY_ArrowHead arrow(7, 25, 9, 3, 5);
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        arrow.DrawPointerShape(&painter, QPointF(50, 50), c.mAngle, Qt::black, Qt::red);
        // The pen and brush stay set for whoever draws next.
        EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
        EXPECT_TRUE(painter.pen().isCosmetic());
        EXPECT_EQ(painter.brush().color(), QColor(Qt::red));
        EXPECT_TRUE(painter.transform().isIdentity());
    }
    const auto at = [&](int along, int across) {
        return image.pixelColor(
            50 + c.mBodyX * along - c.mBodyY * across, 50 + c.mBodyY * along + c.mBodyX * across);
    };
    EXPECT_EQ(at(17, 0), QColor(Qt::red)) << "shaft";
    EXPECT_EQ(at(7, 4), QColor(Qt::red)) << "head";
    EXPECT_EQ(at(17, 5), QColor(Qt::white)) << "beside the shaft, outside the head";
    EXPECT_EQ(at(-5, 0), QColor(Qt::white)) << "ahead of the tip";
    EXPECT_EQ(at(30, 0), QColor(Qt::white)) << "past the tail";
}

INSTANTIATE_TEST_SUITE_P(Angles, ArrowDirectionTest,
    ::testing::Values(DirectionCase { "Up", 0, 0, 1 }, DirectionCase { "Right", 90, -1, 0 },
        DirectionCase { "Left", -90, 1, 0 }, DirectionCase { "Down", -180, 0, -1 }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST(ArrowHeadTest, TheShapeFollowsItsDimensions)
{
    const QWY_ArrowHead arrow(4, 19, 7, 2, 1.0);
    const QPolygonF expected({ QPointF(0, 0), QPointF(4, 7), QPointF(2, 7), QPointF(2, 19), QPointF(-2, 19),
        QPointF(-2, 7), QPointF(-4, 7) });
    EXPECT_EQ(arrow.GetShape(), expected);
    // Nothing to draw on.
    arrow.DrawPointerShape(nullptr, QPointF(), 0, Qt::black, Qt::black);
}

} // namespace
