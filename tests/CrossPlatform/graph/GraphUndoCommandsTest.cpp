/*
 * Pushes the graph's undo commands onto the shared undo stack and checks the graph after push,
 * undo and, for line thickness, redo. The fixture puts two runs of one measurement into the first
 * plot area, so a command for a whole pane has to remember a separate old value for each run.
 * Starting values are chosen to differ from one another and from the new value, which shows up a
 * command that restores one value for all. Other tests cover merging of steps, moved panes and
 * axes, and commands without a graph.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graph/UndoLinearAxisPlotAreaChange.h"
#include "CrossPlatform/graph/UndoPlotAreaOrderingChange.h"
#include "CrossPlatform/graph/UndoSmoothingAmountMergeable.h"
#include "CrossPlatform/graph/UndoSmoothingState.h"
#include "CrossPlatform/graph/VNUndoRedoForceLegendVisibility.h"
#include "CrossPlatform/graph/VNUndoRedoSetLineThickness.h"
#include "CrossPlatform/graph/VNUndoRedoShowConnectingLines.h"
#include "CrossPlatform/graph/VNUndoRedoShowDataPoints.h"
#include "CrossPlatform/graph/ZRedoUndoToggleShowLegend.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"

#include <QPointer>

#include <functional>

namespace {

class GraphUndoCommandsTest : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        TestDataMeasurement* measurement = AddMeasurement();
        mFirst = AddRun(PlotArea(0), measurement, 1);
        mSecond = AddRun(PlotArea(0), measurement, 2);
        // The tests below use both runs without checking them, so setup stops here if the pane's
        // first render set lacks them.
        ASSERT_GE(PlotArea(0)->GetRenderSet(0)->GetRenderers().size(), 2);
    }
    // Pushing also runs the command, so tests look at its effect straight away. The tests don't
    // delete what they push.
    static void Push(QUndoCommand* command) { ZUndoStack::Instance()->Push(command); }
    static void Undo() { ZUndoStack::Instance()->Undo(); }
    static void Redo() { ZUndoStack::Instance()->Redo(); }

    ZTwoDimensionDataRender* mFirst = nullptr;
    ZTwoDimensionDataRender* mSecond = nullptr;
};

// The runs start at 3 and 4 and the adapter at index 2. The command sets both runs to 1, which the
// adapter shows as index 0, and undo has to bring back all three old values, not one shared one.
TEST_F(GraphUndoCommandsTest, LineThicknessUndoesToEachRunsOwnThicknessAndTheAdaptersChoice)
{
    mFirst->GetBasicProperties().mLineThicknessSetting = 3;
    mSecond->GetBasicProperties().mLineThicknessSetting = 4;
    PropertyDataRendererAdapter* adapter = PlotArea(0)->GetPaneAdapter();
    ZListType thickness = adapter->GetLineThickness();
    thickness.SetIndex(2);
    adapter->SetLineThickness(thickness);

    Push(new VNUndoRedoSetLineThickness(PlotArea(0), 1));
    EXPECT_EQ(mFirst->GetBasicProperties().mLineThicknessSetting, 1);
    EXPECT_EQ(mSecond->GetBasicProperties().mLineThicknessSetting, 1);
    EXPECT_EQ(adapter->GetLineThickness().GetIndex(), 0);
    Undo();
    EXPECT_EQ(mFirst->GetBasicProperties().mLineThicknessSetting, 3);
    EXPECT_EQ(mSecond->GetBasicProperties().mLineThicknessSetting, 4);
    EXPECT_EQ(adapter->GetLineThickness().GetIndex(), 2);
    Redo();
    EXPECT_EQ(mFirst->GetBasicProperties().mLineThicknessSetting, 1);
}

TEST_F(GraphUndoCommandsTest, LinesAndPointsSwitchedOnUndoToEachRunsOwnChoice)
{
    struct Case
    {
        const char* mName;
        std::function<QUndoCommand*(VNPlotArea*)> mMake;
        // A pointer to member lets one loop body check either flag on both runs.
        bool ZDataRenderBasicProperties::*mFlag;
    };
    const Case cases[] = {
        { "connecting lines", [](VNPlotArea* pane) { return new VNUndoRedoShowConnectingLines(pane, true); },
            &ZDataRenderBasicProperties::mShowConnectingLines },
        { "data points", [](VNPlotArea* pane) { return new VNUndoRedoShowDataPoints(pane, true); },
            &ZDataRenderBasicProperties::mShowDataPoints },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The second run is already on, so an undo that merely switched the flag off everywhere
        // would fail for it. Both flags are set anew here, as the cases share one pane.
        mFirst->GetBasicProperties().*c.mFlag = false;
        mSecond->GetBasicProperties().*c.mFlag = true;
        Push(c.mMake(PlotArea(0)));
        EXPECT_TRUE(mFirst->GetBasicProperties().*c.mFlag);
        EXPECT_TRUE(mSecond->GetBasicProperties().*c.mFlag);
        Undo();
        EXPECT_FALSE(mFirst->GetBasicProperties().*c.mFlag);
        EXPECT_TRUE(mSecond->GetBasicProperties().*c.mFlag);
    }
}

TEST_F(GraphUndoCommandsTest, SliderMovesOnOneGraphAreOneStepAndOnTwoGraphsTwo)
{
    // Known start for the slider, 7 and off, which the undo of the merged step must reach again.
    mGraph->ApplySmoothingAmount(7);
    mGraph->ApplySmoothingState(false);
    ZUndoStack* undo = ZUndoStack::Instance();
    // Steps are counted from here, so whatever is already on the stack doesn't matter.
    const int before = undo->ActiveIndex();
    Push(new UndoSmoothingAmountMergeable(mGraph, 7, 9, true));
    // Starts where the first move ended. The two merge into one step from 7 to 13, so a single
    // undo goes back to 7 and not to 9.
    Push(new UndoSmoothingAmountMergeable(mGraph, 9, 13, false));
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, 13);
    EXPECT_TRUE(mGraph->GetSmoothingSlider().mState);
    Undo();
    EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, 7);
    EXPECT_FALSE(mGraph->GetSmoothingSlider().mState);

    // Being local, the item is destroyed before the fixture's scene, and a graphics item takes
    // itself out of its scene when destroyed.
    StandardWorkbookItem otherItem;
    mScene.addItem(&otherItem);
    ASSERT_TRUE(otherItem.CreateContent(DisplayClassNames::LineGraphClass));
    auto* other = qobject_cast<VNLineGraph*>(otherItem.GetContentWidget());
    ASSERT_NE(other, nullptr);
    const int beforeTwo = undo->ActiveIndex();
    Push(new UndoSmoothingAmountMergeable(mGraph, 7, 9, false));
    Push(new UndoSmoothingAmountMergeable(other, 7, 11, false));
    EXPECT_EQ(undo->ActiveIndex(), beforeTwo + 2);
    // Only the other graph's move is taken back, so this graph stays at 9; had the two merged, it
    // would not.
    Undo();
    EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, 9);

    Push(new UndoSmoothingState(mGraph, true));
    EXPECT_TRUE(mGraph->GetSmoothingSlider().mState);
    Undo();
    EXPECT_FALSE(mGraph->GetSmoothingSlider().mState);
}

TEST_F(GraphUndoCommandsTest, AMovedPlotAreaKeepsTheActiveOneAndAMovedAxisComesBack)
{
    GrowTo(3);
    // QPointer turns null if the pane is deleted, so a move that rebuilt the pane instead of
    // keeping it would fail the comparison.
    QPointer<VNPlotArea> moved = PlotArea(0);
    // The active pane is not the one being moved. It is compared by pointer, since its index may
    // change when pane 0 goes to place 2.
    mGraph->SetActivePlotArea(PlotArea(1));
    VNPlotArea* active = PlotArea(1);
    Push(new UndoPlotAreaOrderingChange(mGraph, 0, 2));
    EXPECT_EQ(PlotArea(2), moved.data());
    EXPECT_EQ(mGraph->ActivePlotArea(), active);
    Undo();
    EXPECT_EQ(PlotArea(0), moved.data());
    EXPECT_EQ(mGraph->ActivePlotArea(), active);

    ZLinearAxis* axis = PlotArea(0)->GetLeftAxes().first();
    // A usage names a pane, a side and a place on that side: here the first left axis of pane 0
    // becomes the first right axis of pane 1. Pane 0 is the original one again thanks to the undo
    // above.
    const ZAxisUsage from(PlotArea(0), ZAxisUsage::LeftRole, 0);
    const ZAxisUsage to(PlotArea(1), ZAxisUsage::RightRole, 0);
    Push(new UndoLinearAxisPlotAreaChange(mGraph, from, to));
    EXPECT_TRUE(PlotArea(1)->GetRightAxes().contains(axis));
    EXPECT_FALSE(PlotArea(0)->GetLeftAxes().contains(axis));
    Undo();
    EXPECT_TRUE(PlotArea(0)->GetLeftAxes().contains(axis));
    EXPECT_FALSE(PlotArea(1)->GetRightAxes().contains(axis));
}

TEST_F(GraphUndoCommandsTest, LegendCommandsShowAndHideAndForgetAPaneThatWent)
{
    VNPlotArea* pane = PlotArea(0);
    pane->SetShowLegend(false);
    // Set so that the push can be seen to clear it; the undo is checked for the legend only.
    pane->SetFirstShowPending(true);
    Push(new VNUndoRedoForceLegendVisibility(pane, true));
    EXPECT_TRUE(pane->GetWantsLegend());
    EXPECT_FALSE(pane->IsFirstShowPending());
    Undo();
    EXPECT_FALSE(pane->GetWantsLegend());

    // Here false goes in and the legend is wanted afterwards, whereas the command above was given
    // the state to reach.
    Push(new ZRedoUndoToggleShowLegend(pane, false));
    EXPECT_TRUE(pane->GetWantsLegend());
    Undo();
    EXPECT_FALSE(pane->GetWantsLegend());

    // Commands on a graph or pane that went do nothing.
    GrowTo(2);
    // Run by hand and never pushed, so the test deletes it itself. Both indices exist in the
    // two-pane graph, and the count at the end shows that no pane came or went.
    auto* gone = new UndoPlotAreaOrderingChange(nullptr, 0, 1);
    gone->redo();
    gone->undo();
    delete gone;
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 2);
}

} // namespace
