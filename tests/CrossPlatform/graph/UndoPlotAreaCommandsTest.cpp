/*
 * Checks that adding and removing plot areas of a line graph are single undo steps and who owns a
 * plot area in between. While a creation is undone or a removal is done, the command keeps the
 * plot area alive, so the next redo or undo brings back the same object, and clearing the stack
 * deletes it. Guarded pointers turn null on deletion and so show when that happens. Graph tools on
 * a removed plot area travel with it.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graph/UndoPlotAreaCreate.h"
#include "CrossPlatform/graph/UndoPlotAreaRemove.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "tests/support/graphtools/RecordingGraphTool.h"

#include <QPointer>

namespace {

TEST_F(LineGraphOnPage, AnInsertedPlotAreaIsOneUndoStepAndRedoBringsBackTheSameObject)
{
    ZUndoStack* undo = ZUndoStack::Instance();
    const int before = undo->ActiveIndex();
    mGraph->AddPlotArea();
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 2);
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    EXPECT_TRUE(mGraph->HasSeveralPlotAreasFlag());
    QPointer<VNPlotArea> added = PlotArea(1);

    undo->Undo();
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 1);
    // Undone means hidden and held by the command, not deleted.
    ASSERT_FALSE(added.isNull());
    EXPECT_FALSE(added->isVisible());
    undo->Redo();
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 2);
    EXPECT_EQ(PlotArea(1), added.data());
    EXPECT_TRUE(added->isVisible());
    EXPECT_EQ(added->GetOwner(), static_cast<IPlotAreaOwner*>(mGraph));

    // An undone creation that leaves the stack takes its plot area with it.
    undo->Undo();
    undo->Clear();
    EXPECT_TRUE(added.isNull());
}

TEST_F(LineGraphOnPage, RemovingThePlotAreaIsUndoneToTheSamePlaceAndTheLastOneStays)
{
    ZUndoStack* undo = ZUndoStack::Instance();
    const int before = undo->ActiveIndex();
    // The graph has one plot area here, so the removal is refused: the count stays 1 and no step
    // is pushed.
    mGraph->RemovePlotArea(PlotArea(0));
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 1);
    EXPECT_EQ(undo->ActiveIndex(), before);

    GrowTo(3);
    VNPlotArea* middle = PlotArea(1);
    // The plot area about to go is made the active one, so its removal has to pass the activity on
    // to its neighbour.
    mGraph->SetActivePlotArea(PlotArea(2));
    mGraph->RemovePlotArea(PlotArea(2));
    EXPECT_EQ(mGraph->ActivePlotArea(), middle);
    mGraph->RemovePlotArea(middle);
    EXPECT_EQ(mGraph->GetPlotAreas().size(), 1);
    EXPECT_FALSE(mGraph->HasSeveralPlotAreasFlag());
    // Two removals were made, from 3 to 2 and from 2 to 1. One undo reverts the later one, so the
    // count is 2 and the middle one is back at index 1.
    undo->Undo();
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 2);
    EXPECT_EQ(PlotArea(1), middle);
    EXPECT_EQ(middle->GetOwner(), static_cast<IPlotAreaOwner*>(mGraph));
}

// Every tool hears of a removed plot area; those on it are suspended, hear nothing and claim nothing
// until the plot area is back and they are restored; a removal that leaves the stack takes them with it.
TEST_F(LineGraphOnPage, TheToolsOfARemovedPlotAreaLeaveTheGraphWithIt)
{
    GrowTo(2);
    auto toolOn = [&](int plotArea) {
        auto* tool = new RecordingGraphTool(PlotArea(plotArea)->GetDataArea(), PlotArea(plotArea));
        mGraph->AdoptGraphTool(tool);
        return tool;
    };
    RecordingGraphTool* staying = toolOn(0);
    QPointer<RecordingGraphTool> leaving = toolOn(1);
    ZUndoStack* undo = ZUndoStack::Instance();

    mGraph->RemovePlotArea(PlotArea(1));
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 1);
    EXPECT_EQ(mGraph->GetTools(), QList<ZGraphTool*>({ staying }));
    // The broadcast reaches the tools the graph holds now, so number 5 must show up in the staying
    // tool's log and not in the leaving one's.
    mGraph->ForwardToToolOwner(5);
    EXPECT_EQ(staying->mLog,
        QStringList({ QStringLiteral("plot area removed"), QStringLiteral("broadcast 5 0 1") }));
    ASSERT_FALSE(leaving.isNull());
    EXPECT_EQ(leaving->mLog, QStringList({ QStringLiteral("plot area removed"), QStringLiteral("suspend") }));

    undo->Undo();
    EXPECT_EQ(mGraph->GetTools().size(), 2);
    EXPECT_TRUE(mGraph->GetTools().contains(leaving.data()));
    mGraph->ForwardToToolOwner(6);
    // The log keeps growing over the test: no "broadcast 5" stands between the suspension and the
    // return, and the tool hears of the plot area before it is restored.
    EXPECT_EQ(leaving->mLog,
        QStringList({ QStringLiteral("plot area removed"), QStringLiteral("suspend"),
            QStringLiteral("plot area added"), QStringLiteral("restore"),
            QStringLiteral("broadcast 6 0 1") }));
    // The staying tool is not told that the plot area came back.
    EXPECT_EQ(staying->mLog.size(), 3);

    undo->Redo();
    // The redo matters here: with the removal done again the command owns the plot area and its
    // tool, so clearing the stack deletes both. After an undo they would belong to the graph.
    undo->Clear();
    EXPECT_TRUE(leaving.isNull());
    EXPECT_EQ(mGraph->GetTools(), QList<ZGraphTool*>({ staying }));
}

TEST_F(LineGraphOnPage, ACommandHoldingAPlotAreaOutlivesItsGraph)
{
    GrowTo(2);
    QPointer<VNPlotArea> removed = PlotArea(1);
    mGraph->RemovePlotArea(removed.data());
    ASSERT_FALSE(removed.isNull());
    // The graph's item goes first; the plot area goes with it and the command forgets it.
    delete mItem;
    mItem = nullptr;
    EXPECT_TRUE(removed.isNull());
    // The step is still on the stack although its graph and plot area are gone: undoing it must
    // touch neither, and clearing must not delete the plot area again.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Clear();
}

TEST(UndoPlotAreaCommandsTest, CommandsWithoutAGraphDoNothing)
{
    // The commands are made on the stack frame and never pushed, so redo and undo are called by
    // hand.
    UndoPlotAreaCreate create(nullptr, 0, true);
    create.redo();
    create.undo();
    EXPECT_EQ(create.GetPlotArea(), nullptr);
    UndoPlotAreaRemove remove(nullptr, 0);
    remove.redo();
    remove.undo();
    EXPECT_EQ(remove.GetPlotArea(), nullptr);
    EXPECT_FALSE(remove.OwnsPlotArea());
}

} // namespace
