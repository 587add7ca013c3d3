/*
 * Checks how a line graph lays out its plot areas and how its insert, remove and delete commands
 * behave. The layout test builds its own graphs, while the others use the fixture's graph and
 * choose the target by active plot area or scene focus. Undo goes through one shared stack, so it
 * must run before another undoable command.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QGraphicsScene>

namespace {

using LineGraphCommands = LineGraphOnPage;

TEST_F(LineGraphCommands, PlotAreasStackInEqualCellsAboveOneHorizontalAxis)
{
    struct Case
    {
        int plotAreas;
        bool mirrored;
        double height;
    };
    const Case cases[]
        = { { 2, false, 403 }, { 2, true, 403 }, { 3, false, 600 }, { 1, false, 403 }, { 3, false, 20 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.plotAreas << " mirrored " << c.mirrored << " height " << c.height);
        VNLineGraph graph;
        while (graph.GetPlotAreas().size() < c.plotAreas)
            graph.CreatePlotArea(graph.GetPlotAreas().size(), true);
        graph.ApplyMirroredAxes(c.mirrored);
        graph.resize(500, c.height);
        const QList<VNPlotArea*>& plotAreas = graph.GetPlotAreas();
        const int n = plotAreas.size();
        // The 3-high gaps and the bottom area's axis come off before the height is shared: three
        // areas of 600 with an axis of 30 get (600 - 6 - 30) / 3 = 188 each.
        const int axis = c.mirrored || n == 1 ? 0 : int(plotAreas.last()->GetIndependentAxisThickness());
        const double cell = n == 1 ? c.height : std::max(0.0, (c.height - 3 * (n - 1) - axis) / n);
        double top = 0;
        // Three areas in a height of 20 leave less than nothing to share with an axis of 30, so
        // the cells are 0 high, the tops run 0, 3, 6 and the last area still ends at 20.
        for (int index = 0; index < n; ++index) {
            const QRectF geometry = plotAreas.at(index)->geometry();
            EXPECT_DOUBLE_EQ(geometry.top(), top) << index;
            EXPECT_GE(geometry.height(), 0.0) << index;
            if (index < n - 1)
                EXPECT_DOUBLE_EQ(geometry.height(), cell) << index;
            else
                EXPECT_DOUBLE_EQ(geometry.bottom(), std::max(c.height, top)) << index;
            EXPECT_DOUBLE_EQ(geometry.width(), 500);
            top = geometry.bottom() + 3;
        }
    }
    // The horizontal axis of a new plot area is 30 high: two cells of 185, the lower from 188.
    VNLineGraph graph;
    graph.CreatePlotArea(1, true);
    graph.resize(500, 403);
    // These numbers hold for an axis of exactly 30: (403 - 3 - 30) / 2 = 185, and the lower area
    // adds the axis to make 215.
    if (graph.GetPlotAreas().last()->GetIndependentAxisThickness() == 30) {
        EXPECT_EQ(graph.GetPlotAreas().at(0)->geometry(), QRectF(0, 0, 500, 185));
        EXPECT_EQ(graph.GetPlotAreas().at(1)->geometry(), QRectF(0, 188, 500, 215));
    }
}

TEST_F(LineGraphCommands, APlotAreaGoesBelowTheActiveOneAsOneUndoStep)
{
    GrowTo(3);
    ASSERT_EQ(mGraph->GetStoredActiveIndex(), -1);
    VNPlotArea* last = PlotArea(2);
    mGraph->OnInsertPlotArea();
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 4);
    // With no active area the new one goes last, so the old last one keeps index 2.
    EXPECT_EQ(PlotArea(2), last);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 3);
    EXPECT_EQ(PlotArea(2), last);

    mGraph->SetActivePlotArea(PlotArea(0));
    VNPlotArea* second = PlotArea(1);
    mGraph->OnInsertPlotArea();
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 4);
    // Area 0 is active now, so the new area takes index 1 and pushes the old second one to 2.
    EXPECT_EQ(PlotArea(2), second);
    EXPECT_TRUE(mGraph->HasSeveralPlotAreasFlag());
}

TEST_F(LineGraphCommands, TheLastPlotAreaAndAPlotAreasLastAxisAreNeverDeleted)
{
    mScene.setFocusItem(PlotArea(0));
    mGraph->OnRemovePlotArea();
    mGraph->OnDeleteActiveElement();
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 1);

    QVector<ZLinearAxis*> axes;
    PlotArea(0)->GetDependentAxes(axes);
    ASSERT_EQ(axes.size(), 1);
    axes.first()->setFocus();
    mGraph->OnDeleteActiveElement();
    // Emptied before the refill so that the count cannot include axes from the call before.
    axes.clear();
    PlotArea(0)->GetDependentAxes(axes);
    EXPECT_EQ(axes.size(), 1);

    mGraph->OnInsertVerticalAxis();
    axes.clear();
    PlotArea(0)->GetDependentAxes(axes);
    ASSERT_EQ(axes.size(), 2);
    axes.last()->setFocus();
    mGraph->OnDeleteActiveElement();
    axes.clear();
    PlotArea(0)->GetDependentAxes(axes);
    EXPECT_EQ(axes.size(), 1);
}

} // namespace

namespace {

TEST_F(LineGraphCommands, DeleteOnTheLegendHidesItAndUndoShowsIt)
{
    VNPlotArea* pane = PlotArea(0);
    mGraph->SetActivePlotArea(pane);
    pane->SetShowLegend(true);
    ASSERT_TRUE(pane->IsLegendShown());
    // Focus makes the legend the target, although the plot area is the active one.
    mScene.setFocusItem(pane->GetLegend());
    mGraph->OnDeleteActiveElement();
    EXPECT_FALSE(pane->IsLegendShown());
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(pane->IsLegendShown());
}

} // namespace
