/*
 * Exercises the box that the smart tools draw on a plot: its attachment spots, text lines,
 * handles, dragging, painting, saving and loading. Mouse and key events sent to the scene reach
 * the box, which raises events that listeners record; a drag that moved something also leaves one
 * command on the shared undo stack. The painting tests compare pictures pixel by pixel, setting a
 * box that reuses kept images against one painted plainly. The fixture's box stands at (50, 60)
 * with a size of 100 by 40 inside a parent of 400 by 300, and many expected values are worked out
 * from those numbers.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidgetCreator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include "tests/support/LogCapture.h"
#include "tests/support/plot/FirstPixelDifference.h"
#include "tests/support/plot/ScenePicture.h"
#include "tests/support/plot/StayingReadout.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/xml/DomComparison.h"

#include <QColor>
#include <QDomDocument>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class ListingOwner : public ZSmartToolBaseObjectOwner
{
public:
    // The object is already being destroyed, so its address is kept for comparison and must not be
    // used to reach it.
    void ObjectDestroyed(QObject* object) override { mGone.append(object); }

    QList<QObject*> mGone;
};

// A box goes with its parent and tells its owner, so that no tool keeps pointing at it.
TEST(ZSmartToolBox, TellsItsOwnerWhenItGoesWithItsParent)
{
    // Declared before the scene and so destroyed after it, which means it can still be told when a
    // box goes.
    ListingOwner owner;
    QGraphicsScene scene;
    auto* parent = new QGraphicsWidget;
    scene.addItem(parent);
    auto* box = new ZSmartToolBox(parent, true, &owner);
    // A box without an owner has to go quietly, so the list below holds a single entry.
    auto* ownerless = new ZSmartToolBox(parent, false, nullptr);
    (void)ownerless;

    delete parent;
    EXPECT_EQ(owner.mGone, QList<QObject*>({ box }));
}

// What the owner hears of the box's drags.
class DragListener : public ZEventHandlerHost
{
public:
    // The tests see reason 0 for a plain drag and 1 for a drag with Control. Undoing these gives 2
    // and 3.
    void OnDragged(unsigned int reason, QPointF offset) { mDrags.push_back({ reason, offset }); }
    void OnReleased(bool& handled, ZMouseReleaseEventArgs&)
    {
        ++mReleases;
        // Passed back by reference: true tells the box that the owner has dealt with the release,
        // and the box then makes no command.
        handled = mHandles;
    }

    struct Drag
    {
        unsigned int mReason;
        QPointF mOffset;
    };
    std::vector<Drag> mDrags;
    int mReleases = 0;
    bool mHandles = false;
};

// A creator that counts what it is asked for and delivers nothing for one handle.
class CountingCreator : public ZBoxControlPointWidgetCreator
{
public:
    // The counter lives in the test, so it can be read without holding on to the creator. A
    // failing code of 0 matches none of the eight kinds, so each handle is delivered.
    explicit CountingCreator(int failingCode, int* calls)
        : mFailingCode(failingCode)
        , mCalls(calls)
    {
    }
    ZBoxControlPointWidget* Create(
        QGraphicsItem* parent, QGraphicsWidget* owner, BoxControlPointType kind, bool resizable) override
    {
        // Counted before the refusal, so a handle that is not delivered still counts as asked for.
        ++*mCalls;
        if (kind == mFailingCode)
            return nullptr;
        return ZBoxControlPointWidgetCreator::Create(parent, owner, kind, resizable);
    }

    int mFailingCode;
    int* mCalls;
};

// Attachment points are computed in single precision.
void ExpectNearBoxPoint(const QPointF& actual, const QPointF& expected)
{
    // The tolerance is far below a pixel but wide enough for the rounding of a float.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4);
}

// The box belongs to the parent widget and is not deleted on its own. The listener is attached to
// the drag and release events alone; other events need handlers added by the test.
class SmartToolBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZUndoStack::Initialize(true);
        mParent = new QGraphicsWidget;
        mScene.addItem(mParent);
        mParent->setGeometry(0, 0, 400, 300);
        mBox = new ZSmartToolBox(mParent, true, nullptr);
        mBox->setGeometry(50, 60, 100, 40);
        mBox->DraggedBy.AddHandler(ZTwoArgDelegate(&mListener, &DragListener::OnDragged));
        mBox->MouseReleased.AddHandler(ZTwoArgDelegate(&mListener, &DragListener::OnReleased));
    }
    void TearDown() override
    {
        // Deleting the parent takes the box with it. The undo stack goes last, so its commands
        // outlive their box for a moment, which they have to allow for.
        delete mParent;
        // The creator is shared by the whole program, so one installed by a test has to be taken
        // out again.
        ZBoxControlPointWidgetCreator::SetInstance(nullptr);
        ZUndoStack::DestroyInstance();
    }

    int Commands() const { return ZUndoStack::Instance()->ActiveIndex(); }

    QGraphicsScene mScene;
    QGraphicsWidget* mParent = nullptr;
    ZSmartToolBox* mBox = nullptr;
    DragListener mListener;
};

TEST_F(SmartToolBoxTest, SpotsAreTheCornersAndEdgeMiddlesClockwiseElseTheCentre)
{
    // The box spans x from 50 to 150 and y from 60 to 100. Spot 4, the middle of the right edge,
    // is therefore (150, 80), and a number outside 1 to 8 gives the centre (100, 80).
    struct Case
    {
        int spot;
        QPointF point;
    } cases[] = {
        { 1, QPointF(50, 60) },
        { 2, QPointF(100, 60) },
        { 3, QPointF(150, 60) },
        { 4, QPointF(150, 80) },
        { 5, QPointF(150, 100) },
        { 6, QPointF(100, 100) },
        { 7, QPointF(50, 100) },
        { 8, QPointF(50, 80) },
        { 0, QPointF(100, 80) },
        { 9, QPointF(100, 80) },
        { 42, QPointF(100, 80) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        EXPECT_EQ(mBox->GetSpotPoint(c.spot), c.point);
        // Type 1 always answers with the fixed spot, wherever the target lies, so the target of
        // (0, 0) does not matter here.
        mBox->mAttachmentType = 1;
        mBox->mFixedAttachmentSpot = c.spot;
        EXPECT_EQ(mBox->GetAttachmentPoint(QPointF(0, 0)), c.point);
    }
}

TEST_F(SmartToolBoxTest, SpotInsetMovesSpotsInwardByHalfTheRatioOnEachSide)
{
    // A ratio of 0.5 moves each side in by a quarter of the size, 25 across and 10 down. Spot 1
    // goes from (50, 60) to (75, 70), and the centre stays where it is.
    mBox->mSpotInsetRatio = 0.5;
    EXPECT_EQ(mBox->GetSpotPoint(1), QPointF(75, 70));
    EXPECT_EQ(mBox->GetSpotPoint(4), QPointF(125, 80));
    EXPECT_EQ(mBox->GetSpotPoint(6), QPointF(100, 90));
    EXPECT_EQ(mBox->GetSpotPoint(9), QPointF(100, 80));
}

TEST_F(SmartToolBoxTest, NearestSpotTiesGoToTheLowerSpot)
{
    mBox->mAttachmentType = 2;
    QPointF spotPoint;
    // Spots 1 (50, 60) and 2 (100, 60) are both 25.5 away, 25 truncated; spot 2 is nearer untruncated.
    const QPointF target(75.2, 60 - std::sqrt(25.5 * 25.5 - 25.2 * 25.2));
    // Measured exactly, the target is 25.5 from spot 1 and about 25.1 from spot 2. The comparison
    // uses whole numbers, so both count as 25 and the lower spot wins.
    EXPECT_LT(std::hypot(target.x() - 100, target.y() - 60), std::hypot(target.x() - 50, target.y() - 60));
    EXPECT_EQ(mBox->NearestSpot(target, spotPoint), 1);
    EXPECT_EQ(spotPoint, QPointF(50, 60));
    EXPECT_EQ(mBox->GetAttachmentPoint(target), QPointF(50, 60));
    // Here there is no tie: the corner (150, 100) is about 11 away and the other spots are
    // farther.
    EXPECT_EQ(mBox->NearestSpot(QPointF(160, 105), spotPoint), 5);
}

TEST_F(SmartToolBoxTest, AttachmentTypeZeroTakesTheNearestOutlinePoint)
{
    mBox->mAttachmentType = 0;
    // A target level with the left edge is joined straight across to (50, 70), and one below the
    // box straight up to (120, 100). Neither is a corner or a middle, so these are points of the
    // outline and not spots.
    ExpectNearBoxPoint(mBox->GetAttachmentPoint(QPointF(0, 70)), QPointF(50, 70));
    ExpectNearBoxPoint(mBox->GetAttachmentPoint(QPointF(120, 300)), QPointF(120, 100));
    QPointF hit;
    // The segment runs from outside the box to its centre, so it crosses the outline once, on the
    // left edge.
    ASSERT_TRUE(mBox->IntersectOutline(QPointF(0, 80), QPointF(100, 80), hit));
    ExpectNearBoxPoint(hit, QPointF(50, 80));
}

TEST_F(SmartToolBoxTest, FancyCornersAreTheFirstAndLastQuarterOfEachEdge)
{
    // Neither side divides by four, so the expected lines show that quarters are cut to whole
    // numbers and not rounded.
    mBox->resize(101, 42);
    mBox->mFancySelectionBox = true;
    mBox->UpdateBorderLines();
    const QLineF expected[8] = {
        QLineF(0, 0, 25, 0), QLineF(75, 0, 101, 0), // top: 101 / 4 = 25.25 and 75.75, truncated
        QLineF(0, 42, 25, 42), QLineF(75, 42, 101, 42), // bottom
        QLineF(0, 0, 0, 10), QLineF(0, 31, 0, 42), // left: 42 / 4 = 10.5 and 31.5
        QLineF(101, 0, 101, 10), QLineF(101, 31, 101, 42), // right
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mBox->GetCornerLines()[i], expected[i]);
    }
    // Entry 3 of the plain border is the right edge, and it keeps its full length while fancy
    // corners are on.
    EXPECT_EQ(mBox->GetBorderLines()[3], QLineF(101, 0, 101, 42));
}

TEST_F(SmartToolBoxTest, TextLinesSizeTheBoxAndReuseElementsOfAnEqualCount)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    mBox->SetTextLines({ QStringLiteral("one"), QStringLiteral("two") }, font);
    const QVector<ZTextElement*> two = mBox->GetTextElements();
    ASSERT_EQ(two.size(), 2);
    mBox->SetTextLines({ QStringLiteral("a longer line"), QStringLiteral("b") }, font);
    // An equal number of lines changes the texts in place, so the element pointers stay valid. A
    // different number may replace the elements, so they are fetched anew below.
    EXPECT_EQ(mBox->GetTextElements(), two);
    mBox->SetTextLines(
        { QStringLiteral("x"), QStringLiteral("a much longer line"), QStringLiteral("Mean: -0.0123 m/s") },
        font);
    ASSERT_EQ(mBox->GetTextElements().size(), 3);

    // The loop adds up the lines as the box stacks them: each one starts 1 below the top plus the
    // heights of those above it, and the widest sets the width.
    double width = 0;
    double height = 0;
    for (const ZTextElement* element : mBox->GetTextElements()) {
        EXPECT_DOUBLE_EQ(element->pos().x(), 4.0);
        EXPECT_DOUBLE_EQ(element->pos().y(), 1.0 + height);
        // Each line as large as its text measured in the element.
        EXPECT_EQ(element->size(), element->TextBoundingRect(element->GetText()).size())
            << element->GetText().toStdString();
        width = std::max(width, element->size().width());
        height += element->size().height();
    }
    EXPECT_GT(width, 0);
    // With the text starting at (4, 1), the extra 14 and 8 leave 10 to the right of the widest
    // line and 7 below the last.
    EXPECT_EQ(mBox->size(), QSizeF(14 + width, 8 + height));
    // The box keeps its size a second time in mSize, which has to follow when the text resizes it.
    EXPECT_EQ(mBox->mSize, mBox->size());
}

TEST_F(SmartToolBoxTest, ControlPointsComeOnlyForAShownBoxThroughTheInstalledCreator)
{
    int calls = 0;
    // Installed before the first handle is made, because the handles are created once and then
    // kept.
    ZBoxControlPointWidgetCreator::SetInstance(new CountingCreator(0, &calls));
    mBox->SetShow(false);
    mBox->SetControlPointsVisible(true);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(mBox->GetControlPoints().isEmpty());

    mBox->SetShow(true);
    mBox->SetControlPointsVisible(true);
    // One request for each corner and edge middle. The list is in the order of the kinds, starting
    // from the top left, so position and kind can be worked out from each other.
    EXPECT_EQ(calls, 8);
    ASSERT_EQ(mBox->GetControlPoints().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(mBox->GetControlPoints().at(i)->GetKind(), ControlPointTopLeft + i);
    EXPECT_TRUE(mBox->OwnsItem(mBox->GetControlPoints().at(3)));
    EXPECT_FALSE(mBox->OwnsItem(mParent));

    // Hidden and shown again, the handles are kept.
    mBox->SetControlPointsVisible(false);
    EXPECT_FALSE(mBox->GetControlPoints().first()->isVisible());
    mBox->SetControlPointsVisible(true);
    // Still 8 after hiding and showing, so the same handles came back and nothing that points at
    // them went stale.
    EXPECT_EQ(calls, 8);
    EXPECT_TRUE(mBox->GetControlPoints().first()->isVisible());

    // The handles follow the box's size.
    mBox->resize(200, 80);
    const ZBoxControlPointWidget* bottomRight = mBox->GetControlPoints().last();
    // The bottom right handle is centred on that corner in the box's own coordinates, so its
    // centre equals the new size.
    EXPECT_EQ(bottomRight->geometry().center(), QPointF(200, 80));
}

TEST_F(SmartToolBoxTest, AHandleTheCreatorDoesNotDeliverIsLoggedAndSkipped)
{
    int calls = 0;
    ZBoxControlPointWidgetCreator::SetInstance(new CountingCreator(ControlPointRight, &calls));
    LogCapture log;
    mBox->SetControlPointsVisible(true);
    // The creator is asked for all eight kinds even though one fails: a missing handle does not
    // stop the rest.
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(mBox->GetControlPoints().size(), 7);
    // The logged text is matched as it stands, including its calling convention, and has to appear
    // once for the one missing handle.
    EXPECT_EQ(log.Count(QStringLiteral("void __cdecl ZSmartToolBox::CreateControlPoint(int)")), 1);
}

TEST_F(SmartToolBoxTest, OneDragLeavesOneCommandThatUndoesAndRedoesTheMove)
{
    SceneMouse mouse(mScene);
    // The press at (60, 70) is 10 inside the box on both axes. The moves add (10, 5) and then (20,
    // 25), so the box ends 30 further on each axis, at (80, 90).
    mouse.DragThrough(QPointF(60, 70), { QPointF(70, 75), QPointF(90, 100) });
    EXPECT_EQ(mBox->pos(), QPointF(80, 90));
    EXPECT_EQ(Commands(), 1);
    ASSERT_EQ(mListener.mDrags.size(), 2u);
    EXPECT_EQ(mListener.mDrags[1].mReason, 0u);
    EXPECT_EQ(mListener.mDrags[1].mOffset, QPointF(20, 25));

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mBox->pos(), QPointF(50, 60));
    EXPECT_EQ(mListener.mDrags.back().mReason, 2u);
    // Undo goes back over both steps in one report, with the full offset reversed.
    EXPECT_EQ(mListener.mDrags.back().mOffset, QPointF(-30, -30));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mBox->pos(), QPointF(80, 90));
    EXPECT_EQ(mListener.mDrags.back().mOffset, QPointF(30, 30));
}

// A read-out dragged past its plot's edge stops at the edge; its undo and redo go the way it went.
TEST_F(SmartToolBoxTest, AReadoutDraggedPastItsPlotsEdgeStopsThereAndUndoesTheWayItWent)
{
    // Makes the box behave as a read-out for the length of the test; without it nothing would hold
    // the box at the plot's edge.
    const StayingReadout readout(*mBox);
    SceneMouse mouse(mScene);
    mouse.DragThrough(QPointF(60, 70), { QPointF(200, 200), QPointF(600, 700) });
    // The parent is 400 by 300 and the box 100 by 40, so the farthest place still inside is (300,
    // 260). Following the pointer freely would have put it at (590, 690).
    EXPECT_EQ(mBox->pos(), QPointF(300, 260)) << "the box left the plot";
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mBox->pos(), QPointF(50, 60));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mBox->pos(), QPointF(300, 260));

    // Dragged back in from the edge, it follows the pointer again.
    mouse.DragThrough(QPointF(310, 270), { QPointF(210, 170) });
    // The press is again 10 inside the box, and the pointer goes back by 100 on each axis. No part
    // of the overshoot from the earlier drag is left to be used up first.
    EXPECT_EQ(mBox->pos(), QPointF(200, 160));
}

TEST_F(SmartToolBoxTest, NoCommandWithoutAMove)
{
    // The second case does move the box and brings it back, so what counts for a command is the
    // net offset and not whether there were moves.
    struct Case
    {
        const char* name;
        std::vector<QPointF> through;
    } cases[] = {
        { "press and release at one point", {} },
        { "a drag back to the start", { QPointF(90, 90), QPointF(60, 70) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneMouse mouse(mScene);
        mouse.DragThrough(QPointF(60, 70), c.through);
        EXPECT_EQ(Commands(), 0);
        EXPECT_EQ(mBox->pos(), QPointF(50, 60));
        // The release clears the pressed buttons even when no command is made, or the next move
        // would be taken for a drag.
        EXPECT_EQ(mBox->mPressedButtons, 0);
    }
}

TEST_F(SmartToolBoxTest, AControlDragOnlyReportsAndItsUndoReportsToo)
{
    SceneMouse mouse(mScene);
    mouse.DragThrough(QPointF(60, 70), { QPointF(80, 90) }, Qt::ControlModifier);
    // With Control held the box stays put and reports the offset, leaving it to the listener to
    // act on it.
    EXPECT_EQ(mBox->pos(), QPointF(50, 60));
    ASSERT_EQ(mListener.mDrags.size(), 1u);
    EXPECT_EQ(mListener.mDrags[0].mReason, 1u);
    EXPECT_EQ(mListener.mDrags[0].mOffset, QPointF(20, 20));
    // A command is made although the box did not move, so that the owner can be told to take its
    // own move back.
    EXPECT_EQ(Commands(), 1);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mBox->pos(), QPointF(50, 60));
    EXPECT_EQ(mListener.mDrags.back().mReason, 3u);
    EXPECT_EQ(mListener.mDrags.back().mOffset, QPointF(-20, -20));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mBox->pos(), QPointF(50, 60));
    // Undo and redo of such a drag carry the same reason and differ in the sign of the offset.
    EXPECT_EQ(mListener.mDrags.back().mReason, 3u);
    EXPECT_EQ(mListener.mDrags.back().mOffset, QPointF(20, 20));
}

TEST_F(SmartToolBoxTest, WithoutVerticalMovementADiagonalDragAndItsUndoAreHorizontal)
{
    mBox->mAllowAxisMovementY = false;
    SceneMouse mouse(mScene);
    mouse.DragThrough(QPointF(60, 70), { QPointF(90, 110) });
    // The pointer moves by (30, 40); the 40 is dropped, and the box goes from x = 50 to 80 and
    // stays at y = 60. The reported offset is cut in the same way, so listeners agree with the
    // box.
    EXPECT_EQ(mBox->pos(), QPointF(80, 60));
    EXPECT_EQ(mListener.mDrags.back().mOffset, QPointF(30, 0));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mBox->pos(), QPointF(50, 60));
    EXPECT_EQ(mListener.mDrags.back().mOffset, QPointF(-30, 0));
}

TEST_F(SmartToolBoxTest, AReleaseTheOwnerHandlesOrASuspendedBoxLeavesNoCommand)
{
    SceneMouse mouse(mScene);
    mListener.mHandles = true;
    // The owner takes the release, so there is no command, but the box has already followed the
    // pointer to (70, 80) and stays there.
    mouse.DragThrough(QPointF(60, 70), { QPointF(80, 90) });
    EXPECT_EQ(mListener.mReleases, 1);
    EXPECT_EQ(Commands(), 0);

    mListener.mHandles = false;
    mBox->mSuspended = true;
    // The press is again 10 inside the box at its new place. While suspended it neither moves nor
    // reports the release, so the count stays at 1.
    mouse.DragThrough(QPointF(80, 90), { QPointF(120, 130) });
    EXPECT_EQ(mBox->pos(), QPointF(70, 80));
    EXPECT_EQ(mListener.mReleases, 1);
    EXPECT_EQ(Commands(), 0);
}

TEST_F(SmartToolBoxTest, ACommandWhoseBoxIsGoneDoesNothing)
{
    SceneMouse mouse(mScene);
    mouse.DragThrough(QPointF(60, 70), { QPointF(80, 90) });
    ASSERT_EQ(Commands(), 1);
    // Deleted while the stack still holds its command. The parent forgets the child, so TearDown
    // does not delete it twice.
    delete mBox;
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    // Undo and redo still step through the stack as usual, so the index is back at 1 and later
    // commands keep their order.
    EXPECT_EQ(Commands(), 1);
}

TEST_F(SmartToolBoxTest, DisabledMouseInputAcceptsNoButtonsUntilEnabled)
{
    mBox->SetMouseInputEnabled(false);
    // The second call must not mistake the buttons already switched off for the box's own setting,
    // or enabling it would restore none.
    mBox->SetMouseInputEnabled(false);
    EXPECT_EQ(mBox->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(mBox->mMouseHadNoButtons);
    mBox->SetMouseInputEnabled(true);
    // 31 is 1 + 2 + 4 + 8 + 16, the left, right, middle, back and forward buttons together.
    EXPECT_EQ(int(mBox->acceptedMouseButtons()), 31);
    EXPECT_FALSE(mBox->mMouseInputDisabled);
}

TEST_F(SmartToolBoxTest, PaintDrawsTheBorderAtTheRectangleInTheLookOfTheFocus)
{
    // Half-pixel places keep the one- and three-pixel lines on whole rows.
    mBox->setPos(20.5, 30.5);
    // The edges now lie at 20.5, 120.5, 30.5 and 80.5. A line one pixel wide around y = 30.5
    // covers 30 to 31, which is pixel row 30 alone.
    mBox->resize(100, 50);
    mBox->UpdateBorderLines();
    const QColor white(Qt::white);
    QImage picture = ScenePicture(mScene, QSize(200, 120));
    EXPECT_EQ(picture.pixelColor(60, 30), QColor(Qt::darkGray));
    EXPECT_EQ(picture.pixelColor(20, 50), QColor(Qt::darkGray));
    EXPECT_EQ(picture.pixelColor(120, 50), QColor(Qt::darkGray));
    EXPECT_EQ(picture.pixelColor(60, 80), QColor(Qt::darkGray));
    EXPECT_EQ(picture.pixelColor(60, 29), white);
    EXPECT_EQ(picture.pixelColor(60, 31), picture.pixelColor(60, 55));
    // The unfocused fill: light grey at alpha 30 over white.
    const QColor fill = picture.pixelColor(60, 55);
    // Light grey is 192, and 255 - 63 * 30 / 255 comes to about 247.6. The tolerance allows for
    // rounding in the blending.
    EXPECT_NEAR(fill.red(), 255 - (255 - 192) * 30 / 255.0, 1.5);

    // The field is set directly and not through SetFocused, so the border alone changes and no
    // handles appear over it.
    mBox->mFocused = true;
    picture = ScenePicture(mScene, QSize(200, 120));
    // Three pixels around 30.5 reach from 29 to 32, which is rows 29, 30 and 31.
    for (int y : { 29, 30, 31 })
        EXPECT_EQ(picture.pixelColor(60, y), QColor(Qt::black)) << y;
    EXPECT_EQ(picture.pixelColor(60, 28), white);
    EXPECT_NE(picture.pixelColor(60, 32), QColor(Qt::black));

    mBox->SetShow(false);
    // The item is visible to the scene again but still marked as not shown, so this checks that
    // painting itself respects the mark.
    mBox->setVisible(true);
    picture = ScenePicture(mScene, QSize(200, 120));
    EXPECT_EQ(picture.pixelColor(60, 30), white);
}

// One look of a box, set on it as its owners set it.
struct BoxLook
{
    const char* mName;
    QPointF mPos;
    QSizeF mSize;
    bool mFocused = false;
    bool mFancy = false;
    QColor mInactiveBorder = Qt::darkGray;
    QColor mActiveBorder = Qt::black;
    QColor mFill = Qt::lightGray;
    // A width of 0 gives a cosmetic pen, which Qt draws one pixel wide at any scale.
    int mNotFocusedWidth = 1;
    QString mText;
    double mPixelRatio = 1.0;
};

// The same steps run for the old and the new box, so a difference in their pictures can only come
// from what the old one kept.
void SetLook(ZSmartToolBox& box, const BoxLook& look)
{
    box.setPos(look.mPos);
    box.resize(look.mSize);
    box.mFocused = look.mFocused;
    box.mFancySelectionBox = look.mFancy;
    box.mInactiveBorderColor = look.mInactiveBorder;
    box.mActiveBorderColor = look.mActiveBorder;
    box.mNotFocusedFillColor = look.mFill;
    box.mFocusedFillColor = look.mFill;
    box.mNotFocusedBorderWidth = look.mNotFocusedWidth;
    // An empty text leaves the box as it is. Setting one resizes the box, so this comes after the
    // size of the look.
    if (!look.mText.isEmpty())
        box.SetText(look.mText, QFont(QStringLiteral("Sans"), 9));
    // Made last, because the lines depend on the final size, which the text may have changed.
    box.UpdateBorderLines();
}

QImage PictureAt(QGraphicsScene& scene, double pixelRatio)
{
    // At a ratio of 2 the image has 400 by 240 pixels but still measures 200 by 120 to the
    // painter, so the same area is drawn more finely.
    QImage image(QSize(200, 120) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF area(0, 0, 200, 120);
    scene.render(&painter, area, area);
    painter.end();
    return image;
}

// A box repainted unchanged lays its border down from kept images: through every change of place,
// size, colour, focus, corners, text and pixel ratio it still draws what a new box draws.
TEST_F(SmartToolBoxTest, ARepaintedBoxDrawsWhatANewBoxDraws)
{
    BoxLook first;
    first.mName = "first";
    first.mPos = QPointF(50, 60);
    first.mSize = QSizeF(100, 40);
    std::vector<BoxLook> looks { first };
    // Each look is a copy of the one before with a single change, so a failure names the change
    // that the kept images did not follow. The order of the calls therefore matters.
    const auto then = [&looks](const char* name, const std::function<void(BoxLook&)>& change) {
        BoxLook look = looks.back();
        look.mName = name;
        change(look);
        looks.push_back(look);
    };
    then("half-pixel place", [](BoxLook& l) { l.mPos = QPointF(50.5, 60.5); });
    then("odd place", [](BoxLook& l) { l.mPos = QPointF(50.3, 60.8); });
    then("whole-pixel move", [](BoxLook& l) { l.mPos = QPointF(31.3, 40.8); });
    then("smaller", [](BoxLook& l) { l.mSize = QSizeF(63.5, 21.25); });
    then("border colour", [](BoxLook& l) { l.mInactiveBorder = QColor(30, 120, 200, 150); });
    then("fill colour", [](BoxLook& l) { l.mFill = QColor(250, 200, 0, 90); });
    then("focused", [](BoxLook& l) { l.mFocused = true; });
    then("focused colour", [](BoxLook& l) { l.mActiveBorder = Qt::red; });
    then("unfocused again", [](BoxLook& l) { l.mFocused = false; });
    then("fancy corners", [](BoxLook& l) { l.mFancy = true; });
    then("text", [](BoxLook& l) { l.mText = QStringLiteral("Mean 1.25 V"); });
    then("other text", [](BoxLook& l) { l.mText = QStringLiteral("Maximum 12.5 V"); });
    then("cosmetic pen", [](BoxLook& l) { l.mNotFocusedWidth = 0; });
    then("twice the pixels", [](BoxLook& l) { l.mPixelRatio = 2.0; });
    then("single pixels again", [](BoxLook& l) { l.mPixelRatio = 1.0; });

    // Clipped to its parent, as in a graph's data area.
    mParent->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    for (const BoxLook& look : looks) {
        SCOPED_TRACE(look.mName);
        // A scene and a box of their own for each look, so that the expected picture cannot come
        // from anything kept earlier.
        QGraphicsScene scene;
        auto* parent = new QGraphicsWidget;
        scene.addItem(parent);
        parent->setGeometry(0, 0, 400, 300);
        parent->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        auto* fresh = new ZSmartToolBox(parent, true, nullptr);
        SetLook(*fresh, look);
        const QImage expected = PictureAt(scene, look.mPixelRatio);
        // A new small box draws its border plainly; one with a long line (a side, or a corner's
        // quarter of one) has its lines made at once, the long ones from short pieces of them (the
        // cache's own test holds those to the plain pixels).
        const double side = std::max(fresh->size().width(), fresh->size().height());
        // The 100 wide box is over 32 and counts as long. At 63.5 wide it still does with plain
        // edges, but with fancy corners the longest line is 63.5 / 4, about 15.9, and it does not.
        const bool longBorder = (look.mFancy ? side / 4.0 : side) > 32;
        ASSERT_EQ(fresh->GetBorderImages().DrewFromImages(),
            longBorder && !look.mFocused && look.mPixelRatio == 1.0);

        SetLook(*mBox, look);
        // Three paints, because the box may draw plainly at first and from its images later; each
        // picture has to be the same.
        for (int paint = 0; paint < 3; ++paint) {
            const QImage actual = PictureAt(mScene, look.mPixelRatio);
            ASSERT_EQ(actual.size(), expected.size());
            EXPECT_TRUE(actual == expected) << paint;
        }
        // The wide focused pen and the doubled pixels are always drawn plainly.
        EXPECT_EQ(mBox->GetBorderImages().DrewFromImages(), !look.mFocused && look.mPixelRatio == 1.0);
        delete parent;
    }
}

// The document has to be new for each call, since it takes one root element.
QDomElement SavedBox(ZSmartToolBox& box, QDomDocument& document)
{
    QDomElement root = document.createElement(QStringLiteral("Tool"));
    document.appendChild(root);
    box.Save(root);
    return root;
}

TEST_F(SmartToolBoxTest, SavedBoxLoadsBackTheSame)
{
    mBox->mAttachmentType = 2;
    mBox->mFixedAttachmentSpot = 4;
    mBox->mSpotInsetRatio = 0.25;
    // Markup characters and quotes have to come back unchanged, which they do only if saving
    // escapes them.
    mBox->mText = QStringLiteral("<b> & \"x\"");
    mBox->mActiveBorderColor = QColor(1, 2, 3, 4);
    mBox->mAllowAxisMovementY = false;
    mBox->mRectToDraw = QRectF(1, 2, 3, 4);
    mBox->mFocusedAlpha = 200;
    QDomDocument document;
    const QDomElement saved = SavedBox(*mBox, document);
    const QDomElement element = saved.firstChildElement(QStringLiteral("SmartToolBoxElement"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("SmartToolBaseElement"));
    // The key names are checked letter by letter, odd spellings included, because loading looks
    // for the same names.
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("SmartToolBoxRectToDrawt")).isNull());
    EXPECT_TRUE(element.hasAttribute(QStringLiteral("SmartToolBoxmInnerBoundAttachementBoxOffsetRatio")));

    auto* loaded = new ZSmartToolBox(mParent, true, nullptr);
    loaded->Load(saved);
    EXPECT_EQ(loaded->geometry(), QRectF(50, 60, 100, 40));
    EXPECT_EQ(loaded->mAttachmentType, 2);
    EXPECT_EQ(loaded->mText, mBox->mText);
    EXPECT_FALSE(loaded->mAllowAxisMovementY);
    QDomDocument again;
    QString difference;
    // Saving the loaded box again and comparing the elements also covers the saved fields that are
    // not checked one by one above.
    EXPECT_TRUE(SameElement(saved, SavedBox(*loaded, again), &difference)) << difference.toStdString();
}

TEST_F(SmartToolBoxTest, LoadingKeepsTheDefaultsOfMissingOrAbsurdKeysAndShowsTheBox)
{
    // The logged member names the key that the message has to mention. Where it is null the case
    // makes no claim about the log.
    struct Case
    {
        const char* name;
        const char* attributes;
        const char* children;
        QRectF geometry;
        int attachmentType;
        double ratio;
        const char* logged;
    } cases[] = {
        { "nothing", "", "", QRectF(), 0, 0.0, nullptr },
        { "a geometry", "SmartToolBoxAttachmentType=\"1\"",
            "<SmartToolBoxGeom Left=\"5\" Top=\"6\" Width=\"7\" Height=\"8\"/>", QRectF(5, 6, 7, 8), 1, 0.0,
            nullptr },
        { "an infinite width", "", "<SmartToolBoxGeom Left=\"5\" Top=\"6\" Width=\"inf\" Height=\"8\"/>",
            QRectF(), 0, 0.0, "SmartToolBoxGeom" },
        { "a negative height", "", "<SmartToolBoxGeom Left=\"5\" Top=\"6\" Width=\"7\" Height=\"-8\"/>",
            QRectF(), 0, 0.0, "SmartToolBoxGeom" },
        { "far away", "", "<SmartToolBoxGeom Left=\"-3e7\" Top=\"6\" Width=\"7\" Height=\"8\"/>", QRectF(), 0,
            0.0, "SmartToolBoxGeom" },
        { "a cut geometry", "", "<SmartToolBoxGeom Left=\"5\" Top=\"6\"/>", QRectF(), 0, 0.0, nullptr },
        { "a ratio in range", "SmartToolBoxmInnerBoundAttachementBoxOffsetRatio=\"0.5\"", "", QRectF(), 0,
            0.5, nullptr },
        { "a ratio above 1", "SmartToolBoxmInnerBoundAttachementBoxOffsetRatio=\"1.5\"", "", QRectF(), 0, 0.0,
            "SmartToolBoxmInnerBoundAttachementBoxOffsetRatio" },
        { "a NaN ratio", "SmartToolBoxmInnerBoundAttachementBoxOffsetRatio=\"nan\"", "", QRectF(), 0, 0.0,
            "SmartToolBoxmInnerBoundAttachementBoxOffsetRatio" },
        { "a word for a number", "SmartToolBoxAttachmentType=\"two\"", "", QRectF(), 0, 0.0, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomDocument document;
        // Each document marks the box as not shown. This separates the mark, which is loaded, from
        // the visibility, which loading switches on.
        ASSERT_TRUE(
            document.setContent(QStringLiteral("<Tool><SmartToolBoxElement %1>"
                                               "<SmartToolBaseElement SmartToolBaseShow=\"FALSE\"/>%2"
                                               "</SmartToolBoxElement></Tool>")
                                    .arg(QString::fromUtf8(c.attributes), QString::fromUtf8(c.children))));
        ZSmartToolBox box(mParent, true, nullptr);
        // A place and a hidden state that no case expects, so values left over from before the
        // load would be noticed.
        box.setGeometry(40, 40, 20, 20);
        box.setVisible(false);
        LogCapture log;
        box.Load(document.documentElement());
        // A missing or refused geometry gives an empty rectangle and does not leave the (40, 40,
        // 20, 20) set above.
        EXPECT_EQ(box.geometry(), c.geometry);
        EXPECT_EQ(box.mAttachmentType, c.attachmentType);
        EXPECT_EQ(box.mFixedAttachmentSpot, 0);
        EXPECT_EQ(box.mSpotInsetRatio, c.ratio);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(box.mShown);
        if (c.logged)
            EXPECT_TRUE(log.Contains(QString::fromUtf8(c.logged)));
    }

    // Without its element the box keeps everything.
    QDomDocument empty;
    ASSERT_TRUE(empty.setContent(QStringLiteral("<Tool/>")));
    mBox->Load(empty.documentElement());
    EXPECT_EQ(mBox->geometry(), QRectF(50, 60, 100, 40));
    // A box that found no element keeps its attachment type of 1, whereas an element without that
    // key reads as 0 in the cases above.
    EXPECT_EQ(mBox->mAttachmentType, 1);
}

TEST_F(SmartToolBoxTest, ASuspendedBoxSavesOnlyItsOwnKeys)
{
    mBox->mSuspended = true;
    QDomDocument document;
    const QDomElement element
        = SavedBox(*mBox, document).firstChildElement(QStringLiteral("SmartToolBoxElement"));
    ASSERT_FALSE(element.isNull());
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("SmartToolBaseElement")).isNull());
    // The geometry belongs to the box's own keys and is still written; what a suspended box leaves
    // out is the part of its base.
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("SmartToolBoxGeom")).isNull());
}

TEST_F(SmartToolBoxTest, BaseLoadHandsTheFocusToTheOverride)
{
    // Records the call and then passes it on, so the box still changes as it would without the
    // recording.
    class FocusRecordingBox : public ZSmartToolBox
    {
    public:
        using ZSmartToolBox::ZSmartToolBox;
        void SetFocused(bool focused) override
        {
            mCalls.push_back(focused);
            ZSmartToolBox::SetFocused(focused);
        }
        std::vector<bool> mCalls;
    };
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<Tool><SmartToolBaseElement SmartToolBaseFocused=\"TRUE\"/></Tool>")));
    FocusRecordingBox box(mParent, true, nullptr);
    // Calls the base's load alone, which reads its element directly below the root. The focus
    // still goes through the virtual SetFocused, so the derived class gets to act on it.
    box.ZSmartToolBase::Load(document.documentElement());
    EXPECT_EQ(box.mCalls, std::vector<bool>({ true }));
    // Missing opacities read as 0.
    EXPECT_EQ(box.mFocusedAlpha, 0);
    EXPECT_EQ(box.mNotFocusedAlpha, 0);
    box.SetFillTransparent(false);
    EXPECT_EQ(box.mFocusedAlpha, 255);
    EXPECT_EQ(box.mNotFocusedAlpha, 255);
}

// What the box tells its owner of presses, double clicks, keys, menus and its handles.
class BoxEventListener : public ZEventHandlerHost
{
public:
    void OnPressedAt(QPointF& point)
    {
        mLog << QStringLiteral("pressed at %1,%2").arg(point.x()).arg(point.y());
    }
    void OnMousePressed(QGraphicsSceneMouseEvent*) { mLog << QStringLiteral("mouse pressed"); }
    void OnDoubleClicked(QPointF& point)
    {
        mLog << QStringLiteral("double clicked at %1,%2").arg(point.x()).arg(point.y());
    }
    void OnKey(QKeyEvent* event) { mLog << QStringLiteral("key %1").arg(event->key()); }
    void OnMenu(QGraphicsSceneContextMenuEvent*, ZSmartToolBox*) { mLog << QStringLiteral("menu"); }
    // The event carries no data, and the handler writes 1 when it was given a null pointer as
    // expected.
    void OnHandlesResized(int* none) { mLog << QStringLiteral("handles resized %1").arg(none == nullptr); }
    void OnFocus(QGraphicsWidget*) { mLog << QStringLiteral("focus"); }

    // One list for all kinds of events, so the test checks their order as well as their number.
    QStringList mLog;
};

TEST_F(SmartToolBoxTest, PressesDoubleClicksKeysAndMenusReachTheOwner)
{
    BoxEventListener listener;
    mBox->PressedAt.AddHandler(ZOneArgDelegate(&listener, &BoxEventListener::OnPressedAt));
    mBox->MousePressed.AddHandler(ZOneArgDelegate(&listener, &BoxEventListener::OnMousePressed));
    mBox->DoubleClicked.AddHandler(ZOneArgDelegate(&listener, &BoxEventListener::OnDoubleClicked));
    mBox->KeyPressed.AddHandler(ZOneArgDelegate(&listener, &BoxEventListener::OnKey));
    mBox->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&listener, &BoxEventListener::OnMenu));
    mBox->ControlPointsResized.AddHandler(ZOneArgDelegate(&listener, &BoxEventListener::OnHandlesResized));

    SceneMouse mouse(mScene);
    mouse.Press(QPointF(60, 70));
    mouse.Release(QPointF(60, 70));
    // A box that may not be moved still reports the press, not its place.
    mBox->mAllowMouseMoving = false;
    mouse.Press(QPointF(62, 70));
    mouse.Release(QPointF(62, 70));

    // Built by hand and sent to the scene, which finds the box under (70, 80) and passes it on.
    QGraphicsSceneMouseEvent doubleClick(QEvent::GraphicsSceneMouseDoubleClick);
    doubleClick.setScenePos(QPointF(70, 80));
    doubleClick.setButton(Qt::LeftButton);
    doubleClick.setButtons(Qt::LeftButton);
    doubleClick.setModifiers(Qt::ControlModifier);
    QCoreApplication::sendEvent(&mScene, &doubleClick);
    // The drag start is kept in scene coordinates, while the owner is told (20, 20), the same
    // point measured from the box's corner.
    EXPECT_EQ(mBox->mDragStartPoint, QPointF(70, 80));
    EXPECT_TRUE(mBox->mControlHeld);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    mScene.sendEvent(mBox, &key);
    QGraphicsSceneContextMenuEvent menu(QEvent::GraphicsSceneContextMenu);
    mScene.sendEvent(mBox, &menu);
    // The box passes the menu request to its owner but leaves the event unaccepted, so items below
    // can still answer it.
    EXPECT_FALSE(menu.isAccepted());
    mBox->SlotControlPointsResized(QRectF(1, 2, 3, 4));

    EXPECT_EQ(listener.mLog,
        QStringList({ "pressed at 10,10", "mouse pressed", "mouse pressed", "double clicked at 20,20",
            QStringLiteral("key %1").arg(int(Qt::Key_Delete)), "menu", "handles resized 1" }));
}

TEST_F(SmartToolBoxTest, FocusShowsTheHandlesOfAResizableBoxAndLosingItHidesThem)
{
    BoxEventListener listener;
    mBox->FocusChanged.AddHandler(ZOneArgDelegate(&listener, &BoxEventListener::OnFocus));
    QEvent activate(QEvent::WindowActivate);
    // A scene gives its items the focus only while it is active, and there is no view here to
    // activate it.
    QCoreApplication::sendEvent(&mScene, &activate);
    mBox->mAllowResizing = true;
    mBox->setFocus();
    ASSERT_TRUE(mBox->hasFocus());
    EXPECT_TRUE(mBox->AreControlPointsShown());
    EXPECT_EQ(mBox->GetControlPoints().size(), 8);
    mBox->clearFocus();
    EXPECT_FALSE(mBox->AreControlPointsShown());
    // Gaining and losing the focus are each reported once, through the same event.
    EXPECT_EQ(listener.mLog, QStringList({ "focus", "focus" }));

    // A suspended box hears nothing of the focus.
    mBox->mSuspended = true;
    mBox->setFocus();
    EXPECT_FALSE(mBox->AreControlPointsShown());
    EXPECT_EQ(listener.mLog.size(), 2);
}

TEST_F(SmartToolBoxTest, ShowingTellsTheSignalAndTheTextLines)
{
    QSignalSpy shown(mBox, &ZSmartToolBox::SignalShowEvent);
    mBox->SetText(QStringLiteral("x"), QFont(QStringLiteral("DejaVu Sans"), 10));
    mBox->SetShow(false);
    EXPECT_FALSE(mBox->isVisible());
    EXPECT_FALSE(mBox->GetTextElements().first()->isVisible());
    mBox->SetShow(true);
    // One signal for each call of SetShow, with the new state as its argument: false first, then
    // true.
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.at(0).at(0).toBool(), false);
    EXPECT_TRUE(mBox->GetTextElements().first()->isVisible());
    EXPECT_NE(mBox->qt_metacast("ZSmartToolBase"), nullptr);
}

TEST_F(SmartToolBoxTest, AWidenedLabelSizesTheBoxToItsText)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    mBox->SetLabelText(QStringLiteral("label"), 5, 6, font, Qt::red);
    ASSERT_EQ(mBox->GetTextElements().size(), 1);
    const ZTextElement* element = mBox->GetTextElements().first();
    // A label that is not widened gets a fixed 70 by 30 at the given place, whatever its text.
    EXPECT_EQ(element->geometry(), QRectF(5, 6, 70, 30));
    EXPECT_EQ(element->GetColor(), QColor(Qt::red));

    mBox->mWidenLabel = true;
    mBox->mMinimumLabelWidth = 500;
    mBox->SetLabelText(QStringLiteral("a longer label"), 0, 0, font, Qt::red);
    EXPECT_EQ(element->GetText(), QStringLiteral("a longer label"));
    // The text is narrower than the minimum of 500, so the minimum sets the width. The height
    // keeps its 40, and the element fetched earlier is used again.
    EXPECT_EQ(mBox->size(), QSizeF(500, 40));
}

TEST_F(SmartToolBoxTest, TheCalloutDrawsItsPointerAndSwitchesTheBorderOff)
{
    mBox->mShape = ZSmartToolBox::CalloutShape;
    mBox->setPos(50, 60);
    const QImage picture = ScenePicture(mScene, QSize(200, 120));
    // The field is read after the picture was made, since it is painting in this shape that
    // switches the border off.
    EXPECT_FALSE(mBox->mDrawBorder);
    // Inside the pointer above the box's top edge: the outline's dark grey or the gradient, not white.
    EXPECT_NE(picture.pixelColor(100, 56), QColor(Qt::white));
    // The box's top edge is at 60, so the pointer covers row 56 but ends below row 45.
    EXPECT_EQ(picture.pixelColor(100, 45), QColor(Qt::white));
}

// The box and its line painted as a view paints them, over varying colours and cut by the repaint.
// Plainly, the line is drawn again glyph by glyph: the parent's word on its fill is taken back before
// the line paints.
QImage PaintStatisticsBox(ZSmartToolBox& box, const QRegion& repaint, bool plainly)
{
    QImage image(420, 120, QImage::Format_ARGB32_Premultiplied);
    // A different colour at nearly every pixel makes a wrong blend or a shift by one pixel show
    // up, which a plain background would hide.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * 11 + y * 29) % 256));
    }
    // Set on the paint engine before the painter starts, which is how a view limits a repaint. It
    // is lifted again before the image is handed back.
    image.paintEngine()->setSystemClip(repaint);
    {
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        ZTextElement* line = box.GetTextElements().first();
        // The box has to paint before its line, because its paint is what tells the line about the
        // opaque fill behind it.
        for (QGraphicsItem* item : { static_cast<QGraphicsItem*>(&box), static_cast<QGraphicsItem*>(line) }) {
            if (item == line && plainly)
                line->SetOpaqueBackdrop(nullptr, QRect(), 0);
            painter.save();
            // Replaces the whole transform and does not add to it, so each item starts from its
            // own place in the scene.
            painter.setTransform(item->sceneTransform());
            item->paint(&painter, &option, nullptr);
            painter.restore();
        }
    }
    image.paintEngine()->setSystemClip(QRegion());
    return image;
}

// A statistics box, white and opaque, shows its value from a kept image of the line wherever it goes,
// with the pixels of drawing it; a box one sees through, or whose handles show, draws its line plainly.
TEST(ZSmartToolBoxText, AnOpaqueBoxsLineIsLaidDownWithThePixelsOfDrawingIt)
{
    QGraphicsScene scene;
    auto* plot = new QGraphicsWidget;
    scene.addItem(plot);
    auto* box = new ZSmartToolBox(plot, true, nullptr);
    box->mFocusedFillColor = Qt::white;
    box->mNotFocusedFillColor = Qt::white;
    // Both opacities have to be 255, because the line is laid down from an image only on a fill
    // that nothing shows through.
    box->mFocusedAlpha = 255;
    box->mNotFocusedAlpha = 255;
    box->mActiveBorderColor = QColor(128, 0, 128, 200);
    box->mInactiveBorderColor = QColor(128, 0, 128, 200);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    box->SetText(QStringLiteral("Count: 10250"), font);

    const QRegion whole(0, 0, 420, 120);
    // The steps build on each other: each change stays for those after it, and an empty change
    // paints the same box again.
    const struct
    {
        const char* mStep;
        std::function<void()> mChange;
        QRegion mRepaint;
        bool mFromImage;
    } steps[] = {
        { "placed between pixels", [&] { box->setPos(40.0, 20.85); }, whole, true },
        { "painted again", [] {}, whole, true },
        { "a whole pixel down", [&] { box->setPos(40.0, 21.85); }, whole, true },
        { "half a pixel across", [&] { box->setPos(40.5, 21.35); }, whole, true },
        { "a new count", [&] { box->SetText(QStringLiteral("Count: 10300"), font); }, whole, true },
        { "cut by the repaint", [] {}, QRegion(0, 30, 420, 6) + QRegion(90, 0, 12, 120), true },
        { "focused, its border wider", [&] { box->SetFocused(true); }, whole, true },
        { "its handles shown, which paint over it",
            [&] {
                // Made by hand, because the box does not get the keyboard focus here that would
                // otherwise bring the handles up.
                box->CreateControlPoints();
                box->SetControlPointsVisible(true);
            },
            whole, false },
        { "its handles gone", [&] { box->SetControlPointsVisible(false); }, whole, true },
        { "seen through", [&] { box->mFocusedAlpha = 200; }, whole, false },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mStep);
        step.mChange();
        // The plain picture is made first, so the question below about how the line was drawn
        // refers to the second, ordinary paint.
        const QImage expected = PaintStatisticsBox(*box, step.mRepaint, true);
        const QImage actual = PaintStatisticsBox(*box, step.mRepaint, false);
        EXPECT_EQ(box->GetTextElements().first()->DrewLineFromImage(), step.mFromImage);
        EXPECT_EQ(FirstPixelDifference(actual, expected).toStdString(), "");
    }
}

// A view repaints a box that changed within its bounds two pixels wider, often beside other areas:
// there the box, seen through or not, with a thin or a wide border, draws what a whole paint draws.
TEST(ZSmartToolBoxText, ABoxRepaintedBesideOtherAreasDrawsWhatAWholePaintDraws)
{
    QGraphicsScene scene;
    auto* plot = new QGraphicsWidget;
    scene.addItem(plot);
    auto* box = new ZSmartToolBox(plot, true, nullptr);
    box->mActiveBorderColor = QColor(128, 0, 128, 200);
    box->mInactiveBorderColor = QColor(20, 90, 160, 150);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    box->SetText(QStringLiteral("Mean: 0.4127"), font);
    box->setPos(40.35, 20.6);
    const QRegion whole(0, 0, 420, 120);
    // An opaque and a translucent fill, each with and without focus, give four combinations of
    // fill and border width.
    for (int alpha : { 255, 160 }) {
        for (bool focused : { false, true }) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << (focused ? " focused" : ""));
            box->mFocusedAlpha = alpha;
            box->mNotFocusedAlpha = alpha;
            box->mFocusedBorderWidth = 2;
            box->SetFocused(focused);
            const QRect changed = box->sceneBoundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
            const QRegion repaint = QRegion(changed) + QRegion(300, 5, 60, 100) + QRegion(0, 100, 420, 10);
            // With a single rectangle the box would see an ordinary clip, so the test insists on a
            // region made of several.
            ASSERT_GT(repaint.rectCount(), 1);
            const QImage expected = PaintStatisticsBox(*box, whole, false);
            const QImage actual = PaintStatisticsBox(*box, repaint, false);
            // The whole pictures can be compared, because the background is the same in both and
            // the box lies inside the repainted region.
            EXPECT_EQ(FirstPixelDifference(actual, expected).toStdString(), "");
        }
    }
}

} // namespace
