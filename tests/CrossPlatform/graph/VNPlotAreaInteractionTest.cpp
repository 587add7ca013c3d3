#include "tests/CrossPlatform/graph/GraphPaneWithRuns.h"
#include "tests/support/LogCapture.h"
#include "tests/support/plot/BoundedSelectionTool.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGraphicsRectItem>
#include <QSvgRenderer>

namespace {

class GraphPaneInteractionTest : public GraphPaneWithRuns
{
protected:
    void SetUp() override
    {
        // The button icons are the pictures the build lays beside the programs.
        mPreviousResources = GetBaseDir();
        SetResourceDir(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")));
        GraphPaneWithRuns::SetUp();
        mPane->setGeometry(0, 0, 600, 400);
    }
    void TearDown() override
    {
        GraphPaneWithRuns::TearDown();
        SetResourceDir(mPreviousResources);
    }
    // The mouse rests at the pane position and a search touches (or misses) a point of the active run.
    void HoverAt(const QPointF& panePosition, bool touched) { HoverOverRow(mActive, panePosition, touched); }

    QDir mPreviousResources;
};

TEST_F(GraphPaneInteractionTest, TheCursorShowsWhetherAPointIsUnderTheMouse)
{
    HoverAt(QPointF(300, 200), true);
    EXPECT_EQ(mPane->GetDataArea()->cursor().shape(), Qt::PointingHandCursor);
    HoverAt(QPointF(100, 100), false);
    EXPECT_EQ(mPane->GetDataArea()->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(GraphPaneInteractionTest, ToolButtonsStepRightFromTheMouseAndStayInsideThePane)
{
    mOwner.mAllowedKinds = { 0, 3 };
    const double left = mPane->GetDataArea()->geometry().left();
    ASSERT_GT(left, 0);
    struct Case
    {
        QPointF mouse;
        QPointF first;
    };
    const Case cases[] = {
        { { 300, 200 }, { 300 - 66, 200 - 88 } },
        // Too far left: moved to the data area's left edge plus 10.
        { { left + 20, 200 }, { left + 10, 200 - 88 } },
        // Too near the top: below the mouse instead.
        { { 300, 30 }, { 234, 30 - 88 + 88 + 25 } },
        // Too far right: the three-button row ends 10 inside the pane.
        { { 590, 200 }, { 600 - (3 * 44 - 66) - 10 - 66, 112 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouse.x());
        mPane->GetFloatingButtons()->Clear();
        HoverAt(c.mouse, true);
        mPane->GetFloatingButtons()->ShowButtons();
        const QList<ZToolFloatingButtonItem*>& buttons = mPane->GetFloatingButtons()->GetButtons();
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->pos(), c.first);
        EXPECT_EQ(buttons[1]->pos(), c.first + QPointF(44, 0));
        EXPECT_TRUE(buttons[0]->GetName().endsWith("textAnnotation.svg"));
        EXPECT_TRUE(buttons[1]->GetName().endsWith("slopeTool.svg"));
        // The icons are the program's images.
        EXPECT_TRUE(buttons[0]->renderer()->isValid());
        EXPECT_TRUE(buttons[1]->renderer()->isValid());
        EXPECT_EQ(buttons[1]->zValue(), 100);
        EXPECT_TRUE(mPane->AreToolButtonsShown());
    }

    emit mPane->GetFloatingButtons()->GetButtons()[1]->SignalVisualControlElementClicked();
    EXPECT_EQ(mOwner.mLog.filter("tool").join(','), "tool 3");
    EXPECT_FALSE(mPane->GetFloatingButtons()->HasButtons());
    EXPECT_FALSE(mPane->AreToolButtonsShown());
}

TEST_F(GraphPaneInteractionTest, NoToolButtonsWithoutAPointUnderTheMouse)
{
    mOwner.mAllowedKinds = { 0, 2, 3 };
    HoverAt(QPointF(300, 200), false);
    mPane->GetFloatingButtons()->ShowButtons();
    EXPECT_FALSE(mPane->GetFloatingButtons()->HasButtons());
    EXPECT_FALSE(mPane->AreToolButtonsShown());

    HoverAt(QPointF(100, 300), true);
    mPane->GetFloatingButtons()->ShowButtons();
    EXPECT_EQ(mPane->GetFloatingButtons()->GetButtons().size(), 3);

    // A result that keeps the offered buttons changes nothing, any other takes them back.
    mPane->NearestPointHandled(4, mActive, ZData::ZFindNearestPointEventArgs(), 0);
    mPane->CreateFloatingButtons(mPane->GetFloatingButtons());
    EXPECT_TRUE(mPane->AreToolButtonsShown());
    EXPECT_EQ(mPane->GetFloatingButtons()->GetButtons().size(), 3);
    mPane->NearestPointHandled(2, mActive, ZData::ZFindNearestPointEventArgs(), 0);
    EXPECT_FALSE(mPane->AreToolButtonsShown());
}

// The display's selection tools on the pane's axis give it the span of their selections, one undo
// step; a locked axis keeps its range against the pane's own tools but not against another's.
TEST_F(GraphPaneInteractionTest, ScaleToFitTakesTheSpanOfTheSelectionTools)
{
    ZLinearAxis* axis = mPane->GetRenderSet(0)->GetDependentAxis();
    ASSERT_NE(axis, nullptr);
    ZUndoStack* stack = ZUndoStack::Instance();
    axis->SetRange(0, 100);
    BoundedSelectionTool first(mPane, 2, 5);
    BoundedSelectionTool second(mPane, -1, 4);
    BoundedSelectionTool empty(mPane, -50, 50, false);
    // A framework tool is not one of the product's selection tools.
    class FrameworkTool : public ZGraphSelectionTool
    {
        bool GetSelectionBounds(double& lower, double& upper) const override
        {
            lower = -500;
            upper = 500;
            return true;
        }
    } framework;
    framework.SetPlotArea(mPane);
    mOwner.mSelectionTools[axis] = { &first, &framework, &empty, &second };

    mPane->ApplyAutoScale(true, true);
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), -1.0);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 5.0);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    stack->Undo();
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 100.0);

    axis->SetScalingLocked(true);
    mPane->ApplyAutoScale(true, true);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 100.0);
    EXPECT_EQ(stack->ActiveIndex(), 0);

    BoundedSelectionTool elsewhere(nullptr, 10, 20);
    mOwner.mSelectionTools[axis] = { &elsewhere };
    mPane->ApplyAutoScale(true, true);
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), 10.0);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 20.0);
}

// The pane notes a focus that leaves it for another item, not one that reaches it or a tool button.
TEST_F(GraphPaneInteractionTest, NotesTheFocusLeavingForAnotherItem)
{
    const QString line = QStringLiteral("OnFocusItemChanged: focus changed in ZPlotArea");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&mScene, &activate);
    mPane->setFlag(QGraphicsItem::ItemIsFocusable);
    auto* other = new QGraphicsRectItem(0, 0, 10, 10);
    other->setFlag(QGraphicsItem::ItemIsFocusable);
    mScene.addItem(other);

    LogCapture log;
    mScene.setFocusItem(mPane);
    EXPECT_EQ(log.Count(line), 0);
    mScene.setFocusItem(other);
    EXPECT_EQ(log.Count(line), 1);
}

} // namespace
