/*
 * These tests drive a line graphics item through its fields and methods and check its clipped
 * ends, visibility, painted pixels and XML form. The fixture puts one line in a 200 by 100 parent
 * inside a scene, and most tests move its two end points through one helper. The end points are
 * written directly, so a geometry update has to follow before the drawn ends are read. The load
 * table and the owner test build parentless lines of their own instead.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"

#include "tests/support/plot/ScenePicture.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <gtest/gtest.h>

namespace {

// Clipping is computed in single precision.
void ExpectNearLinePoint(const QPointF& actual, const QPointF& expected)
{
    // Near 200 neighbouring floats lie about 0.000015 apart, so this tolerance allows a few
    // rounding steps. It is meant for ends cut at an edge; ends inside the parent are compared
    // exactly.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4);
}

class SmartToolLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mParent = new QGraphicsWidget;
        mScene.addItem(mParent);
        mParent->setGeometry(0, 0, 200, 100);
        mLine = new ZSmartToolLine(mParent, nullptr);
        // The line covers the same rectangle as its parent, so both share coordinates and the
        // expected clip edges are simply x 0 and 200, y 0 and 100.
        mLine->setGeometry(0, 0, 200, 100);
    }
    // Deleting the parent also deletes its child lines and takes it out of the scene. This runs
    // before mScene is destroyed, so the scene has nothing left to delete twice.
    void TearDown() override { delete mParent; }

    void Place(const QPointF& anchor, const QPointF& box)
    {
        mLine->mAnchorPoint = anchor;
        mLine->mBoxPoint = box;
        mLine->UpdateGeometry();
    }

    QGraphicsScene mScene;
    QGraphicsWidget* mParent = nullptr;
    ZSmartToolLine* mLine = nullptr;
};

TEST_F(SmartToolLineTest, TheDrawnPartIsClippedToTheParent)
{
    Place(QPointF(20, 50), QPointF(150, 50));
    EXPECT_EQ(mLine->mDrawnStart, QPointF(20, 50));
    EXPECT_EQ(mLine->mDrawnEnd, QPointF(150, 50));

    // The anchor inside, the box point outside: drawn to the parent's edge.
    Place(QPointF(20, 50), QPointF(320, 50));
    EXPECT_EQ(mLine->mDrawnStart, QPointF(20, 50));
    // The segment runs level from x 20 to 320 and leaves the parent at x 200, so y stays 50.
    ExpectNearLinePoint(mLine->mDrawnEnd, QPointF(200, 50));

    // The box point inside, the anchor outside: from the edge nearest the anchor.
    Place(QPointF(100, -100), QPointF(100, 50));
    ExpectNearLinePoint(mLine->mDrawnStart, QPointF(100, 0));
    EXPECT_EQ(mLine->mDrawnEnd, QPointF(100, 50));
    EXPECT_TRUE(mLine->isVisible());

    // Both outside: hidden, and it stays hidden until its owner shows it.
    Place(QPointF(-50, 50), QPointF(250, 50));
    // The segment from x -50 to 250 does cross the parent, yet the line hides: the end points
    // decide, not the overlap.
    EXPECT_FALSE(mLine->isVisible());
    EXPECT_FALSE(mLine->mShown);
    // Both points are inside again, but a geometry update alone must not undo the hiding.
    Place(QPointF(20, 50), QPointF(150, 50));
    EXPECT_FALSE(mLine->isVisible());
    mLine->SetShow(true);
    EXPECT_TRUE(mLine->isVisible());
}

TEST_F(SmartToolLineTest, ShowingAndHidingAgainKeepsWhatTheParentLeavesToTheLine)
{
    // Hidden again: still hidden, and shown once asked.
    mLine->SetShow(false);
    mLine->SetShow(false);
    EXPECT_FALSE(mLine->isVisible());
    EXPECT_FALSE(mLine->mShown);
    mLine->SetShow(true);
    mLine->SetShow(true);
    EXPECT_TRUE(mLine->isVisible());
    EXPECT_TRUE(mLine->mShown);

    // Hidden only with its parent, then hidden itself: it stays hidden when the parent shows again.
    mParent->hide();
    // isVisible() is also false when just the parent is hidden, so it can't tell whether the line
    // itself was asked to hide.
    ASSERT_FALSE(mLine->isVisible());
    // The request must be recorded although the line is already invisible; skipping it on
    // isVisible() would let the line return with its parent.
    mLine->SetShow(false);
    mParent->show();
    EXPECT_FALSE(mLine->isVisible());
    // Shown while the parent is hidden: it comes back with the parent.
    mParent->hide();
    mLine->SetShow(true);
    EXPECT_FALSE(mLine->isVisible());
    mParent->show();
    EXPECT_TRUE(mLine->isVisible());
}

TEST_F(SmartToolLineTest, FocusedAndUnfocusedLinesAreDrawnInTheirWidthsAndColours)
{
    // On a half pixel, the one- and three-pixel lines fill whole rows.
    Place(QPointF(20, 50.5), QPointF(150, 50.5));
    const QColor white(Qt::white);

    QImage picture = ScenePicture(mScene, QSize(200, 100));
    EXPECT_EQ(picture.pixelColor(80, 50), QColor(Qt::darkGray));
    EXPECT_EQ(picture.pixelColor(80, 49), white);
    EXPECT_EQ(picture.pixelColor(80, 51), white);

    mLine->SetFocused(true);
    mLine->update();
    picture = ScenePicture(mScene, QSize(200, 100));
    for (int y : { 49, 50, 51 })
        EXPECT_EQ(picture.pixelColor(80, y), QColor(Qt::black)) << y;
    EXPECT_EQ(picture.pixelColor(80, 48), white);
    EXPECT_EQ(picture.pixelColor(80, 52), white);
    // Nothing beyond the drawn part.
    EXPECT_EQ(picture.pixelColor(170, 50), white);
}

TEST_F(SmartToolLineTest, SavedLineComesBackWithItsDrawnEndAtTheAnchor)
{
    // The drawn end is now (200, 50), different from both the anchor and the box point, so the
    // checks after loading can tell the three apart.
    Place(QPointF(20, 50), QPointF(320, 50));
    mLine->mOverrideStyle = true;
    mLine->mStyle = Qt::DashLine;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Tool"));
    document.appendChild(root);
    mLine->Save(root);
    const QDomElement element = root.firstChildElement(QStringLiteral("SmartToolLineElement"));
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("SmartToolLineAnchorPoint")).size(), 2);
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("SmartToolBaseElement"));

    auto* loaded = new ZSmartToolLine(mParent, nullptr);
    loaded->Load(root);
    EXPECT_EQ(loaded->mAnchorPoint, QPointF(20, 50));
    EXPECT_EQ(loaded->mBoxPoint, QPointF(320, 50));
    EXPECT_EQ(loaded->mDrawnStart, QPointF(20, 50));
    // Load leaves the drawn end at the anchor, not at the clipped (200, 50); the later geometry
    // update recomputes it.
    EXPECT_EQ(loaded->mDrawnEnd, QPointF(20, 50));
    EXPECT_TRUE(loaded->mOverrideStyle);
    EXPECT_EQ(loaded->mStyle, int(Qt::DashLine));

    // Saved again after a geometry update, the elements are the same.
    loaded->UpdateGeometry();
    QDomDocument again;
    QDomElement againRoot = again.createElement(QStringLiteral("Tool"));
    again.appendChild(againRoot);
    loaded->Save(againRoot);
    QString difference;
    EXPECT_TRUE(SameElement(root, againRoot, &difference)) << difference.toStdString();
}

TEST_F(SmartToolLineTest, LoadKeepsWhatTheElementLacksAndReadsNoStyleAsZero)
{
    // Each row starts from anchor (7, 8) and a dotted style. Without the line element both
    // survive; with it, a missing or out-of-range style becomes 0. A NaN in X rejects the whole
    // point even though Y is valid, while the style beside it is still read.
    struct Case
    {
        const char* name;
        const char* xml;
        QPointF anchor;
        int style;
    } cases[] = {
        { "no element", "<Tool/>", QPointF(7, 8), int(Qt::DotLine) },
        { "empty element", "<Tool><SmartToolLineElement/></Tool>", QPointF(7, 8), 0 },
        { "NaN anchor",
            "<Tool><SmartToolLineElement SmartToolLineStyle=\"2\"><SmartToolLineAnchorPoint X=\"nan\" "
            "Y=\"1\"/>"
            "</SmartToolLineElement></Tool>",
            QPointF(7, 8), 2 },
        { "style out of range", "<Tool><SmartToolLineElement SmartToolLineStyle=\"99\"/></Tool>",
            QPointF(7, 8), 0 },
        { "a third anchor element",
            "<Tool><SmartToolLineElement><SmartToolLineAnchorPoint X=\"1\" Y=\"2\"/>"
            "<SmartToolLineAnchorPoint X=\"3\" Y=\"4\"/><SmartToolLineAnchorPoint X=\"5\" Y=\"6\"/>"
            "</SmartToolLineElement></Tool>",
            QPointF(1, 2), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QByteArray(c.xml)));
        ZSmartToolLine line(nullptr, nullptr);
        line.mAnchorPoint = QPointF(7, 8);
        line.mStyle = Qt::DotLine;
        line.Load(document.documentElement());
        EXPECT_EQ(line.mAnchorPoint, c.anchor);
        EXPECT_EQ(line.mStyle, c.style);
    }
}

TEST(ZSmartToolLine, StartsOpaqueAndTellsItsOwner)
{
    class Owner : public ZSmartToolBaseObjectOwner
    {
    public:
        void ObjectDestroyed(QObject* object) override { mGone = object; }
        QObject* mGone = nullptr;
    } owner;
    // The owner is declared first and so outlives the line, which calls back into it on
    // destruction.
    auto* line = new ZSmartToolLine(nullptr, &owner);
    EXPECT_EQ(line->mFocusedAlpha, 255);
    EXPECT_EQ(line->mNotFocusedAlpha, 255);
    EXPECT_EQ(line->acceptedMouseButtons(), Qt::NoButton);
    delete line;
    // The line is gone by now, so just its address is compared.
    EXPECT_EQ(owner.mGone, line);
}

} // namespace
