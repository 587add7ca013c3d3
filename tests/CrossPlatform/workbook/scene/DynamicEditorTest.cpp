/*
 * Checks how the page's gutter editor finds the gap under the pointer and resizes the displays
 * beside it. A test puts boxes on the fixture's page, sends a hover to the scene so that the
 * editor picks its mode and zone, then drags with SceneMouse or paints the editor into an image.
 * The mode found by the hover tells which edges the drag is expected to move. Results are read
 * from the item geometries and from the global undo stack.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/workbook/WorkbookPageDynamicEditor.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

#include <limits>

namespace {

class DynamicEditorTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // A fatal assertion inside the helper returns from the helper alone; the wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
    }
    // Looked up through mScene on each call, so once a test puts another page there, this gives
    // the new page's editor.
    WorkbookPageDynamicEditor* Editor() const { return mScene->GetDynamicEditor(); }
    // A pointer move without a button, as hovering delivers it.
    void Hover(const QPointF& at)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setLastScenePos(mLastHover);
        event.setButtons(Qt::NoButton);
        QApplication::sendEvent(mScene.get(), &event);
        mLastHover = at;
    }

    QPointF mLastHover;
};

TEST_F(DynamicEditorTest, HoveringTheGapShowsTheSplitCursorAndDraggingResizesBothInOneStep)
{
    WorkbookItem* left = PlaceBox(QRectF(100, 100, 200, 300));
    WorkbookItem* right = PlaceBox(QRectF(320, 100, 200, 300));
    const float largest = std::numeric_limits<float>::max();
    Hover(QPointF(200, 250));
    EXPECT_EQ(Editor()->GetMode(), WorkbookPageDynamicEditor::NoGutter);
    // At the bottom of the stacking the idle editor leaves the pointer to the displays; at the top
    // it is hit before them.
    EXPECT_EQ(Editor()->zValue(), -largest);

    Hover(QPointF(310, 250));
    EXPECT_EQ(Editor()->GetMode(), WorkbookPageDynamicEditor::Vertical);
    EXPECT_EQ(Editor()->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(Editor()->zValue(), largest);
    // The zone spans the 20 units from the left box's edge at 300 to the right box's edge at 320,
    // over the page's full height.
    EXPECT_EQ(Editor()->GetZone(), QRectF(300, 0, 20, 700));
    EXPECT_EQ(Editor()->GetLeftItems(), QList<WorkbookItem*>({ left }));
    EXPECT_EQ(Editor()->GetRightItems(), QList<WorkbookItem*>({ right }));

    SceneMouse mouse(*mScene);
    // The pointer ends 5 units right of the press: the left box grows from 200 to 205, the right
    // one starts at 325 and shrinks to 195. The stop at 312 adds no undo step of its own.
    mouse.DragThrough(QPointF(310, 250), { QPointF(312, 250), QPointF(315, 250) });
    EXPECT_EQ(left->geometry(), QRectF(100, 100, 205, 300));
    EXPECT_EQ(right->geometry(), QRectF(325, 100, 195, 300));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(left->geometry(), QRectF(100, 100, 200, 300));
    EXPECT_EQ(right->geometry(), QRectF(320, 100, 200, 300));

    // A press and release without movement records nothing.
    mouse.Press(QPointF(310, 250));
    mouse.Release(QPointF(310, 250));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
}

TEST_F(DynamicEditorTest, AVerticalGutterDrawsADashedGuideOverTheWholePage)
{
    PlaceBox(QRectF(100, 100, 200, 300));
    PlaceBox(QRectF(320, 100, 200, 300));
    Hover(QPointF(310, 250));
    ASSERT_EQ(Editor()->GetMode(), WorkbookPageDynamicEditor::Vertical);
    QImage image(1000, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        Editor()->paint(&painter, nullptr, nullptr);
    }
    // Counts guide pixels down the middle of the gap. Of 700 rows, more than 200 rules out a few
    // stray dashes and fewer than 690 rules out a solid line.
    int guide = 0;
    for (int y = 0; y < 700; ++y)
        guide += image.pixelColor(310, y) == QColor(42, 127, 255) ? 1 : 0;
    // Dashes from top to bottom, with gaps between them.
    EXPECT_GT(guide, 200);
    EXPECT_LT(guide, 690);
    EXPECT_EQ(image.pixelColor(310, 1), QColor(42, 127, 255));
    EXPECT_EQ(image.pixelColor(200, 250), QColor(Qt::white));
}

TEST_F(DynamicEditorTest, GuttersNeedDisplaysOnTheirEdgesAlongTheCursor)
{
    // In the free-edge row the box ends at x = 300 and a cursor at 320 still finds that edge. In
    // the last row the cursor is just 10 units below the box, but x = 990 lies far outside its
    // span of 100 to 300, so there is no gutter.
    const struct
    {
        const char* mName;
        QList<QRectF> mItems;
        QPointF mCursor;
        int mMode;
    } cases[] = {
        { "on a display", { { 100, 100, 200, 300 }, { 320, 100, 200, 300 } }, { 200, 250 },
            WorkbookPageDynamicEditor::NoGutter },
        { "between stacked displays", { { 100, 100, 400, 200 }, { 100, 320, 400, 200 } }, { 300, 310 },
            WorkbookPageDynamicEditor::Horizontal },
        { "past the ends of the displays above and below", { { 100, 100, 400, 200 }, { 100, 320, 400, 200 } },
            { 600, 310 }, WorkbookPageDynamicEditor::NoGutter },
        { "far from every edge", { { 100, 100, 100, 100 } }, { 600, 500 },
            WorkbookPageDynamicEditor::NoGutter },
        { "a free edge", { { 100, 100, 200, 300 } }, { 320, 250 }, WorkbookPageDynamicEditor::Vertical },
        { "the crossing of four",
            { { 100, 100, 200, 200 }, { 320, 100, 200, 200 }, { 100, 320, 200, 200 },
                { 320, 320, 200, 200 } },
            { 310, 310 }, WorkbookPageDynamicEditor::Crossing },
        { "a crossing with one display at its corner", { { 100, 100, 200, 200 } }, { 310, 310 },
            WorkbookPageDynamicEditor::Crossing },
        { "a crossing with no display across", { { 100, 100, 200, 200 } }, { 990, 310 },
            WorkbookPageDynamicEditor::NoGutter },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new page per row keeps the previous row's boxes from offering their edges.
        mScene = MakeScene(QSizeF(1000, 700));
        for (const QRectF& r : c.mItems)
            PlaceBox(r);
        Hover(c.mCursor);
        EXPECT_EQ(Editor()->GetMode(), c.mMode);
        EXPECT_EQ(Editor()->GetZone().isNull(), c.mMode == WorkbookPageDynamicEditor::NoGutter);
    }
}

TEST_F(DynamicEditorTest, DraggingACrossingMovesBothGuttersAndEdgesStayOnThePage)
{
    WorkbookItem* topLeft = PlaceBox(QRectF(100, 100, 200, 200));
    WorkbookItem* topRight = PlaceBox(QRectF(320, 100, 200, 200));
    WorkbookItem* bottomLeft = PlaceBox(QRectF(100, 320, 200, 200));
    Hover(QPointF(310, 310));
    ASSERT_EQ(Editor()->GetMode(), WorkbookPageDynamicEditor::Crossing);
    SceneMouse mouse(*mScene);
    // The pointer moves by (10, 20), so right edges and left edges shift by 10 while bottom and
    // top edges shift by 20. The fourth corner is empty, and the crossing works without it.
    mouse.DragThrough(QPointF(310, 310), { QPointF(320, 330) });
    EXPECT_EQ(topLeft->geometry(), QRectF(100, 100, 210, 220));
    EXPECT_EQ(topRight->geometry(), QRectF(330, 100, 190, 220));
    EXPECT_EQ(bottomLeft->geometry(), QRectF(100, 340, 210, 180));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);

    // A gutter dragged past the content's edge cuts the display back there.
    auto scene = MakeScene(QSizeF(1000, 700));
    // The swap keeps the first page and its boxes alive in the local until the test ends, while
    // Hover and Editor now reach the new page.
    mScene.swap(scene);
    WorkbookItem* edge = PlaceBox(QRectF(700, 100, 200, 300));
    Hover(QPointF(920, 250));
    ASSERT_EQ(Editor()->GetMode(), WorkbookPageDynamicEditor::Vertical);
    // A move of 120 units would carry the right edge from 900 to 1020, beyond the page's 1000. It
    // stops at 985, which makes the width 285.
    SceneMouse(*mScene).DragThrough(QPointF(920, 250), { QPointF(1040, 250) });
    EXPECT_EQ(edge->geometry(), QRectF(700, 100, 285, 300));
}

} // namespace
