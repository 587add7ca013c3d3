/*
 * Drives the resize handles of a graphics box with simulated mouse and touch input and checks the
 * box's geometry and ResizedSignal afterwards. The fixture owns a scene holding a parent and the
 * box. Handle() sets the box's start geometry and attaches a handle, Centre() gives the scene
 * point to press, and SceneMouse or Touch() carries out the drag. Pointer positions are scene
 * coordinates while expected rectangles are in the box's parent, so a mix-up of the two shows as
 * an offset of (10, 20). The last two tests build their handles without the fixture, for an owner
 * with no parent item and for no owner.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidgetCreator.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/SceneMouse.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>
#include <QTouchEvent>
#include <gtest/gtest.h>

namespace {

// A box inside a parent placed at (10, 20), so that parent and scene coordinates differ.
class BoxHandleTest : public ::testing::Test
{
protected:
    // The scene takes ownership of the parent and the parent owns the box, so the raw pointers
    // below need no cleanup.
    void SetUp() override
    {
        mParent = new QGraphicsWidget;
        mParent->setPos(10, 20);
        mScene.addItem(mParent);
        mBox = new QGraphicsWidget(mParent);
    }
    // Attaches a handle to the shared box. The minimum goes in before the geometry because
    // QGraphicsWidget bounds a new geometry by the limits in force, and one left by an earlier
    // case would otherwise apply. The minimum height stays 0, so width alone is limited.
    ZBoxControlPointWidget* Handle(
        BoxControlPointType kind, const QRectF& geometry, double minimumWidth, bool resizable = true)
    {
        mBox->setMinimumSize(minimumWidth, 0);
        mBox->setGeometry(geometry);
        return ZBoxControlPointWidgetCreator::Instance()->Create(mBox, mBox, kind, resizable);
    }
    // A handle is 44 by 44, so (22, 22) is its middle. The result is in scene coordinates, as
    // SceneMouse and Touch() expect.
    static QPointF Centre(ZBoxControlPointWidget* handle) { return handle->mapToScene(22, 22); }

    QGraphicsScene mScene;
    QGraphicsWidget* mParent = nullptr;
    QGraphicsWidget* mBox = nullptr;
};

// The parent is only shifted, not scaled, so a pointer travel in the scene is the same travel in
// the parent's coordinates, in which the expected rectangles are given.
TEST_F(BoxHandleTest, DragsResizeTheOwnerMirroredNormalisedAndNeverBelowItsMinimum)
{
    struct Case
    {
        const char* mName;
        BoxControlPointType mKind;
        QRectF mStart; // in the parent
        double mMinimumWidth;
        QPointF mBy; // pointer travel
        QRectF mExpected;
    };
    // In the first case the right edge goes from 200 to 90, past the left edge at 100. The
    // mirrored box spans 90 to 100, and the minimum of 40 widens it away from the fixed edge, to
    // 60 to 100. In the fourth the corner (200, 150) lands on (50, 60), and with the old top-left
    // (100, 100) as the opposite corner that leaves 50 by 40. The last one ignores the 70
    // sideways, as a top handle moves one edge.
    const Case cases[] = {
        { "right past the left edge by 10, minimum 40", ControlPointRight, QRectF(100, 100, 100, 50), 40,
            QPointF(-110, 0), QRectF(60, 100, 40, 50) },
        { "right 10 left on a 45 wide box, minimum 40", ControlPointRight, QRectF(100, 100, 45, 50), 40,
            QPointF(-10, 0), QRectF(100, 100, 40, 50) },
        { "left past the right edge, minimum 40", ControlPointLeft, QRectF(100, 100, 100, 50), 40,
            QPointF(110, 0), QRectF(200, 100, 40, 50) },
        { "bottom-right past top-left, no minimum", ControlPointBottomRight, QRectF(100, 100, 100, 50), 0,
            QPointF(-150, -90), QRectF(50, 60, 50, 40) },
        { "top-left inwards", ControlPointTopLeft, QRectF(100, 100, 100, 50), 0, QPointF(50, 20),
            QRectF(150, 120, 50, 30) },
        { "top changes the height only", ControlPointTop, QRectF(100, 100, 100, 50), 40, QPointF(70, -30),
            QRectF(100, 70, 100, 80) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZBoxControlPointWidget* handle = Handle(c.mKind, c.mStart, c.mMinimumWidth);
        QSignalSpy resized(handle, &ZBoxControlPointWidget::ResizedSignal);
        const QPointF from = Centre(handle);
        SceneMouse(mScene).Drag(from, from + c.mBy);
        EXPECT_EQ(mBox->geometry(), c.mExpected);
        // One whole drag gives one signal. The assertion stops here on an empty list, because
        // first() below needs an entry.
        ASSERT_EQ(resized.count(), 1);
        EXPECT_EQ(resized.first().first().toRectF(), c.mExpected);
        EXPECT_TRUE(mBox->property("UserResized").toBool());
        // The box is reused by the next case, and a handle left on it would stay in the scene and
        // could take the next press.
        delete handle;
    }
}

// The box follows the pointer during the drag, as the 130 by 80 check midway shows, while the
// signal depends on where the drag ends. Back at the start, there is no change to report.
TEST_F(BoxHandleTest, ADragBackToTheStartReportsNothing)
{
    ZBoxControlPointWidget* handle = Handle(ControlPointBottomRight, QRectF(100, 100, 100, 50), 0);
    QSignalSpy resized(handle, &ZBoxControlPointWidget::ResizedSignal);
    SceneMouse mouse(mScene);
    const QPointF from = Centre(handle);
    mouse.Press(from);
    mouse.Move(from + QPointF(30, 30));
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 130, 80));
    mouse.Move(from);
    mouse.Release(from);
    EXPECT_EQ(resized.count(), 0);
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 100, 50));
}

// A handle's position is its top-left corner in the box's coordinates, so it is the anchor less
// half the handle's size. For the bottom edge of a 100 by 50 box the anchor is (50, 50); at 60 by
// 80 it becomes (30, 80).
TEST_F(BoxHandleTest, HandlesSitOnTheirAnchorsAndFollowTheOwner)
{
    ZBoxControlPointWidget* handle = Handle(ControlPointBottom, QRectF(100, 100, 100, 50), 0);
    EXPECT_EQ(handle->pos(), QPointF(50 - 22, 50 - 22));
    EXPECT_EQ(handle->size(), QSizeF(44, 44));
    EXPECT_EQ(handle->cursor().shape(), Qt::SizeVerCursor);
    mBox->resize(60, 80);
    // The box must be resized first, since the geometry passed on here is the one it has now.
    handle->OnOwnerGeometryChanged(*mBox, mBox->geometry());
    EXPECT_EQ(handle->pos(), QPointF(30 - 22, 80 - 22));
}

// The press is accepted although nothing can be dragged, which keeps it from the items under the
// handle. A touch on such a handle is treated differently, as a later test shows.
TEST_F(BoxHandleTest, AFixedHandleSwallowsLeftPressesAndNeverResizes)
{
    ZBoxControlPointWidget* handle = Handle(ControlPointRight, QRectF(100, 100, 100, 50), 0, false);
    EXPECT_FALSE(handle->hasCursor());
    SceneMouse mouse(mScene);
    const QPointF from = Centre(handle);
    EXPECT_TRUE(mouse.Press(from));
    mouse.Move(from + QPointF(40, 0));
    mouse.Release(from + QPointF(40, 0));
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 100, 50));
}

// A right press must not start a drag, so the handle does not count as pressed after it.
TEST_F(BoxHandleTest, ARightPressIsLeftToTheItemsBelow)
{
    ZBoxControlPointWidget* handle = Handle(ControlPointRight, QRectF(100, 100, 100, 50), 0);
    SceneMouse mouse(mScene);
    const QPointF from = Centre(handle);
    mouse.Press(from, Qt::RightButton);
    EXPECT_FALSE(handle->IsPressed());
}

// Adds a single simulated finger to the box fixture.
class BoxHandleTouchTest : public BoxHandleTest
{
protected:
    // Sends one touch event straight to the handle and tells whether the handle accepted it. The
    // point is given in scene coordinates and mapped into the handle for the local position. The
    // fixed id 1 makes successive calls the same finger.
    bool Touch(
        ZBoxControlPointWidget* handle, QEvent::Type type, Qt::TouchPointState state, const QPointF& at)
    {
        QTouchEvent::TouchPoint point(1);
        point.setState(state);
        point.setPos(handle->mapFromScene(at));
        point.setScenePos(at);
        QTouchEvent event(type, mDevice, Qt::NoModifier, state, { point });
        // Events start out accepted, so without this the result would be true even if the handle
        // ignored the touch.
        event.setAccepted(false);
        mScene.sendEvent(handle, &event);
        return event.isAccepted();
    }
    QTouchDevice* mDevice = QTest::createTouchDevice();
};

// The finger widens the box from 100 to 120 and the mouse then from 120 to 150. A handle still
// waiting for its finger would leave the box at 120.
TEST_F(BoxHandleTouchTest, AFingerResizesAndTheMouseWorksAgainAfterTheTouchEnds)
{
    ZBoxControlPointWidget* handle = Handle(ControlPointRight, QRectF(100, 100, 100, 50), 0);
    QSignalSpy resized(handle, &ZBoxControlPointWidget::ResizedSignal);
    const QPointF from = Centre(handle);
    EXPECT_TRUE(Touch(handle, QEvent::TouchBegin, Qt::TouchPointPressed, from));
    Touch(handle, QEvent::TouchUpdate, Qt::TouchPointMoved, from + QPointF(20, 0));
    Touch(handle, QEvent::TouchEnd, Qt::TouchPointReleased, from + QPointF(20, 0));
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 120, 50));
    EXPECT_EQ(resized.count(), 1);

    // Puts the handle on the new right edge before its centre is read for the next press.
    handle->OnOwnerGeometryChanged(*mBox, mBox->geometry());
    const QPointF next = Centre(handle);
    SceneMouse(mScene).Drag(next, next + QPointF(30, 0));
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 150, 50));
    EXPECT_EQ(resized.count(), 2);
}

// The cancel event carries no touch points, so the handle has to end the touch on the event type
// alone. The finger never moved, so the old centre still hits the handle.
TEST_F(BoxHandleTouchTest, ACancelledTouchAlsoGivesTheMouseBack)
{
    ZBoxControlPointWidget* handle = Handle(ControlPointRight, QRectF(100, 100, 100, 50), 0);
    const QPointF from = Centre(handle);
    Touch(handle, QEvent::TouchBegin, Qt::TouchPointPressed, from);
    QTouchEvent cancel(QEvent::TouchCancel, mDevice);
    mScene.sendEvent(handle, &cancel);
    SceneMouse(mScene).Drag(from, from + QPointF(30, 0));
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 130, 50));
}

// Unlike a left mouse press, the touch is left unaccepted, so it can go on to what lies below.
TEST_F(BoxHandleTouchTest, ATouchOnAFixedHandleReachesTheItemsBelow)
{
    ZBoxControlPointWidget* handle = Handle(ControlPointRight, QRectF(100, 100, 100, 50), 0, false);
    EXPECT_FALSE(Touch(handle, QEvent::TouchBegin, Qt::TouchPointPressed, Centre(handle)));
}

// Without a parent item the box's geometry is already in scene coordinates, so the expected
// rectangle is the start plus the 50 of travel, with no offset. The handle is built directly here,
// without the creator.
TEST(BoxHandleWithoutParent, AnOwnerOnTheSceneResizesInSceneCoordinates)
{
    QGraphicsScene scene;
    auto* box = new QGraphicsWidget;
    scene.addItem(box);
    box->setGeometry(100, 100, 100, 50);
    ZBoxControlPointWidget* handle = new ZBoxControlPointWidget(box, box, ControlPointRight, true);
    QSignalSpy resized(handle, &ZBoxControlPointWidget::ResizedSignal);
    const QPointF from = handle->mapToScene(22, 22);
    SceneMouse(scene).Drag(from, from + QPointF(50, 0));
    EXPECT_EQ(box->geometry(), QRectF(100, 100, 150, 50));
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.first().first().toRectF(), QRectF(100, 100, 150, 50));
}

// With no owner there is no anchor and no rectangle to resize: the handle stays at the origin and
// returns a null rectangle for a point.
TEST(BoxHandleWithoutOwner, NothingMovesAndTheRectangleIsNull)
{
    ZBoxControlPointWidget handle(nullptr, nullptr, ControlPointLeft, true);
    EXPECT_TRUE(handle.GetResizedRect(QPointF(5, 5)).isNull());
    EXPECT_EQ(handle.pos(), QPointF());
}

} // namespace
