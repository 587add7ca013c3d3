/*
 * Drags the handle of the vertical and the horizontal moving tool through a scene and checks how
 * far it goes, what is reported and what is saved. Mouse moves reach the handle, which keeps the
 * part along its own axis; a drag ends as a command on the shared undo stack, and undoing or
 * redoing it moves the handle again. A listener collects the offsets that the vertical tool
 * reports for the plot area. The plot area is put into the test's scene before a drag and taken
 * out again before the base fixture tears down.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZHorizontalMovingTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZVerticalMovingTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/ui/SceneMouse.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <gtest/gtest.h>

#include <memory>

namespace {

class MoveListener : public ZEventHandlerHost
{
public:
    // The widget is what the tool moves, here the plot area, and not the handle. The offset is the
    // step since the previous report.
    void OnMoved(QGraphicsWidget* widget, QPointF offset) { mMoves.push_back({ widget, offset }); }
    struct Move
    {
        QGraphicsWidget* mWidget;
        QPointF mOffset;
    };
    std::vector<Move> mMoves;
};

class RestrictedMoveToolTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        // A stack left by an earlier test would bring its commands along, so it is dropped before
        // a new one is made.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mScene.addItem(mPlotArea);
        mPlotArea->setGeometry(QRectF(0, 0, 600, 400));
    }
    void TearDown() override
    {
        // A scene deletes the items it still holds, so the plot area is taken out first and stays
        // with the base fixture.
        mScene.removeItem(mPlotArea);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZUndoStack::DestroyInstance();
        PlotAreaWithRunTest::TearDown();
    }
    // Drags the handle from its centre by the offset, in two equal moves.
    void DragHandle(ZRestrictedMoveTool& tool, const QPointF& offset)
    {
        ZSmartToolBox* handle = tool.GetAnnotation()->GetBox();
        const QPointF from = handle->mapToScene(handle->rect().center());
        SceneMouse mouse(mScene);
        // For an offset of (40, 30) the pointer moves by (20, 15) twice, so a tool that reports
        // gives two reports for each drag.
        mouse.DragThrough(from, { from + offset / 2, from + offset });
    }

    QGraphicsScene mScene;
};

TEST_F(RestrictedMoveToolTest, ShowsOnlyABareHandleWithTheHandPicture)
{
    ZVerticalMovingTool tool(mPlotArea, mPlotArea);
    ZAttachableAnnotation* annotation = tool.GetAnnotation();
    ZSmartToolBox* handle = annotation->GetBox();
    EXPECT_EQ(handle->size(), QSizeF(48, 48));
    // The flag and the shown state are checked separately for the anchor and the line, since
    // either one alone could leave them on view.
    EXPECT_FALSE(annotation->mShowAnchor);
    EXPECT_FALSE(annotation->GetAnchor()->mShown);
    EXPECT_FALSE(annotation->mShowLine);
    EXPECT_FALSE(annotation->GetLine()->mShown);
    EXPECT_FALSE(handle->mAllowResizing);
    EXPECT_FALSE(handle->mDrawBorder);
    EXPECT_EQ(handle->mFocusedAlpha, 254);
    EXPECT_EQ(handle->mNotFocusedFillColor, QColor(Qt::white));
    EXPECT_FALSE(annotation->mBoxFollowsAxes);
    EXPECT_EQ(tool.GetFillColor(), QColor(Qt::white));
    ASSERT_NE(tool.GetHandItem(), nullptr);
    EXPECT_EQ(tool.GetHandItem()->parentItem(), handle);
    EXPECT_EQ(tool.GetHandItem()->pos(), QPointF(0, 0));
    // The tool owns its handle but not the plot area it moves, so a click on the plot does not
    // count as one on the tool.
    EXPECT_TRUE(tool.OwnsItem(handle));
    EXPECT_FALSE(tool.OwnsItem(mPlotArea));
}

// A diagonal drag moves each kind along its own axis only; the vertical kind reports every step and
// every undo and redo of the drag, the horizontal kind nothing.
TEST_F(RestrictedMoveToolTest, EachKindMovesAlongItsAxisAndOnlyTheVerticalOneReports)
{
    struct Case
    {
        bool vertical;
        QPointF moved;
    };
    // The drag is (40, 30) in both cases. The vertical tool keeps the 30 and the horizontal one
    // the 40.
    for (const Case& c : { Case { true, QPointF(0, 30) }, Case { false, QPointF(40, 0) } }) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        std::unique_ptr<ZRestrictedMoveTool> tool;
        if (c.vertical)
            tool = std::make_unique<ZVerticalMovingTool>(mPlotArea, mPlotArea);
        else
            tool = std::make_unique<ZHorizontalMovingTool>(mPlotArea, mPlotArea);
        MoveListener listener;
        tool->WidgetPointEvent.AddHandler(ZTwoArgDelegate(&listener, &MoveListener::OnMoved));
        ZSmartToolBox* handle = tool->GetAnnotation()->GetBox();
        const QPointF start = handle->pos();

        DragHandle(*tool, QPointF(40, 30));
        EXPECT_EQ(handle->pos(), start + c.moved);
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(handle->pos(), start);
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(handle->pos(), start + c.moved);

        if (!c.vertical) {
            EXPECT_TRUE(listener.mMoves.empty());
            continue;
        }
        // Two reports come from the drag, one from the undo and one from the redo. The drag
        // reports steps of 15, while undo and redo report the whole 30 at once.
        ASSERT_EQ(listener.mMoves.size(), 4u);
        for (const MoveListener::Move& move : listener.mMoves)
            EXPECT_EQ(move.mWidget, mPlotArea);
        EXPECT_EQ(listener.mMoves[0].mOffset, QPointF(0, 15));
        EXPECT_EQ(listener.mMoves[2].mOffset, QPointF(0, -30));
        EXPECT_EQ(listener.mMoves[3].mOffset, QPointF(0, 30));
        // The tool and its handle go at the end of this pass, so the commands about them are
        // cleared before the next case.
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(RestrictedMoveToolTest, SavesOnlyTheAnnotationAndLoadsTheHandleBack)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Tool"));
    document.appendChild(parent);
    QPointF saved;
    {
        // The writing tool is gone before the loading one is built, so the position can come from
        // the document alone.
        ZVerticalMovingTool tool(mPlotArea, mPlotArea);
        tool.GetAnnotation()->GetBox()->setPos(120, 60);
        saved = tool.GetAnnotation()->GetBox()->pos();
        tool.WriteSettings(parent);
    }
    QStringList children;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    EXPECT_EQ(children, QStringList({ QStringLiteral("SmartTool") }));

    ZVerticalMovingTool loaded(mPlotArea, mPlotArea);
    loaded.ReadSettings(parent);
    EXPECT_EQ(loaded.GetAnnotation()->GetBox()->pos(), saved);
    // Loading leaves the restriction to the vertical axis in force.
    EXPECT_FALSE(loaded.GetAnnotation()->GetBox()->mAllowAxisMovementX);
}

} // namespace
