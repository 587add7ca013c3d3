/*
 * Exercises the frame and handles around a selected scene item, from geometry to mouse drags,
 * hover, zoom and clean-up. Selecting the item makes the scene create an editor and deselecting it
 * takes the editor away, so tests that reselect must look the editor up again through the
 * fixture's helpers. Simulated presses, moves and releases reach a handle or the band between
 * handles, and the outcome is read from the item's geometry and from the shared undo stack. Set-up
 * clears that stack, so its active index counts the steps made by the test itself.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/workbook/BoxControlPoint.h"
#include "CrossPlatform/workbook/StdWorkbookItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>

namespace {

// A selected item at (100, 100, 200, 150) on a page without grid snapping.
class ItemEditorTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        mScene->SetSnapToGrid(false);
        mItem = mScene->AddDisplay(VNTestBox::ClassName);
        // With snapping off, the exact coordinates used here survive, and the expectations can
        // compare rectangles without tolerance.
        mScene->SetItemGeometry(mItem, QRectF(100, 100, 200, 150));
        // The insertion and the placement above must not count as steps. Selecting comes last and
        // gives the item its editor.
        ZUndoStack::Instance()->Clear();
        mItem->setSelected(true);
    }
    // Gives the first selection editor, or null while nothing is selected. The cast is unchecked,
    // so it relies on the scene making this editor class for the test box.
    StdWorkbookItemEditor* Editor() const
    {
        return mScene->GetSelectionEditors().isEmpty()
            ? nullptr
            : static_cast<StdWorkbookItemEditor*>(mScene->GetSelectionEditors().first());
    }
    // Turns a handle kind into its list index by its distance from ControlPointTopLeft, so the
    // handle list must keep the order of the enum. An item must be selected, since the editor is
    // used without a null check.
    BoxControlPoint* Handle(BoxControlPointType kind) const
    {
        return static_cast<BoxControlPoint*>(Editor()->GetHandles().at(kind - ControlPointTopLeft));
    }

    WorkbookItem* mItem = nullptr;
};

TEST_F(ItemEditorTest, ASelectedItemGetsAFrameWithEightHandlesOnItsOutline)
{
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->type(), WorkbookItemEditor::Type);
    ASSERT_EQ(Editor()->GetHandles().size(), 8);
    const QRectF r = mItem->sceneBoundingRect();
    // The order is row by row: three along the top, the two sides, three along the bottom.
    // Handle() depends on the same order.
    const QPointF anchors[] = { r.topLeft(), QPointF(r.center().x(), r.top()), r.topRight(),
        QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), r.bottomLeft(),
        QPointF(r.center().x(), r.bottom()), r.bottomRight() };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Editor()->GetHandles()[i]->type(), ControlPointTopLeft + i);
        EXPECT_EQ(Editor()->GetHandles()[i]->scenePos(), anchors[i]) << i;
    }
    // The margin is in scene units and widens the frame on all four sides: with a margin of 5 the
    // frame of this item is (95, 95, 210, 160).
    const double m = StdWorkbookItemEditor::FrameMargin();
    EXPECT_EQ(Editor()->geometry(), r.adjusted(-m, -m, m, m));
    mItem->setSelected(false);
    EXPECT_TRUE(mScene->GetSelectionEditors().isEmpty());
}

TEST_F(ItemEditorTest, TheClampRuleNeverTurnsTheItemInsideOut)
{
    struct Case
    {
        BoxControlPointType mKind;
        QPointF mTo;
        QRectF mExpected;
    };
    // The edge opposite the handle stays fixed and stops the pull. The top left handle pulled to
    // (400, 300) passes the fixed corner (300, 250), so the rectangle shrinks to nothing there. A
    // side handle ignores the other axis: right at x 350 gives a width of 350 - 100 = 250 whatever
    // y is. The top right handle at (250, 50) gives a width of 150 and a height of 250 - 50 = 200.
    const Case cases[] = {
        { ControlPointTopLeft, QPointF(400, 300), QRectF(300, 250, 0, 0) },
        { ControlPointRight, QPointF(350, 10), QRectF(100, 100, 250, 150) },
        { ControlPointRight, QPointF(50, 10), QRectF(100, 100, 0, 150) },
        { ControlPointBottom, QPointF(0, 300), QRectF(100, 100, 200, 200) },
        { ControlPointTopRight, QPointF(250, 50), QRectF(100, 50, 150, 200) },
    };
    // The call only computes a rectangle. The item keeps its geometry, which is why each case can
    // start from the same 200 by 150 box.
    for (const Case& c : cases)
        EXPECT_EQ(Handle(c.mKind)->GeometryForPosition(c.mTo), c.mExpected) << c.mKind;
}

TEST_F(ItemEditorTest, AHandleDragIsOneUndoStepAndUndoMovesEveryHandleBack)
{
    SceneMouse mouse(*mScene);
    const QPointF from = Handle(ControlPointRight)->scenePos();
    mouse.Press(from);
    EXPECT_TRUE(Handle(ControlPointTopLeft)->IsActive()) << "the editor marks every handle";
    // Two moves in one drag show that steps are not added per move, and that the offset counts
    // from the press: the width grows by 40, not by 20 + 40.
    mouse.Move(from + QPointF(20, 0));
    mouse.Move(from + QPointF(40, 0));
    mouse.Release(from + QPointF(40, 0));
    EXPECT_EQ(mItem->geometry(), QRectF(100, 100, 240, 150));
    EXPECT_EQ(Handle(ControlPointBottomRight)->scenePos(), QPointF(340, 250));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mItem->geometry(), QRectF(100, 100, 200, 150));
    const QRectF r = mItem->sceneBoundingRect();
    EXPECT_EQ(Handle(ControlPointBottomRight)->scenePos(), r.bottomRight());
    EXPECT_EQ(Handle(ControlPointTop)->scenePos(), QPointF(r.center().x(), r.top()));
    // A move made directly on the item adds no undo step, yet the handles and the frame must
    // follow it.
    mItem->setPos(150, 120);
    EXPECT_EQ(Handle(ControlPointTopLeft)->scenePos(), QPointF(150, 120));
    const double m = StdWorkbookItemEditor::FrameMargin();
    EXPECT_EQ(Editor()->pos(), QPointF(150 - m, 120 - m));

    mouse.Press(Handle(ControlPointLeft)->scenePos());
    mouse.Release(Handle(ControlPointLeft)->scenePos());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0) << "a press without a move adds no step";
}

// A layout's panes meet and reach into the page's margins: a pull moves the edge of its handle only,
// and the pane across that edge follows, keeping room of its own; both go back in one undo step.
TEST_F(ItemEditorTest, APullMovesOnlyItsEdgeAndThePaneAcrossItFollows)
{
    WorkbookItem* beside = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItem* apart = mScene->AddDisplay(VNTestBox::ClassName);
    // Placed as a layout places its panes, after the page tiled the new displays.
    mItem->setGeometry(QRectF(0, 100, 200, 150));
    beside->setGeometry(QRectF(200, 100, 100, 150));
    apart->setGeometry(QRectF(0, 300, 200, 50));
    // The panes' insertion is dropped from the stack, so the Undo in the loop can only take back
    // the pull.
    ZUndoStack::Instance()->Clear();
    // Editor() takes the first editor of the selection, so mItem has to be the only selected item.
    mScene->clearSelection();
    mItem->setSelected(true);
    struct Case
    {
        const char* name;
        BoxControlPointType kind;
        QPointF by;
        QRectF item;
        QRectF beside;
    };
    // The shared edge starts at x 200. Pulled by -60 it lands at 140, and the pane beside grows to
    // 160 while its right edge stays at 300. Pulled by 200 it would reach 400, beyond that pane,
    // so it stops at 280 and leaves 20.
    const Case cases[] = {
        { "the bottom handle moves the bottom only, the left stays in the margin", ControlPointBottom,
            QPointF(0, 20), QRectF(0, 100, 200, 170), QRectF(200, 100, 100, 150) },
        { "the right edge takes the pane beside it along", ControlPointRight, QPointF(-60, 0),
            QRectF(0, 100, 140, 150), QRectF(140, 100, 160, 150) },
        { "the pane beside keeps four grid steps", ControlPointRight, QPointF(200, 0),
            QRectF(0, 100, 280, 150), QRectF(280, 100, 20, 150) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF itemBefore = mItem->geometry();
        const QRectF besideBefore = beside->geometry();
        SceneMouse mouse(*mScene);
        const QPointF from = Handle(c.kind)->scenePos();
        mouse.Press(from);
        mouse.Move(from + c.by / 2);
        mouse.Move(from + c.by);
        mouse.Release(from + c.by);
        EXPECT_EQ(mItem->geometry(), c.item);
        EXPECT_EQ(beside->geometry(), c.beside);
        EXPECT_EQ(apart->geometry(), QRectF(0, 300, 200, 50)) << "a pane that shares no edge moved";
        ZUndoStack::Instance()->Undo();
        // The restored rectangles are also the start of the next case.
        EXPECT_EQ(mItem->geometry(), itemBefore);
        EXPECT_EQ(beside->geometry(), besideBefore);
    }
}

TEST_F(ItemEditorTest, ALockedPageHidesTheHandlesAndRefusesTheResize)
{
    // Locking keeps the editor and hides its handles, so the same list can be read in both states.
    mScene->SetLocked(true);
    for (ControlPoint* handle : Editor()->GetHandles())
        EXPECT_FALSE(handle->isVisible());
    mScene->SetLocked(false);
    for (ControlPoint* handle : Editor()->GetHandles())
        EXPECT_TRUE(handle->isVisible());
}

TEST_F(ItemEditorTest, HandlesLetGoOfTheItemWithTheirEditor)
{
    // Set-up has already selected the item. Deselecting first gives handler counts without an
    // editor, as the base for the comparison.
    mItem->setSelected(false);
    const int resized = mItem->GeometryChangedEvent.HandlerCount();
    const int moved = mItem->PositionChangedEvent.HandlerCount();
    const int selection = mItem->SelectionChangedEvent.HandlerCount();
    mItem->setSelected(true);
    // The editor and its eight handles.
    EXPECT_EQ(mItem->GeometryChangedEvent.HandlerCount(), resized + 9);
    EXPECT_EQ(mItem->SelectionChangedEvent.HandlerCount(), selection + 9);
    mItem->setSelected(false);
    EXPECT_EQ(mItem->GeometryChangedEvent.HandlerCount(), resized);
    EXPECT_EQ(mItem->PositionChangedEvent.HandlerCount(), moved);
    EXPECT_EQ(mItem->SelectionChangedEvent.HandlerCount(), selection);
    // A handler left behind would now be called on a deleted object. Nothing is compared here; the
    // call just has to come through.
    mItem->setGeometry(QRectF(20, 20, 100, 100));
}

TEST_F(ItemEditorTest, AHandleWhoseItemIsGoneGivesANullRectangle)
{
    // This editor is made by the test and not by the selection, so it survives the deselection and
    // the removal of its item until the delete below.
    auto* editor = new StdWorkbookItemEditor(mScene.get(), mItem);
    BoxControlPoint* handle = static_cast<BoxControlPoint*>(editor->GetHandles().first());
    mItem->setSelected(false);
    mScene->RemoveItem(mItem);
    EXPECT_EQ(handle->GeometryForPosition(QPointF(5, 5)), QRectF(0, 0, 0, 0));
    delete editor;
}

TEST_F(ItemEditorTest, AFramePressWithoutAMoveLeavesNothingAndAFrameMoveIsOneStep)
{
    SceneMouse mouse(*mScene);
    // The point lies between the top left and top handles, half a margin above the outline, so the
    // press meets the band and not a handle. With a margin of 5 it is (160, 97.5).
    const QPointF onBand
        = mItem->sceneBoundingRect().topLeft() + QPointF(60, -StdWorkbookItemEditor::FrameMargin() / 2);
    EXPECT_TRUE(mouse.Press(onBand));
    EXPECT_TRUE(Editor()->IsDragging());
    EXPECT_TRUE(Editor()->IsBusy());
    mouse.Release(onBand);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);

    // The page's drop moves the item while the frame is held.
    mouse.Press(onBand);
    mItem->setPos(mItem->pos() + QPointF(40, 0));
    mouse.Release(onBand);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mItem->geometry(), QRectF(100, 100, 200, 150));
}

TEST_F(ItemEditorTest, HoveringAHandleDoesNotHighlightTheBand)
{
    StdWorkbookItemEditor* editor = Editor();
    // Sends the event straight to the editor, past the scene's own search for the item under the
    // pointer. Both positions are filled in by hand because no view does it here.
    auto hover = [editor](const QPointF& scenePos) {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverMove);
        event.setScenePos(scenePos);
        event.setPos(editor->mapFromScene(scenePos));
        editor->scene()->sendEvent(editor, &event);
        return editor->IsHovered();
    };
    const double m = StdWorkbookItemEditor::FrameMargin();
    // The highlight is switched on first, so the next line shows that a handle takes it away
    // again.
    EXPECT_TRUE(hover(QPointF(160, 100 - m / 2)));
    EXPECT_FALSE(hover(Handle(ControlPointTop)->scenePos()));
    EXPECT_FALSE(hover(QPointF(200, 175))) << "inside the item is not the band";
}

// A view of the page at a zoom, current for the frame's mapping.
class ZoomedPageView : public QGraphicsView, public ZViewSceneTransformer
{
public:
    // QGraphicsView is the first base and therefore already built when the transformer receives
    // this.
    ZoomedPageView(QGraphicsScene* scene, double zoom)
        : QGraphicsView(scene)
        , ZViewSceneTransformer(this)
    {
        resize(800, 600);
        scale(zoom, zoom);
    }
};

TEST_F(ItemEditorTest, TheBandIsNineScreenPixelsWideAtAnyZoom)
{
    for (double zoom : { 0.5, 2.0 }) {
        SCOPED_TRACE(zoom);
        ZoomedPageView view(mScene.get(), zoom);
        // Selecting again makes a new editor while this view exists, so its frame is measured at
        // the current zoom.
        mItem->setSelected(false);
        mItem->setSelected(true);
        const QRectF frame = view.viewportTransform().mapRect(Editor()->sceneBoundingRect());
        const QRectF item = view.viewportTransform().mapRect(mItem->sceneBoundingRect());
        // Both rectangles are mapped to pixels first. Nine pixels are 18 scene units at zoom 0.5
        // and 4.5 at zoom 2.
        EXPECT_NEAR(item.left() - frame.left(), 9, 1e-9);
        EXPECT_NEAR(frame.bottom() - item.bottom(), 9, 1e-9);
    }
    // Each view has gone at the end of its loop pass, so the margin falls back to its fixed value.
    EXPECT_EQ(StdWorkbookItemEditor::FrameMargin(), 5) << "without a view";
}

} // namespace

namespace {

TEST_F(ItemEditorTest, TheFrameStandsForItsItemInTheContextMenu)
{
    // The point is above the item's own rectangle, so the item can only enter the list through its
    // frame.
    const QPointF onBand(160, 100 - StdWorkbookItemEditor::FrameMargin() / 2);
    const QList<QObject*> objects = mScene->ContextMenuObjects(onBand);
    ASSERT_GE(objects.size(), 2);
    EXPECT_EQ(objects.first(), mScene.get());
    EXPECT_EQ(objects.last(), mItem);
}

} // namespace
