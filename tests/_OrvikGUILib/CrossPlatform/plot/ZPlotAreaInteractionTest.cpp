#include "tests/support/LogCapture.h"
#include "tests/support/plot/PlotAreaFixtures.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <gtest/gtest.h>

namespace {

// The pointer over a plot area that a display lays out: hover marks, presses and drags of the data.
class PlotAreaInteractionTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        ZUndoStack::Initialize(true);
        mPlotArea->SetLaysOutItself(false);
        mRenderer = ShowRun({ 1, 2, 5, 8, 9 }, { 1, 3, 8, 1, 2 });
    }
    // A hover search there, answered.
    void HoverAt(const QPointF& scene, int modifiers = 0)
    {
        ASSERT_TRUE(mPlotArea->SearchNearestToHover(scene, modifiers));
        ASSERT_TRUE(WaitForNearestReports(++mReports));
    }
    void Press(const QPointF& scene)
    {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(scene);
        mPlotArea->BeginDataAreaTranslation(&press);
    }

    ZTwoDimensionDataRender* mRenderer = nullptr;
    int mReports = 0;
};

TEST_F(PlotAreaInteractionTest, HoverMarkerTakesTheStateOfTheHitTest)
{
    // On a sample: state 1, the point is kept and the pointing hand shown.
    HoverAt(SceneOf(5, 8) + QPointF(3, 1));
    EXPECT_EQ(mRenderer->GetHoverState(), 1);
    EXPECT_EQ(mRenderer->GetHoverPosition(), mRenderer->mapFromScene(SceneOf(5, 8) + QPointF(3, 1)));
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 2);
    EXPECT_EQ(mPlotArea->cursor().shape(), Qt::PointingHandCursor);
    // The renderer's own reach decides, not the pointer's move threshold: 14 px off still touches,
    // 30 px off no longer does.
    HoverAt(SceneOf(5, 8) + QPointF(12, -8));
    EXPECT_EQ(mRenderer->GetHoverState(), 1);
    HoverAt(SceneOf(5, 8) + QPointF(0, -30));
    EXPECT_EQ(mRenderer->GetHoverState(), 0);

    // Halfway along a line between two samples: nothing by the ordinary test...
    const QPointF between = (SceneOf(5, 8) + SceneOf(8, 1)) / 2;
    HoverAt(between);
    EXPECT_EQ(mRenderer->GetHoverState(), 0);
    EXPECT_EQ(mPlotArea->cursor().shape(), Qt::OpenHandCursor);
    // ...and the segment by the wide one, while Alt is held.
    HoverAt(between + QPointF(6, 0), Qt::AltModifier);
    EXPECT_TRUE(mRenderer->GetHoverState() == 2 || mRenderer->GetHoverState() == 3)
        << mRenderer->GetHoverState();
    EXPECT_EQ(mPlotArea->GetLastNearestPoint().mRow, 2);

    // Unchanged state and position draw nothing again.
    EXPECT_FALSE(mRenderer->SetHoverMarker(mRenderer->GetHoverState(), mRenderer->GetHoverPosition()));
}

TEST_F(PlotAreaInteractionTest, APressAwayFromTheMarkedPointReleasesIt)
{
    const QPointF marked = SceneOf(5, 8) + QPointF(3, 1);
    HoverAt(marked);
    ASSERT_EQ(mRenderer->GetHoverState(), 1);

    LogCapture log;
    Press(marked + QPointF(2, 2));
    mPlotArea->EndDataAreaTranslation();
    EXPECT_EQ(mRenderer->GetHoverState(), 1);
    EXPECT_FALSE(log.Contains(QStringLiteral("clicked away from data point")));

    Press(marked + QPointF(3, 3));
    mPlotArea->EndDataAreaTranslation();
    EXPECT_EQ(mRenderer->GetHoverState(), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("clicked away from data point")));
    // A press without a move is no undo step.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
}

TEST_F(PlotAreaInteractionTest, DraggingTheDataPansEveryUnlockedAxisInOneUndoStep)
{
    ZLinearAxis* second = mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* locked = mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    for (ZLinearAxis* axis : { mAxis, second, locked })
        axis->SetRange(0, 10);
    locked->SetTranslationLocked(true);
    ZUndoStack::Instance()->Clear();
    const auto range
        = [](const ZLinearAxis* axis) { return std::make_pair(axis->GetMinimum(), axis->GetMaximum()); };
    const auto before = std::vector<std::pair<double, double>> { range(mAxis), range(second), range(locked),
        range(independent) };
    // Each axis by its own scale (the display has not laid the new ones out).
    const double dependentSteps[] = { mAxis->PixelsToValueSpan(40), second->PixelsToValueSpan(40) };
    const double independentStep = independent->PixelsToValueSpan(30);

    Press(SceneOf(5, 5));
    EXPECT_TRUE(mPlotArea->TranslateDataArea(20, false));
    EXPECT_TRUE(mPlotArea->TranslateDataArea(20, false));
    EXPECT_TRUE(mPlotArea->TranslateDataArea(30, true));
    mPlotArea->EndDataAreaTranslation();

    // Each axis moved by the data distance of the pointer's way, whichever way the axis runs.
    for (int index = 0; index < 2; ++index) {
        const ZLinearAxis* axis = index == 0 ? mAxis : second;
        EXPECT_NEAR(std::fabs(axis->GetMinimum()), dependentSteps[index], 1e-9);
        EXPECT_NEAR(axis->GetMaximum() - axis->GetMinimum(), 10.0, 1e-9);
    }
    EXPECT_EQ(range(locked), before[2]);
    EXPECT_NEAR(std::fabs(independent->GetMinimum()), independentStep, 1e-9);

    ZUndoStack* stack = ZUndoStack::Instance();
    EXPECT_EQ(stack->ActiveIndex(), 1);
    stack->Undo();
    EXPECT_EQ((std::vector<std::pair<double, double>> {
                  range(mAxis), range(second), range(locked), range(independent) }),
        before);

    // A cancelled drag leaves no undo step.
    Press(SceneOf(5, 5));
    mPlotArea->TranslateDataArea(20, false);
    mPlotArea->DataAreaTranslationCancelled();
    EXPECT_EQ(stack->ActiveIndex(), 0);
}

} // namespace
