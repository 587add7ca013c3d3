#include "tests/CrossPlatform/graph/GraphPaneWithRuns.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QCursor>

namespace {

class GraphPaneInteractionTest : public GraphPaneWithRuns
{
protected:
    void SetUp() override
    {
        GraphPaneWithRuns::SetUp();
        mPane->setGeometry(0, 0, 600, 400);
    }
    // The mouse rests at the pane position and a search touches (or misses) a point of the active run.
    void HoverAt(const QPointF& panePosition, bool touched)
    {
        mPane->SearchNearestToHover(mPane->mapToScene(panePosition), 0);
        ZData::ZFindNearestPointEventArgs point;
        point.mRow = 4;
        mPane->NearestPointFound(mActive, point, touched ? 0 : 1000);
    }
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
}

} // namespace
