/*
 * Checks how the scope treats its traces and the tools that span several plot areas: taking
 * snapshots, passing trace bundles to the trigger, and deleting a tool with undo and redo. Most
 * trace tests build a renderer by hand through AddTrace, while one lets the scope make it from a
 * measurement. Undo is checked by comparing the stack's active index before and after an action.
 */
#include "tests/CrossPlatform/scope/ScopeOnPage.h"

#include "CrossPlatform/scope/VNMultiPlotAreaToolUndoRedoDeleteTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>

namespace {

class ScopeTracesTest : public ScopeOnPage
{
protected:
    // A trace of a value run against a time run in the active plot area's first render set.
    ZTwoDimensionDataRender* AddTrace(TestDataMeasurement* value, int number)
    {
        // Each call makes a new time measurement, but the value measurement is the caller's, so
        // two traces of one value are given different run numbers.
        ZDataSet* time = AddMeasurement(VNScopeTriggerControl::TimeMeasurementKind)->Add(number);
        ZDataSet* run = value->Add(number);
        // Both runs get the same first arguments, 0 to 0.4, so their rows correspond; the values
        // plotted are 0 to 4.
        for (int row = 0; row < 5; ++row) {
            time->AppendValue(
                ZDataValue::MakeSet(row * 0.1), ZDataValue::MakeSet(row * 0.1), ZDataSet::EditPolicy::Forced);
            run->AppendValue(
                ZDataValue::MakeSet(row * 0.1), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
        }
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        bundle->LockInput(0);
        bundle->LockInput(1);
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, time->GetToken());
        bundle->SetInput(1, run->GetToken());
        bundle->CompleteAlignment(1000, false);
        // The renderer is built only after the wait for alignment. EXPECT is used because ASSERT
        // cannot return from a function that has a result.
        EXPECT_TRUE(WaitHandingOutEvents([bundle] { return bundle->IsAlignmentComplete(); }));
        VNPlotArea* plotArea = mScope->ActivePlotArea();
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        return new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
            renderSet->GetRendererAggregator(), false, true);
    }
    // Counts recorded and preview data sets alike, but only those in the scope's snapshot group,
    // so the runs made by AddTrace do not have to be subtracted.
    static int SnapshotCount(TestDataMeasurement* measurement)
    {
        QList<QUuid> ids;
        measurement->GetDataSetIdsOfGroup(ids, VNScope::ScopeSnapshotGroup,
            ZData::IDataMeasurement::SelectRecorded | ZData::IDataMeasurement::SelectPreview);
        return ids.size();
    }
};

} // namespace

TEST_F(ScopeTracesTest, TransferringTwoTracesIsOneUndoStepThatMakesTwoSnapshots)
{
    TestDataMeasurement* value = AddMeasurement(1007);
    AddTrace(value, 1);
    AddTrace(value, 2);
    ZUndoStack* undo = ZUndoStack::Instance();
    // The index is compared with this starting value, so steps already on the stack do not matter.
    const int before = undo->ActiveIndex();
    // Nothing waits after the signal, so the transfer has to be complete when emit returns. Both
    // snapshots must share one step, as the single Undo below removes both.
    emit mScope->NotifyTransferTraceData();
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    EXPECT_EQ(SnapshotCount(value), 2);
    undo->Undo();
    EXPECT_EQ(SnapshotCount(value), 0);
    undo->Redo();
    EXPECT_EQ(SnapshotCount(value), 2);
}

TEST_F(ScopeTracesTest, ShownTracesAreTheTriggersDataBundles)
{
    TestDataMeasurement* value = AddMeasurement(1007);
    ZTwoDimensionDataRender* trace = AddTrace(value, 1);
    // AddTrace constructs the renderer directly, so the test itself tells the scope about the plot
    // area once the trace exists.
    mScope->RenderSetAdded(mScope->ActivePlotArea());
    EXPECT_TRUE(mManager->GetDataBundles().contains(trace->GetBundle()));
}

TEST_F(ScopeTracesTest, AMeasurementGivenToTheScopeHasItsRunsTracesFramedByTheTrigger)
{
    TestDataMeasurement* value = AddMeasurement(1007);
    // The run has to exist before the measurement is handed over, since exactly one renderer is
    // expected for it right afterwards.
    value->Add(1);
    // The render set reports the new input before it makes the renderer of its run.
    mScope->SetDataSource(value->GetEUID().toString());
    ZRenderSet* renderSet = mScope->ActivePlotArea()->GetRenderSet(0);
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(renderSet->GetRenderers().size(), 1);
    ZData::IDataBundle* trace = renderSet->GetRenderers().first()->GetBundle();
    // Lets queued events run before the trigger's bundles are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mManager->GetDataBundles().contains(trace));
    EXPECT_TRUE(mManager->GetDataBundles().contains(mControl->GetTriggerBundle()));
}

TEST_F(ScopeTracesTest, DeletingAToolAcrossThreePlotAreasDetachesItOnceAndUndoBringsTheSameToolBack)
{
    // The scope starts with one plot area, so two more make the three checked below.
    mScope->AddPlotArea();
    mScope->AddPlotArea();
    mScope->LayoutPlotAreas();
    QList<ZPlotArea*> areas;
    for (VNPlotArea* plotArea : mScope->GetPlotAreas())
        areas << plotArea;
    ASSERT_EQ(areas.size(), 3);
    auto* tool = new ZSpanMultiplePlotAreaTool(mScope, areas);
    tool->PlaceNewTool();
    mScope->AddTool(tool);
    ZUndoStack* undo = ZUndoStack::Instance();
    const int before = undo->ActiveIndex();

    mScope->DeleteMultiPlotAreaTool(tool);
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
    EXPECT_FALSE(mScope->GetTools().contains(tool));
    // The deleted tool is hidden but still exists and keeps its list of areas, which lets undo
    // show the same object again instead of a copy.
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(tool->GetHandle()->isVisible());
    EXPECT_EQ(tool->GetPlotAreas(), areas);

    undo->Undo();
    ASSERT_EQ(mScope->GetTools().size(), 1);
    // Comparing pointers proves that it is the same tool; an equal new one would fail.
    EXPECT_EQ(mScope->GetTools().last(), tool);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->GetPlotAreas(), areas);
    undo->Redo();
    EXPECT_FALSE(mScope->GetTools().contains(tool));
    // Deleting null must not add a step: the redo left the index at before + 1 and it has to stay
    // there.
    mScope->DeleteMultiPlotAreaTool(nullptr);
    EXPECT_EQ(undo->ActiveIndex(), before + 1);
}

TEST_F(ScopeTracesTest, ADeletionWithoutATargetChangesNothing)
{
    // The command is run by calling redo() directly, without pushing it on the stack, so its own
    // handling of a null tool is what gets tested.
    VNMultiPlotAreaToolUndoRedoDeleteTool empty(nullptr, mScope);
    empty.redo();
    EXPECT_FALSE(empty.IsExecuted());
    EXPECT_EQ(mScope->GetToolCount(), 0);
}
