#include "tests/support/PrintQString.h"

#include "CrossPlatform/workbook/WorkbookSceneGeometry.h"

#include <QDebug>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using G = WorkbookSceneGeometry;

// A 1000 x 700 page with 15-unit margins.
const QRectF Content(15, 15, 970, 670);

TEST(SceneGeometryTest, ArrangeItemsTilesOneToFourItems)
{
    struct Case
    {
        int mCount;
        // Top item first, as the scene lists them.
        QVector<QRectF> mTiles;
    };
    const Case cases[] = {
        { 1, { Content } },
        // The lower item takes the snapped left half, the upper one the rest, 15 units on.
        { 2, { QRectF(510, 15, 475, 670), QRectF(15, 15, 480, 670) } },
        // The newest alone bottom left, as wide as the first top tile; the second reaches the right edge.
        { 3, { QRectF(15, 357.5, 477.5, 327.5), QRectF(510, 15, 475, 327.5), QRectF(15, 15, 480, 327.5) } },
        { 4,
            { QRectF(510, 357.5, 475, 327.5), QRectF(15, 357.5, 480, 327.5), QRectF(510, 15, 475, 327.5),
                QRectF(15, 15, 480, 327.5) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCount);
        EXPECT_EQ(G::ArrangeItems(Content, c.mCount, 15, 5, true), c.mTiles);
    }
    EXPECT_TRUE(G::ArrangeItems(Content, 0, 15, 5, true).isEmpty());
    // Five items: three on top, the last bottom tile does not stretch.
    const QVector<QRectF> five = G::ArrangeItems(Content, 5, 15, 5, true);
    EXPECT_DOUBLE_EQ(five[2].right(), Content.right());
    EXPECT_LT(five[0].right(), Content.right() - 15);
}

// The page layouts' panes, scaled to a 1000 x 700 page: shared edges give way by half the gap on
// each side, the page's edges and a pane's edge that only partly meets another's too stay.
TEST(SceneGeometryTest, AbuttingPanesLeaveTheirGapsBetweenThem)
{
    struct Case
    {
        const char* mLayout;
        QVector<QRectF> mPanes;
        QVector<QRectF> mSpread;
    };
    const Case cases[] = {
        { "one", { QRectF(0, 0, 1000, 700) }, { QRectF(0, 0, 1000, 700) } },
        { "one over another", { QRectF(0, 0, 1000, 350), QRectF(0, 350, 1000, 350) },
            { QRectF(0, 0, 1000, 330), QRectF(0, 370, 1000, 330) } },
        { "side by side", { QRectF(0, 0, 500, 700), QRectF(500, 0, 500, 700) },
            { QRectF(0, 0, 492, 700), QRectF(508, 0, 492, 700) } },
        { "two over one", { QRectF(0, 0, 500, 350), QRectF(500, 0, 500, 350), QRectF(0, 350, 1000, 350) },
            { QRectF(0, 0, 492, 330), QRectF(508, 0, 492, 330), QRectF(0, 370, 1000, 330) } },
        { "four",
            { QRectF(0, 0, 500, 350), QRectF(500, 0, 500, 350), QRectF(0, 350, 500, 350),
                QRectF(500, 350, 500, 350) },
            { QRectF(0, 0, 492, 330), QRectF(508, 0, 492, 330), QRectF(0, 370, 492, 330),
                QRectF(508, 370, 492, 330) } },
        // Apart already, or meeting only at a corner: nothing moves.
        { "apart", { QRectF(0, 0, 400, 300), QRectF(0, 340, 400, 300) },
            { QRectF(0, 0, 400, 300), QRectF(0, 340, 400, 300) } },
        { "corner", { QRectF(0, 0, 500, 350), QRectF(500, 350, 500, 350) },
            { QRectF(0, 0, 500, 350), QRectF(500, 350, 500, 350) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLayout);
        EXPECT_EQ(G::SpreadAbuttingPanes(c.mPanes, 40, 16), c.mSpread);
    }
    EXPECT_TRUE(G::SpreadAbuttingPanes({}, 40, 16).isEmpty());
}

TEST(SceneGeometryTest, SnapAndConstrainFollowTheirRules)
{
    EXPECT_EQ(G::SnapValue(12.4, 5, true), 10);
    EXPECT_EQ(G::SnapValue(12.5, 5, true), 15);
    EXPECT_EQ(G::SnapValue(-12.5, 5, true), -10); // truncation toward zero
    EXPECT_EQ(G::SnapValue(12.4, 5, false), 12.4);
    // Absurd values saturate rather than overflow.
    EXPECT_TRUE(std::isfinite(G::SnapValue(1e300, 5, true)));
    EXPECT_EQ(G::SnapValue(std::numeric_limits<double>::quiet_NaN(), 5, true), 0);
    EXPECT_EQ(G::SnapRect(QRectF(12, 13, 97, 48), 5, true), QRectF(10, 15, 95, 50));

    struct Case
    {
        QRectF mRect;
        bool mMove;
        QRectF mExpected;
    };
    const Case cases[] = {
        { QRectF(0, 0, 100, 100), true, QRectF(15, 15, 100, 100) },
        { QRectF(950, 650, 100, 100), true, QRectF(885, 585, 100, 100) },
        // Wider than the content: ends on the right edge.
        { QRectF(0, 20, 2000, 100), true, QRectF(-1015, 20, 2000, 100) },
        { QRectF(0, 0, 100, 100), false, QRectF(15, 15, 85, 85) },
        { QRectF(900, 600, 200, 200), false, QRectF(900, 600, 85, 85) },
        { QRectF(-50, -50, 5000, 5000), false, Content },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mRect.x());
        EXPECT_EQ(G::ConstrainToContent(c.mRect, Content, c.mMove), c.mExpected);
    }
}

} // namespace
