/*
 * Places a real annotation (a box and an anchor joined by a line) in a plot area's data area and
 * checks where its parts end up, in pixels and in axis units. The tests change axis ranges, drag
 * parts with a scene mouse, or load XML, then read the parts' geometry back through the axes' own
 * conversions, so a stored value is compared with what is on the screen. The undo stack is one
 * shared instance, set up by the fixture before the test body counts commands on it. An annotation
 * kept in the fixture's member is deleted by the fixture; tests that make others see to their end
 * themselves.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include "tests/support/LogCapture.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/xml/DomComparison.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

class AttachableAnnotationTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        // The stack is shared by the whole process. Setting it up here lets a test read
        // ActiveIndex as the number of commands its own drags left.
        ZUndoStack::Initialize(true);
        mData = mPlotArea->GetDataArea();
        // A data area without a real size would make the pixel checks meaningless. A fatal failure
        // in SetUp keeps googletest from running the test body.
        ASSERT_GT(mData->size().width(), 100);
    }
    void TearDown() override
    {
        // Goes before the base tear-down, while the plot area and its axes are still there for the
        // annotation to leave. Tests that do not use the member leave it null, and deleting null
        // does nothing.
        delete mAnnotation;
        PlotAreaWithRunTest::TearDown();
    }

    // An annotation with an 8 by 8 anchor centred on the value and a 60 by 20 box.
    ZAttachableAnnotation* Make(const QPointF& value, const QPointF& boxPos = QPointF(150, 40))
    {
        auto* annotation
            = new ZAttachableAnnotation(mData, mPlotArea, QSizeF(60, 20), QPointF(0, 0), boxPos, nullptr);
        // The size has to be settled before the value is set, because the anchor is placed by its
        // centre: with the value at pixel (100, 50), an 8 by 8 anchor gets its corner at (96, 46).
        annotation->GetAnchor()->resize(8, 8);
        // The second argument pins the anchor by its centre. Tests that drag the anchor or hold it
        // in pixels set the value again with false.
        annotation->SetAnchorValue(value, true, true);
        return annotation;
    }
    // Works the units out from the part's geometry and not from the annotation's stored value, so
    // the two can be checked against each other. It holds only for parts that are children of the
    // data area, whose pixels the axes convert, and that belong to mAxis vertically.
    QPointF UnitsOfCentre(const QGraphicsWidget* part) const
    {
        const QPointF centre = part->geometry().center();
        return QPointF(
            mPlotArea->GetIndependentAxis()->PixelToValue(centre.x()), mAxis->PixelToValue(centre.y()));
    }
    // Starts at (0, 0) because the parts' positions are in the data area's own coordinates; the
    // data area's geometry() would add its offset within the plot area.
    QRectF ParentRect() const { return QRectF(QPointF(0, 0), mData->size()); }
    // WriteSettings adds its SmartTool element below the node it is given, and ReadSettings takes
    // that same outer node, so a root element is made first. Returning text lets a caller parse
    // independent copies.
    static QString Saved(ZAttachableAnnotation& annotation)
    {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("PlotArea"));
        document.appendChild(root);
        annotation.WriteSettings(root);
        return document.toString();
    }

    // Belongs to the plot area and is not deleted here. It is the parent of the parts and the
    // frame their positions are given in.
    ZDataArea* mData = nullptr;
    // Deleted in TearDown, so an annotation stored here must not be deleted by the test or be left
    // to delete itself.
    ZAttachableAnnotation* mAnnotation = nullptr;
};

// The tolerance takes up the rounding of a trip from value to pixel and back, yet a shift of one
// pixel fails: on 0 to 20 s across 500 pixels, one pixel is 0.04 s. The last argument names the
// stage in the failure message.
void ExpectNear(const QPointF& actual, const QPointF& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST_F(AttachableAnnotationTest, FollowsTheAxesAndKeepsItsAnchorInUnits)
{
    mAnnotation = Make(QPointF(2, 1));
    // Nobody set these axes by hand: the annotation takes them from the plot area passed to its
    // constructor.
    EXPECT_EQ(mAnnotation->GetHorizontalAxis(), mPlotArea->GetIndependentAxis());
    EXPECT_EQ(mAnnotation->GetBoxVerticalAxis(), mAxis);
    ZSmartToolBox* anchor = mAnnotation->GetAnchor();
    const QPointF before = UnitsOfCentre(anchor);
    std::cout << "anchor before: " << before.x() << " s, " << before.y() << " V at pixel "
              << anchor->geometry().center().x() << ", " << anchor->geometry().center().y() << '\n';
    ExpectNear(before, QPointF(2, 1), "placed");

    // Doubling a range that starts at 0 halves the pixel of a fixed value: across 600 pixels, the
    // value 2 sits at 120 on 0 to 10 s and at 60 on 0 to 20 s.
    const double pixelBefore = anchor->geometry().center().x();
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    ExpectNear(UnitsOfCentre(anchor), QPointF(2, 1), "zoomed");
    EXPECT_NEAR(anchor->geometry().center().x(), pixelBefore / 2, 1.0);

    // A positive shift moves the content to the right: 0 to 20 becomes -3 to 17, so the value 2
    // goes from a tenth of the width to a quarter of it.
    ASSERT_TRUE(mPlotArea->GetIndependentAxis()->TranslateByValue(3, true));
    const QPointF after = UnitsOfCentre(anchor);
    std::cout << "anchor after zoom to 0..20 s and scroll: " << after.x() << " s, " << after.y()
              << " V at pixel " << anchor->geometry().center().x() << ", " << anchor->geometry().center().y()
              << '\n';
    ExpectNear(after, QPointF(2, 1), "scrolled");
    // The stored value is checked besides the pixels, since either one could drift while the other
    // stays right.
    ExpectNear(mAnnotation->GetAnchorValue(), QPointF(2, 1), "value");
    EXPECT_TRUE(ParentRect().contains(mAnnotation->GetBox()->geometry()));
    // The line runs from the anchor's outline to the box's.
    EXPECT_TRUE(mAnnotation->GetLine()->isVisible());
    // The line's end lies on the box's edge, where rounding can put it a hair outside, so the box
    // is grown by one pixel on each side.
    EXPECT_TRUE(
        mAnnotation->GetBox()->geometry().adjusted(-1, -1, 1, 1).contains(mAnnotation->GetLine()->mBoxPoint));
}

TEST_F(AttachableAnnotationTest, KeepsTheBoxInsideAndAWideBoxRightAligned)
{
    mAnnotation = Make(QPointF(2, 1));
    ZSmartToolBox* box = mAnnotation->GetBox();
    // A box placed left of and above the parent comes back to its corner.
    box->setPos(-30, -15);
    // The result says whether the box had to be moved. The first call shifts it from (-30, -15) to
    // the corner; the second finds it in place and answers false.
    EXPECT_TRUE(mAnnotation->KeepBoxOnScreen());
    EXPECT_EQ(box->pos(), QPointF(0, 0));
    EXPECT_FALSE(mAnnotation->KeepBoxOnScreen());

    // A box wider than its parent cannot fit, so its right edge wins and the left part hangs out.
    // In a parent 500 wide the box is 550 wide and its x becomes 500 - 550 = -50, while y stays at
    // 30.
    mAnnotation->SetBoxSize(QSizeF(ParentRect().width() + 50, 20));
    box->setPos(-10, 30);
    EXPECT_TRUE(mAnnotation->KeepBoxOnScreen());
    EXPECT_EQ(box->pos(), QPointF(ParentRect().right() - box->size().width(), 30));

    // After an axis change the rules hold too.
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    // KeepBoxOnScreen is not called here: the axis change lays the annotation out again and has to
    // apply the same rule by itself.
    EXPECT_DOUBLE_EQ(box->pos().x(), ParentRect().right() - box->size().width());
}

TEST_F(AttachableAnnotationTest, AnAnchorScrolledOutOfViewHidesAllPartsUntilItComesBack)
{
    mAnnotation = Make(QPointF(2, 1));
    // Set before the scroll, because it is the axis change that looks at it.
    mAnnotation->mHideBoxIfAnchorOffScreen = true;
    ZLinearAxis* axis = mPlotArea->GetIndependentAxis();
    // A fixed start makes the shifts below exact: -5 turns 0 to 10 into 5 to 15, which leaves the
    // value 2 off the left side, and +5 brings 0 to 10 back.
    axis->SetRange(0, 10);
    ASSERT_TRUE(mAnnotation->GetBox()->isVisible());

    ASSERT_TRUE(axis->TranslateByValue(-5, true));
    EXPECT_FALSE(mAnnotation->GetBox()->isVisible());
    EXPECT_FALSE(mAnnotation->GetAnchor()->isVisible());
    EXPECT_FALSE(mAnnotation->GetLine()->isVisible());

    ASSERT_TRUE(axis->TranslateByValue(5, true));
    EXPECT_TRUE(mAnnotation->GetBox()->isVisible());
    EXPECT_TRUE(mAnnotation->GetAnchor()->isVisible());
    EXPECT_TRUE(mAnnotation->GetLine()->isVisible());
    // While hidden, the anchor keeps its value, so it returns to (2, 1) and not to some pixel it
    // was pushed to.
    ExpectNear(UnitsOfCentre(mAnnotation->GetAnchor()), QPointF(2, 1), "back");
}

TEST_F(AttachableAnnotationTest, IgnoringAxisChangesKeepsThePixelsAndUpdatesTheUnits)
{
    mAnnotation = Make(QPointF(2, 1));
    // Takes off the centre pin that Make set: in this test the pixels are to stay and the units to
    // follow.
    mAnnotation->SetAnchorValue(QPointF(2, 1), false, false);
    mAnnotation->mIgnoreAxesChanges = true;
    // Read after the value was set again, as that call may place the anchor anew.
    const QPointF anchorPos = mAnnotation->GetAnchor()->pos();
    const QPointF boxPos = mAnnotation->GetBox()->pos();
    mPlotArea->GetIndependentAxis()->SetRange(0, 20);
    EXPECT_EQ(mAnnotation->GetAnchor()->pos(), anchorPos);
    EXPECT_EQ(mAnnotation->GetBox()->pos(), boxPos);
    // The same pixel now stands for about twice the time.
    ExpectNear(mAnnotation->GetAnchorValue(), UnitsOfCentre(mAnnotation->GetAnchor()), "units of the pixels");
    // The pixel that stood for 2 on 0 to 10 reads 4 on 0 to 20. The limit of 3.5 leaves some slack
    // below 4 and is still far from the old value.
    EXPECT_GT(mAnnotation->GetAnchorValue().x(), 3.5);
}

TEST_F(AttachableAnnotationTest, DraggingTheBoxRecordsItsOffsetAndAControlDragOfTheAnchorMovesBoth)
{
    mAnnotation = Make(QPointF(2, 1));
    // As after any drag of the anchor: not pinned by its centre.
    mAnnotation->SetAnchorValue(QPointF(2, 1), false, true);
    ZSmartToolBox* box = mAnnotation->GetBox();
    ZSmartToolBox* anchor = mAnnotation->GetAnchor();
    SceneMouse boxMouse(mScene);
    // The grip is a point inside the 60 by 20 box, turned into scene coordinates because the mouse
    // helper works on the scene.
    const QPointF grip = box->mapToScene(QPointF(5, 5));
    boxMouse.DragThrough(grip, { grip + QPointF(20, -30) });
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    const QPointF offset = box->pos() - anchor->pos();
    // The offset is measured from corner to corner, not between centres: a box at (170, 10) and an
    // anchor at (96, 46) give (74, -36).
    EXPECT_EQ(mAnnotation->mBoxOffset, offset);

    const QPointF anchorBefore = anchor->pos();
    SceneMouse anchorMouse(mScene);
    // (4, 4) is the middle of the 8 by 8 anchor.
    const QPointF anchorGrip = anchor->mapToScene(QPointF(4, 4));
    // With Control held the box travels along: both parts shift by (15, 5), so their difference,
    // and with it the recorded offset, must not change.
    anchorMouse.DragThrough(anchorGrip, { anchorGrip + QPointF(15, 5) }, Qt::ControlModifier);
    EXPECT_EQ(anchor->pos(), anchorBefore + QPointF(15, 5));
    EXPECT_EQ(box->pos() - anchor->pos(), offset);
    EXPECT_EQ(mAnnotation->mBoxOffset, offset);

    // Undone, both go back together.
    ZUndoStack::Instance()->Undo();
    // Only the second command is undone. The offset from the earlier drag of the box therefore
    // still holds, and one undo step has to bring back both parts.
    EXPECT_EQ(anchor->pos(), anchorBefore);
    EXPECT_EQ(box->pos() - anchor->pos(), offset);
}

TEST_F(AttachableAnnotationTest, AnArrowAnchorPointsAtTheBoxUnlessStraightAbove)
{
    mAnnotation = Make(QPointF(2, 1));
    ZSmartToolBox* anchor = mAnnotation->GetAnchor();
    anchor->mShape = ZSmartToolBox::ArrowHeadShape;
    // A start value the computation below does not produce, so an angle left alone can be told
    // from one that was worked out.
    anchor->mPointerAngle = 11;
    ZSmartToolBox* box = mAnnotation->GetBox();
    // The box straight above the anchor: dx is 0 and the angle stays.
    box->setPos(anchor->geometry().center().x() - box->size().width() / 2, 10);
    // Moving by nothing serves to run the layout again, which is where the angle is set. Half the
    // box's width was taken off its x, so both centres share one x and the slope dy/dx has no
    // value; the old angle has to survive.
    mAnnotation->MoveBy(0, QPointF());
    EXPECT_EQ(anchor->mPointerAngle, 11);
    // The box right of the anchor at its height: atan(0) + 270.
    box->setPos(
        anchor->geometry().center().x() + 100, anchor->geometry().center().y() - box->size().height() / 2);
    mAnnotation->MoveBy(0, QPointF());
    // With both centres at the same height dy is 0, so for any positive dx the arctangent is 0 and
    // only the 270 remains.
    EXPECT_DOUBLE_EQ(anchor->mPointerAngle, 270);
}

TEST_F(AttachableAnnotationTest, SavedAndLoadedGivesTheSameElement)
{
    mAnnotation = Make(QPointF(2, 1), QPointF(200, 60));
    // These settings differ from those of a new annotation, so a key that gets lost on the way
    // shows up as a default in the loaded copy.
    mAnnotation->GetBox()->setZValue(7);
    mAnnotation->mKeepBoxOnScreen = false;
    mAnnotation->mIgnoreAxesChanges = true;
    // The line's two ends are attached in turn, each from where the other was: a few re-layouts
    // bring them to rest, as a loaded annotation comes to rest.
    for (int pass = 0; pass < 20; ++pass)
        mAnnotation->MoveBy(0, QPointF());
    // Taken only after the line has come to rest; saved earlier, its ends could still differ from
    // those of the loaded copy.
    const QString first = Saved(*mAnnotation);

    QDomDocument document;
    ASSERT_TRUE(document.setContent(first));
    QDomElement root = document.documentElement();
    // Built with another size and other positions than the original, so matching geometry can only
    // have come from the file.
    auto* loaded = new ZAttachableAnnotation(
        mData, mPlotArea, QSizeF(10, 10), QPointF(5, 5), QPointF(30, 30), nullptr);
    loaded->ReadSettings(root);
    EXPECT_EQ(loaded->GetBox()->geometry(), mAnnotation->GetBox()->geometry());
    EXPECT_EQ(loaded->GetBox()->zValue(), 7);
    EXPECT_TRUE(loaded->mCenterAnchorInUnitSpace);
    ExpectNear(loaded->GetAnchorValue(), QPointF(2, 1), "anchor value");

    QDomDocument again;
    ASSERT_TRUE(again.setContent(Saved(*loaded)));
    // The line's ends are attached from each other in single precision, so a load may move them by
    // rounding: they are compared to a thousandth of a pixel, everything else exactly.
    QDomDocument original;
    ASSERT_TRUE(original.setContent(first));
    // These points are compared with a tolerance and then removed from both documents, which
    // leaves the rest for an exact comparison.
    const QString points[]
        = { "SmartToolLineBoxPoint", "SmartToolLineAnchorPoint", "SmartToolLineBoxPosDraw" };
    for (const QString& name : points) {
        SCOPED_TRACE(name.toStdString());
        QDomNodeList before = original.elementsByTagName(name);
        QDomNodeList after = again.elementsByTagName(name);
        // The loop uses one index for both lists, so their lengths have to agree first.
        ASSERT_EQ(before.size(), after.size());
        // QDomNodeList is live: removing a node shortens the list at once. Running from the end
        // keeps the lower indexes valid; from the front, removing item 0 of two would make the
        // second one item 0 and leave at(1) empty.
        for (int i = before.size() - 1; i >= 0; --i) {
            QDomElement a = before.at(i).toElement();
            QDomElement b = after.at(i).toElement();
            EXPECT_NEAR(a.attribute("X").toDouble(), b.attribute("X").toDouble(), 1e-3);
            EXPECT_NEAR(a.attribute("Y").toDouble(), b.attribute("Y").toDouble(), 1e-3);
            a.parentNode().removeChild(a);
            b.parentNode().removeChild(b);
        }
    }
    QString difference;
    EXPECT_TRUE(SameElement(original.documentElement(), again.documentElement(), &difference))
        << difference.toStdString();
    // The fixture deletes only mAnnotation, so the second annotation is deleted by hand.
    delete loaded;
}

TEST_F(AttachableAnnotationTest, RenderSetIndexesPickTheVerticalAxisAndMissingOnesKeepIt)
{
    // The second render set gets index 1; the one of mAxis has index 0.
    ZLinearAxis* right = mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    right->SetRange(0, 100);
    mAnnotation = Make(QPointF(2, 1));
    ASSERT_EQ(mAnnotation->GetBoxVerticalAxis(), mAxis);
    // Only the box changes its axis. The anchor stays on mAxis, so the two saved indexes have to
    // differ.
    mAnnotation->SetBoxVerticalAxis(right, true);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(Saved(*mAnnotation)));
    const QDomElement saved = document.documentElement().firstChildElement(QStringLiteral("SmartTool"));
    // The key must match the saved spelling letter for letter, as QDomElement::attribute returns
    // an empty string for a name it does not find.
    EXPECT_EQ(saved.attribute(QStringLiteral("SmartToolBoxRedersetIndex")), QStringLiteral("1"));
    EXPECT_EQ(saved.attribute(QStringLiteral("SmartToolAnchorRedersetIndex")), QStringLiteral("0"));

    struct Case
    {
        const char* name;
        const char* index;
        // The axis the box should end up on. With two render sets only 0 and 1 are valid, so 7, -1
        // and a word all leave the axis the constructor chose.
        ZLinearAxis* expected;
    } cases[] = {
        { "present", "1", right },
        { "beyond the render sets", "7", mAxis },
        { "negative", "-1", mAxis },
        { "not a number", "one", mAxis },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument file;
        ASSERT_TRUE(file.setContent(
            QStringLiteral("<PlotArea><SmartTool SmartToolBoxRedersetIndex=\"%1\"/></PlotArea>")
                .arg(c.index)));
        QDomElement root = file.documentElement();
        ZAttachableAnnotation annotation(
            mData, mPlotArea, QSizeF(10, 10), QPointF(5, 5), QPointF(30, 30), nullptr);
        annotation.ReadSettings(root);
        EXPECT_EQ(annotation.GetBoxVerticalAxis(), c.expected);
        // The element says nothing about the anchor in any of the cases, so its axis must stay
        // even when the box's changes.
        EXPECT_EQ(annotation.GetAnchorVerticalAxis(), mAxis);
    }
}

// What a file may hold that is not what the annotation wrote: each case keeps the documented default.
TEST_F(AttachableAnnotationTest, BadToolElementsKeepTheirDefaults)
{
    struct Case
    {
        const char* name;
        const char* inner;
        std::function<void(ZAttachableAnnotation&)> check;
        // Text that the log has to contain. Null means the log is not looked at, not that it must
        // be empty.
        const char* logged;
    } cases[] = {
        { "no keys", "",
            [](ZAttachableAnnotation& a) {
                EXPECT_TRUE(a.mKeepBoxOnScreen);
                EXPECT_TRUE(a.mShowLine);
                // (30, 30) is the box position passed to the constructor in the loop below.
                EXPECT_EQ(a.GetBox()->pos(), QPointF(30, 30));
            },
            nullptr },
        { "a NaN box geometry",
            "<SmartToolMainBox><SmartToolBoxElement><SmartToolBoxGeom Left=\"nan\" Top=\"1\" Width=\"5\" "
            "Height=\"5\"/>"
            "</SmartToolBoxElement></SmartToolMainBox>",
            [](ZAttachableAnnotation& a) {
                // One bad number discards the whole rectangle: the sound height of 5 is not used,
                // and the size becomes 0 by 0 and not the constructor's 10 by 10.
                EXPECT_EQ(a.GetBox()->size(), QSizeF(0, 0));
                // NaN compares unequal to everything, itself included, so the check asks for a
                // finite position and not for a certain value.
                EXPECT_TRUE(std::isfinite(a.GetBox()->pos().x()));
            },
            "SmartToolBoxGeom" },
        { "a negative box width",
            "<SmartToolMainBox><SmartToolBoxElement><SmartToolBoxGeom Left=\"1\" Top=\"1\" Width=\"-5\" "
            "Height=\"5\"/>"
            "</SmartToolBoxElement></SmartToolMainBox>",
            [](ZAttachableAnnotation& a) { EXPECT_EQ(a.GetBox()->size(), QSizeF(0, 0)); },
            "SmartToolBoxGeom" },
        { "a box beyond 1e7 pixels",
            "<SmartToolMainBox><SmartToolBoxElement><SmartToolBoxGeom Left=\"2e7\" Top=\"1\" Width=\"5\" "
            "Height=\"5\"/>"
            "</SmartToolBoxElement></SmartToolMainBox>",
            [](ZAttachableAnnotation& a) { EXPECT_LT(a.GetBox()->pos().x(), 1e7); }, "SmartToolBoxGeom" },
        { "an infinite unit position", "<AnchorCenterOriginInUnits X=\"inf\" Y=\"1\"/>",
            [](ZAttachableAnnotation& a) { EXPECT_TRUE(std::isfinite(a.mAnchorCenterOrigin.x())); },
            "AnchorCenterOriginInUnits" },
        { "a spot inset above 1",
            "<SmartToolMainBox><SmartToolBoxElement SmartToolBoxmInnerBoundAttachementBoxOffsetRatio=\"3\"/>"
            "</SmartToolMainBox>",
            [](ZAttachableAnnotation& a) { EXPECT_EQ(a.GetBox()->mSpotInsetRatio, 0.0); },
            "SmartToolBoxmInnerBoundAttachementBoxOffsetRatio" },
        { "the rectangle key spelled right is not the saved one",
            "<SmartToolMainBox><SmartToolBoxElement><SmartToolBoxRectToDraw Left=\"1\" Top=\"1\" Width=\"5\" "
            "Height=\"5\"/></SmartToolBoxElement></SmartToolMainBox>",
            [](ZAttachableAnnotation& a) { EXPECT_TRUE(a.GetBox()->mRectToDraw.isNull()); }, nullptr },
        // A text that is no boolean reads as false, with a log line.
        { "a boolean of another type", "<SmartTool SmartToolShowLine=\"perhaps\"/>",
            [](ZAttachableAnnotation& a) { EXPECT_FALSE(a.mShowLine); }, "SmartToolShowLine" },
        { "an extra anchor point of the line",
            "<SmartToolConnectingLine><SmartToolLineElement><SmartToolLineAnchorPoint X=\"1\" Y=\"2\"/>"
            "<SmartToolLineAnchorPoint X=\"3\" Y=\"4\"/><SmartToolLineAnchorPoint X=\"nan\" Y=\"4\"/>"
            "</SmartToolLineElement></SmartToolConnectingLine>",
            [](ZAttachableAnnotation& a) { EXPECT_TRUE(std::isfinite(a.GetLine()->mDrawnEnd.x())); },
            nullptr },
        { "a NaN z value", "<SmartToolMainBox SmartToolMainBoxVisualLayeringZValue=\"nan\"/>",
            [](ZAttachableAnnotation& a) { EXPECT_EQ(a.GetBox()->zValue(), 0); }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix tested below ends in a blank on purpose: without it, a case that starts with
        // SmartToolMainBox would be taken for one that brings its own SmartTool element.
        const QString inner = QString::fromUtf8(c.inner);
        // A case that brings its own SmartTool element replaces the empty one.
        const QString xml = inner.startsWith(QStringLiteral("<SmartTool "))
            ? QStringLiteral("<PlotArea>%1</PlotArea>").arg(inner)
            : QStringLiteral("<PlotArea><SmartTool>%1</SmartTool></PlotArea>").arg(inner);
        QDomDocument file;
        ASSERT_TRUE(file.setContent(xml));
        QDomElement root = file.documentElement();
        ZAttachableAnnotation annotation(
            mData, mPlotArea, QSizeF(10, 10), QPointF(5, 5), QPointF(30, 30), nullptr);
        // Created after the annotation, so that only lines logged while reading the settings can
        // satisfy the check.
        LogCapture log;
        annotation.ReadSettings(root);
        c.check(annotation);
        // Whatever the case holds, no NaN or infinity may get into the geometry of the three
        // parts. The casts give the list a single element type.
        for (const QGraphicsWidget* part : { static_cast<const QGraphicsWidget*>(annotation.GetBox()),
                 static_cast<const QGraphicsWidget*>(annotation.GetAnchor()),
                 static_cast<const QGraphicsWidget*>(annotation.GetLine()) }) {
            EXPECT_TRUE(std::isfinite(part->pos().x()) && std::isfinite(part->pos().y()));
            EXPECT_TRUE(std::isfinite(part->size().width()) && std::isfinite(part->size().height()));
        }
        if (c.logged)
            EXPECT_TRUE(log.Contains(QString::fromUtf8(c.logged))) << log.Lines().join('\n').toStdString();
    }
}

TEST_F(AttachableAnnotationTest, DeletesItselfWhenItsPartsGoAndTellsItsOwner)
{
    class Owner : public ZSmartToolBaseObjectOwner
    {
    public:
        // Keeps the pointer only to count the notices. The object is on its way out, so it must
        // not be used through this list.
        void ObjectDestroyed(QObject* object) override { mGone.append(object); }
        QList<QObject*> mGone;
    } owner;
    // Held in a local and not in mAnnotation, because this annotation ends itself and TearDown
    // would delete it a second time.
    auto* annotation
        = new ZAttachableAnnotation(mData, mPlotArea, QSizeF(10, 10), QPointF(5, 5), QPointF(30, 30), &owner);
    // QPointer turns null when its object is destroyed, which makes the end visible without
    // touching the plain pointer, dangling by then.
    QPointer<ZAttachableAnnotation> watched(annotation);
    delete annotation->GetLine();
    delete annotation->GetBox();
    // One remaining part is enough to keep the annotation alive; only the loss of the last one
    // ends it.
    EXPECT_FALSE(watched.isNull());
    EXPECT_TRUE(annotation->OwnsItem(annotation->GetAnchor()));
    delete annotation->GetAnchor();
    EXPECT_TRUE(watched.isNull());
    // Three parts went, but the owner hears once, about the annotation as a whole.
    EXPECT_EQ(owner.mGone.size(), 1);
    // The axes no longer know it.
    mPlotArea->GetIndependentAxis()->SetRange(0, 30);
}

TEST_F(AttachableAnnotationTest, ReportsItsAnchorAsTheDataRangeWhileShown)
{
    mAnnotation = Make(QPointF(2, 1));
    double minimum = 0;
    double maximum = 0;
    ASSERT_TRUE(mAnnotation->GetValueRange(mPlotArea->GetIndependentAxis(), minimum, maximum));
    EXPECT_NEAR(minimum, 2, 1e-9);
    // A single anchor is a range of no width: both ends are the anchor's value, 2 on the
    // horizontal axis and 1 on the vertical one.
    EXPECT_EQ(minimum, maximum);
    ASSERT_TRUE(mAnnotation->GetValueRange(mAxis, minimum, maximum));
    EXPECT_NEAR(maximum, 1, 1e-9);
    mAnnotation->Deactivate();
    // A deactivated annotation answers false, so the two numbers carry no meaning after this call.
    EXPECT_FALSE(mAnnotation->GetValueRange(mAxis, minimum, maximum));
    EXPECT_FALSE(mAnnotation->GetBox()->isVisible());
    mAnnotation->Activate();
    EXPECT_TRUE(mAnnotation->GetLine()->isVisible());
}

TEST_F(AttachableAnnotationTest, FocusOfEitherBoxFocusesAllParts)
{
    mAnnotation = Make(QPointF(2, 1));
    class Listener : public ZEventHandlerHost
    {
    public:
        void OnFocus(bool focused) { mFocus.push_back(focused); }
        // Keeps the order of the notices as well as their number.
        std::vector<bool> mFocus;
    } listener;
    mAnnotation->FocusChanged.AddHandler(ZOneArgDelegate(&listener, &Listener::OnFocus));
    // A graphics scene gives its items real focus only while it is active. No window is activated
    // here, so the event is sent by hand; without it hasFocus() would stay false.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);
    mAnnotation->GetBox()->setFocus();
    ASSERT_TRUE(mAnnotation->GetBox()->hasFocus());
    EXPECT_TRUE(mAnnotation->GetLine()->mFocused);
    EXPECT_TRUE(mAnnotation->GetAnchor()->mFocused);
    EXPECT_TRUE(mAnnotation->mFocused);
    mAnnotation->GetBox()->clearFocus();
    EXPECT_FALSE(mAnnotation->GetLine()->mFocused);
    EXPECT_FALSE(mAnnotation->GetBox()->mFocused);
    // The focus reaches three parts, yet listeners get one notice for gaining it and one for
    // losing it.
    EXPECT_EQ(listener.mFocus, std::vector<bool>({ true, false }));
}

TEST_F(AttachableAnnotationTest, AttachingToAPlotAreaMovesThePartsIntoItsDataArea)
{
    QGraphicsWidget elsewhere;
    mScene.addItem(&elsewhere);
    // Without a plot area there are no axes to take, so they stay null until AttachToPlotArea.
    auto* annotation = new ZAttachableAnnotation(
        &elsewhere, nullptr, QSizeF(10, 10), QPointF(5, 5), QPointF(30, 30), nullptr);
    EXPECT_EQ(annotation->GetHorizontalAxis(), nullptr);
    annotation->AttachToPlotArea(mPlotArea, mAxis);
    EXPECT_EQ(annotation->GetBox()->parentItem(), mData);
    // The parent in the scene and the QObject parent are separate in Qt, and both have to move to
    // the data area.
    EXPECT_EQ(annotation->parent(), mData);
    EXPECT_EQ(annotation->GetHorizontalAxis(), mPlotArea->GetIndependentAxis());
    annotation->DetachAxes();
    EXPECT_EQ(annotation->GetBoxVerticalAxis(), nullptr);
    // Gets no arguments: the annotation has to remember which axes it was on when they were
    // detached.
    annotation->ReattachAxes();
    EXPECT_EQ(annotation->GetBoxVerticalAxis(), mAxis);
    // qt_metacast looks a type up by its name and returns null for one it does not know, so the
    // base types must be known to it as well as the class itself.
    for (const char* name : { "ZAttachableAnnotation", "ZSmartToolBase", "ZLinearAxisCustomer",
             "ZData::IDataBundleOwner", "ZSmartToolBaseObjectOwner" })
        EXPECT_NE(annotation->qt_metacast(name), nullptr) << name;
    EXPECT_EQ(annotation->GetOwnerName(), QStringLiteral("VNMultiPlotAreaDisplay"));
    annotation->SetUndoText(QStringLiteral("Move Annotation"));
    EXPECT_EQ(annotation->GetBox()->mUndoText, QStringLiteral("Move Annotation"));
    EXPECT_EQ(annotation->GetAnchor()->mUndoText, QStringLiteral("Move Annotation"));
    // Handed to the fixture so that TearDown deletes it.
    mAnnotation = annotation;
    mScene.removeItem(&elsewhere);
}

TEST_F(AttachableAnnotationTest, PlacedInPixelsAndDetachedFromItsParentItKeepsItsGeometry)
{
    mAnnotation = Make(QPointF(2, 1));
    ZSmartToolBox* anchor = mAnnotation->GetAnchor();
    mAnnotation->CenterAnchorBoxOn(QPointF(100, 80));
    // The anchor is still 8 by 8 here, so its corner goes to (96, 76).
    EXPECT_EQ(anchor->geometry().center(), QPointF(100, 80));
    // The anchor's units follow its new place.
    ExpectNear(mAnnotation->GetAnchorValue(), UnitsOfCentre(anchor), "units after centring");
    mAnnotation->SetAnchorBoxSize(QSizeF(6, 6));
    EXPECT_EQ(anchor->size(), QSizeF(6, 6));
    // The live size and the stored one are separate values, and both have to follow.
    EXPECT_EQ(anchor->mSize, QSizeF(6, 6));
    mAnnotation->SetBoxPosition(QPointF(40, 30));
    EXPECT_EQ(mAnnotation->GetBox()->pos(), QPointF(40, 30));

    const QRectF box = mAnnotation->GetBox()->geometry();
    const QRectF anchorRect = anchor->geometry();
    mAnnotation->DetachFromParent();
    EXPECT_TRUE(mAnnotation->IsDetachedFromParent());
    EXPECT_EQ(mAnnotation->GetBox()->parentItem(), nullptr);
    // Detached, it has neither a scene parent nor a QObject parent and no axes, so nothing but the
    // test's pointer leads to it.
    EXPECT_EQ(mAnnotation->parent(), nullptr);
    EXPECT_EQ(mAnnotation->GetBoxVerticalAxis(), nullptr);
    mAnnotation->ReattachToParent();
    EXPECT_EQ(mAnnotation->GetBox()->parentItem(), mData);
    EXPECT_EQ(mAnnotation->GetLine()->parentItem(), mData);
    EXPECT_EQ(mAnnotation->parent(), mData);
    EXPECT_EQ(mAnnotation->GetBoxVerticalAxis(), mAxis);
    // Compared exactly: going out and back must restore the rectangles, not work them out anew
    // from units.
    EXPECT_EQ(mAnnotation->GetBox()->geometry(), box);
    EXPECT_EQ(anchor->geometry(), anchorRect);
}

} // namespace
