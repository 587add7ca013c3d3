/*
 * Drives a ControlPoint handle with simulated mouse events and checks what reaches its page and
 * the undo stack. A press opens the drag on the page, each move hands the page the rectangle the
 * handle computes, and the release closes the drag, with a returned command becoming one undo
 * step. The page and handle classes here record these calls, and the fixture gives every test a
 * fresh undo stack, a selected item and its handle.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ControlPoint.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IControlPointScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/SceneMouse.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QUndoCommand>
#include <gtest/gtest.h>

namespace {

// A page that moves the item's right edge to the rectangle it is given and hands out a command when
// the geometry changed, as the workbook's page scene does.
class RecordingHandlePage : public IControlPointScene
{
public:
    void BeginHandleDrag(QGraphicsItem* item) override
    {
        // The cast holds only for a QGraphicsWidget, which the fixture's item is. EndHandleDrag
        // compares with the geometry kept here.
        mStart = static_cast<QGraphicsWidget*>(item->toGraphicsObject())->geometry();
        ++mBegins;
    }
    void SetItemGeometry(QGraphicsItem* item, const QRectF& rect, int handleType, bool keepInside) override
    {
        static_cast<QGraphicsWidget*>(item->toGraphicsObject())->setGeometry(rect);
        mTypes << handleType;
        // One call without keepInside turns this false for the rest of the test.
        mKeptInside = mKeptInside && keepInside;
    }
    QUndoCommand* EndHandleDrag(QGraphicsItem* item) override
    {
        ++mEnds;
        const QRectF now = static_cast<QGraphicsWidget*>(item->toGraphicsObject())->geometry();
        // Null says that nothing changed, so a press without a move adds no undo step.
        return now == mStart ? nullptr : new QUndoCommand(QStringLiteral("Resize"));
    }

    QRectF mStart;
    int mBegins = 0;
    int mEnds = 0;
    QList<int> mTypes;
    bool mKeptInside = true;
};

// A handle on the item's right edge middle.
class RightEdgeHandle : public ControlPoint
{
public:
    RightEdgeHandle(IControlPointScene* page, QGraphicsWidget* item)
        : ControlPoint(page, nullptr, item)
        , mBox(item)
    {
        // The item has no parent, so its geometry is in scene coordinates and puts the handle at
        // (300, 150) for the fixture's item.
        setPos(item->geometry().right(), item->geometry().center().y());
    }
    int type() const override { return 4242; }
    // Only x counts and the left edge stays put: with the left edge at 100, a drag to x 340 gives
    // a width of 240.
    QRectF GeometryForPosition(const QPointF& scenePos) const override
    {
        QRectF r = mBox->geometry();
        r.setRight(scenePos.x());
        return r;
    }
    void OnPressed(ControlPoint&, bool pressed) { mPresses << pressed; }

    QGraphicsWidget* mBox;
    QList<bool> mPresses;
};

class ControlPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stack is shared by the whole process, so a leftover one would carry its index into
        // the next test.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new QGraphicsWidget;
        mItem->setFlag(QGraphicsItem::ItemIsSelectable);
        // The scene owns what is added to it, so the fixture deletes neither the item nor the
        // handle.
        mScene.addItem(mItem);
        mItem->setGeometry(100, 100, 200, 100);
        mItem->setSelected(true);
        mHandle = new RightEdgeHandle(&mPage, mItem);
        mScene.addItem(mHandle);
        mHandle->PressedEvent.AddHandler(ZTwoArgDelegate(mHandle, &RightEdgeHandle::OnPressed));
    }
    void TearDown() override { ZUndoStack::DestroyInstance(); }

    QGraphicsScene mScene;
    RecordingHandlePage mPage;
    QGraphicsWidget* mItem = nullptr;
    RightEdgeHandle* mHandle = nullptr;
};

TEST_F(ControlPointTest, ADragOf40PixelsIsOneUndoStep)
{
    SceneMouse mouse(mScene);
    const QPointF from = mHandle->scenePos();
    mouse.Press(from);
    EXPECT_TRUE(mHandle->IsDragging());
    EXPECT_TRUE(mHandle->IsActive());
    mouse.Move(from + QPointF(20, 0));
    mouse.Move(from + QPointF(40, 0));
    mouse.Release(from + QPointF(40, 0));
    EXPECT_EQ(mItem->geometry(), QRectF(100, 100, 240, 100));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    // There is one entry for each move and none for the release, although the drag makes a single
    // undo step.
    EXPECT_EQ(mPage.mTypes, QList<int>({ 4242, 4242 }));
    EXPECT_TRUE(mPage.mKeptInside);
    // Only the press raises the event; the release adds no false.
    EXPECT_EQ(mHandle->mPresses, QList<bool>({ true }));
    EXPECT_FALSE(mHandle->IsDragging());
    // The filled look stays until the editor or the selection says otherwise.
    EXPECT_TRUE(mHandle->IsActive());
}

TEST_F(ControlPointTest, APressAndReleaseWithoutMovingLeavesNoStep)
{
    SceneMouse mouse(mScene);
    mouse.Press(mHandle->scenePos());
    mouse.Release(mHandle->scenePos());
    // The begin and end calls pair up even with no move between them.
    EXPECT_EQ(mPage.mBegins, 1);
    EXPECT_EQ(mPage.mEnds, 1);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
}

TEST_F(ControlPointTest, ARightPressIsNotAcceptedAndStartsNothing)
{
    SceneMouse mouse(mScene);
    EXPECT_FALSE(mouse.Press(mHandle->scenePos(), Qt::RightButton));
    EXPECT_FALSE(mHandle->IsDragging());
    EXPECT_EQ(mPage.mBegins, 0);
    EXPECT_TRUE(mHandle->mPresses.isEmpty());
}

TEST_F(ControlPointTest, WithoutAPageTheDragRunsAndChangesNothing)
{
    auto* handle = new RightEdgeHandle(nullptr, mItem);
    // Both handles sit on the same point, so the new one is raised to take the press ahead of the
    // fixture's handle, which does have a page.
    handle->setZValue(1);
    mScene.addItem(handle);
    SceneMouse(mScene).Drag(handle->scenePos(), handle->scenePos() + QPointF(40, 0));
    EXPECT_EQ(mItem->geometry(), QRectF(100, 100, 200, 100));
    EXPECT_FALSE(handle->IsDragging());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
}

TEST_F(ControlPointTest, TheHandleCovers10By10ScreenPixelsAtAnyZoom)
{
    QGraphicsView view(&mScene);
    for (double zoom : { 0.5, 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        // Scaling multiplies the current transform, so without the reset the zooms would come out
        // as 0.5, 0.5 and 1.
        view.resetTransform();
        view.scale(zoom, zoom);
        // The device transform takes into account whether an item ignores the view's scale. A
        // handle that followed the scale would measure 5 pixels at zoom 0.5 and 20 at zoom 2.
        const QRectF onScreen
            = mHandle->deviceTransform(view.viewportTransform()).mapRect(mHandle->boundingRect());
        EXPECT_DOUBLE_EQ(onScreen.width(), 10);
        EXPECT_DOUBLE_EQ(onScreen.height(), 10);
    }
}

} // namespace
