/*
 * Checks the guide lines that appear when an edge of a moving item comes near an edge of another
 * item, and the snapping to them. The tests ask for geometries through SetItemGeometry,
 * UpdateGuides or AdjustItemRect and compare the guides and the resulting rectangles. The
 * reference item offers vertical edges at x = 100 and x = 300, which most distances here are
 * measured from. Guides are worked out only while they are active, so the fixture switches them
 * on.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/SceneMouse.h"

#include <QImage>
#include <QPainter>

namespace {

// A reference item at (100, 100, 200, 150) and a selected item below it that the test resizes, on a
// page without grid snapping.
class GuidesTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Grid snapping would shift the requested edges and spoil distances of one or two units.
        mScene->SetSnapToGrid(false);
        mReference = mScene->AddDisplay(VNTestBox::ClassName);
        mMoving = mScene->AddDisplay(VNTestBox::ClassName);
        mScene->SetItemGeometry(mReference, QRectF(100, 100, 200, 150));
        mScene->SetItemGeometry(mMoving, QRectF(100, 400, 150, 100));
        mMoving->setSelected(true);
        // Switched on after the items are in place, so that placing them is not itself adjusted to
        // guides.
        mScene->SetGuidesActive(true);
    }
    // A vertical guide has the same x at both ends. The exact comparison works because guides take
    // over the whole-number edges of the items.
    bool HasGuideAtX(double x) const
    {
        for (const QLineF& line : mScene->GetGuideLines())
            if (line.x1() == x && line.x2() == x)
                return true;
        return false;
    }
    // The page's background with its guides, as the view draws it.
    QImage Background() const
    {
        QImage image(1000, 700, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Page and image are both 1000 by 700, so a scene coordinate is also a pixel coordinate.
        mScene->render(&painter, QRectF(image.rect()), mScene->sceneRect());
        return image;
    }

    WorkbookItem* mReference = nullptr;
    WorkbookItem* mMoving = nullptr;
};

TEST_F(GuidesTest, AnEdgeNearAnotherItemsEdgeShowsAGuideAndSnapsOnlyWhileSnappingIsOn)
{
    struct Case
    {
        const char* mName;
        bool mSnapToGuides;
        QRectF mAsked;
        bool mGuide;
        QRectF mExpected;
    };
    // With snapping off the reach is short: a right edge at 301 shows the guide at 300, one at 302
    // does not, and the item stays as asked. With snapping on, a left edge at 107 is pulled to 100
    // while the right edge stays at 257, so the width grows to 157; at 109 nothing happens.
    const Case cases[] = {
        { "snapping off, right edge 1 unit away", false, QRectF(120, 400, 181, 100), true,
            QRectF(120, 400, 181, 100) },
        { "snapping off, right edge 2 units away", false, QRectF(120, 400, 182, 100), false,
            QRectF(120, 400, 182, 100) },
        { "snapping on, left edge 7 units away", true, QRectF(107, 400, 150, 100), true,
            QRectF(100, 400, 157, 100) },
        { "snapping on, left edge 9 units away", true, QRectF(109, 400, 150, 100), false,
            QRectF(109, 400, 150, 100) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mScene->SetSnapToGuides(c.mSnapToGuides);
        mScene->SetItemGeometry(mMoving, c.mAsked, true);
        EXPECT_EQ(!mScene->GetGuideLines().isEmpty(), c.mGuide);
        EXPECT_EQ(mMoving->geometry(), c.mExpected);
    }
}

TEST_F(GuidesTest, GuidesAreDrawnDuringTheDragAndNotAfterTheRelease)
{
    // The edge is 4 units away, which gives a guide only with guide snapping on, so this relies on
    // the page's default.
    mScene->SetItemGeometry(mMoving, QRectF(104, 400, 150, 100), true);
    ASSERT_TRUE(HasGuideAtX(100));
    const QColor guide(42, 127, 255);
    auto guideDrawnAtX100 = [&] {
        const QImage image = Background();
        // One matching pixel is enough, as boxes with their left edge at 100 may cover parts of
        // the line.
        for (int y = 0; y < 700; ++y)
            if (image.pixelColor(100, y) == guide)
                return true;
        return false;
    };
    EXPECT_TRUE(guideDrawnAtX100());
    // Released on an empty spot of the page: the release itself ends the guides, wherever it
    // happens.
    SceneMouse(*mScene).Release(QPointF(900, 650));
    EXPECT_FALSE(mScene->IsGuidesActive());
    EXPECT_FALSE(guideDrawnAtX100());
}

TEST_F(GuidesTest, ALockedPageComputesNoGuidesAndClearsTheOldOnes)
{
    mScene->SetItemGeometry(mMoving, QRectF(104, 400, 150, 100), true);
    ASSERT_FALSE(mScene->GetGuideLines().isEmpty());
    mScene->SetLocked(true);
    EXPECT_TRUE(mScene->GetGuideLines().isEmpty());
    // This rectangle lies exactly on the reference's left edge and would give a guide on an
    // unlocked page.
    mScene->UpdateGuides(QRectF(100, 400, 150, 100), nullptr);
    EXPECT_TRUE(mScene->GetGuideLines().isEmpty());
}

TEST_F(GuidesTest, OtherSelectedItemsAreReferencesForTheMovingRectangle)
{
    mReference->setSelected(true);
    // Both items selected: no unselected reference is left but the other selected item.
    mScene->UpdateGuides(QRectF(103, 400, 150, 100), mMoving);
    EXPECT_TRUE(HasGuideAtX(100));
    // The left edge is 30 units from 100 and the right edge 20 from 300. Top and bottom match
    // mMoving's own edges, so the empty list also shows that the item passed in is no reference
    // for itself.
    mScene->UpdateGuides(QRectF(130, 400, 150, 100), mMoving);
    EXPECT_TRUE(mScene->GetGuideLines().isEmpty());
}

TEST_F(GuidesTest, KeepingTheSizeMovesTheWholeRectangleOntoTheGuide)
{
    // Unlike the resize above, the far edge moves along: the left edge goes from 106 to 100 and
    // the right one from 256 to 250.
    const QRectF adjusted = mScene->AdjustItemRect(QRectF(106, 400, 150, 100), true, true, mMoving);
    EXPECT_EQ(adjusted, QRectF(100, 400, 150, 100));
    const QRectF right = mScene->AdjustItemRect(QRectF(145, 400, 150, 100), true, true, mMoving);
    EXPECT_EQ(right, QRectF(150, 400, 150, 100)) << "the right edge onto 300, the width kept";
    // With the guides inactive the rectangle comes back unchanged.
    mScene->SetGuidesActive(false);
    EXPECT_EQ(
        mScene->AdjustItemRect(QRectF(106, 400, 150, 100), true, true, mMoving), QRectF(106, 400, 150, 100));
}

TEST(GuideEdgeLines, EveryEdgeGivesAFullLengthLine)
{
    const QRectF page(0, 0, 1000, 700);
    // The order is top, bottom, left, right, and each line runs across the whole page and not just
    // along the rectangle.
    const QVector<QLineF> lines = WorkbookPageContentScene::EdgeLines(QRectF(10, 20, 30, 40), page);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QLineF(0, 20, 1000, 20));
    EXPECT_EQ(lines[1], QLineF(0, 60, 1000, 60));
    EXPECT_EQ(lines[2], QLineF(10, 0, 10, 700));
    EXPECT_EQ(lines[3], QLineF(40, 0, 40, 700));
}

} // namespace
