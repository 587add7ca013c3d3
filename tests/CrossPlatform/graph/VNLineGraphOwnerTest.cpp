#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddingListener.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/graphtools/RecordingGraphTool.h"
#include "tests/support/graphtools/ScriptedSelectionTool.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

TEST_F(LineGraphOnPage, GraphBoundsAreZeroBeforeTheFirstLayoutThenTheWidestAxisBands)
{
    // The registry makes a second graph by class name, one that has had no layout and is in no
    // page. Both outputs start at -1, so reading 0 proves that GraphBounds wrote them rather than
    // leaving them alone.
    std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(DisplayClassNames::LineGraphClass));
    auto* unplaced = qobject_cast<VNLineGraph*>(made.get());
    ASSERT_NE(unplaced, nullptr);
    double left = -1;
    double right = -1;
    unplaced->GraphBounds(left, right);
    EXPECT_EQ(left, 0.0);
    EXPECT_EQ(right, 0.0);

    // The inserted axis has to land on plot area 1, so that the two left bands differ in width.
    // With equal bands the maximum below would hold whichever plot area was measured.
    GrowTo(2);
    mGraph->OnInsertVerticalAxis();
    mGraph->LayoutPlotAreas();
    mGraph->GraphBounds(left, right);
    EXPECT_EQ(left, std::max(PlotArea(0)->GetLeftAxesWidth(), PlotArea(1)->GetLeftAxesWidth()));
    EXPECT_GT(PlotArea(1)->GetLeftAxesWidth(), PlotArea(0)->GetLeftAxesWidth());
    // Both data areas start at the same x, lined up by the wider band.
    EXPECT_DOUBLE_EQ(
        PlotArea(0)->GetDataArea()->geometry().left(), PlotArea(1)->GetDataArea()->geometry().left());
}

TEST_F(LineGraphOnPage, AnUnknownCurveFitIndexIsEnteredWithTypeZero)
{
    // The order of these lines matters, because the lookup itself makes the entry. Index 30 is
    // absent at first, the lookup answers 0, and from then on the map holds 30 with type 0.
    EXPECT_FALSE(mGraph->GetCurveFitIndexMap().contains(30));
    EXPECT_EQ(mGraph->CurveFitMenuIndexToType(30), 0);
    EXPECT_TRUE(mGraph->GetCurveFitIndexMap().contains(30));
    EXPECT_EQ(mGraph->GetCurveFitIndexMap().value(30), 0);
}

TEST_F(LineGraphOnPage, TheCurveFitListNamesEachFitWithItsEquationInMenuOrder)
{
    // The first plot area starts with the graph's choice.
    EXPECT_EQ(PlotArea(0)->GetCurveFitSelections().mNames, mGraph->GetCurveFitList().mNames);
    // The shown state of the fits reaches the plot area together with the names compared above.
    EXPECT_TRUE(PlotArea(0)->GetShowCurveFits());

    // The path is built from the VELMARIN_SOURCE_DIR environment variable, so the test needs it
    // set to the source tree. The names are put together while the list is built, which is why the
    // strings are loaded first and the list is rebuilt afterwards.
    QFile table(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadStrings(table));
    mGraph->BuildCurveFitList();
    const ZCheckListWithStateType& list = mGraph->GetCurveFitList();
    ASSERT_EQ(list.mNames.size(), 24);
    EXPECT_TRUE(list.mState);
    EXPECT_EQ(list.mNames[0], QStringLiteral("Proportional: y = A·x"));
    EXPECT_EQ(list.mNames[7], QStringLiteral("Inverse (No X Offset): y = A/x"));
    // The user's own fit names its variables apart from the others.
    EXPECT_EQ(list.mNames[23], QStringLiteral("User-Defined: y = f(x, …)"));
    // Menu position and fit type are two separate numberings. Position 2 carries type 21 and
    // position 7 carries type 23, while type 16 sits at the last position, 23. Type 17 has no
    // entry and gives -1, which callers must not use as a position.
    EXPECT_EQ(mGraph->CurveFitMenuIndexToType(2), 21);
    EXPECT_EQ(mGraph->CurveFitMenuIndexToType(7), 23);
    EXPECT_EQ(mGraph->CurveFitTypeToMenuIndex(16), 23);
    EXPECT_EQ(mGraph->CurveFitTypeToMenuIndex(17), -1);

    // With a horizontal measurement its name is the variable; a rebuild clears every check.
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    measurement->SetMeasurementName(QStringLiteral("Depth"));
    mGraph->GetDataBundle()->SetInput(0, measurement->GetDataToken());
    mGraph->SetCurveFitEntry(3, true);
    // This copy is taken before the rebuild and keeps the check on entry 3. The rebuilt list has
    // lost it, so the two must differ at the end.
    ZCheckListWithStateType unshown = mGraph->GetCurveFitList();
    mGraph->BuildCurveFitList();
    EXPECT_EQ(mGraph->GetCurveFitList().mNames[0], QStringLiteral("Proportional: y = A·Depth"));
    EXPECT_EQ(mGraph->GetCurveFitList().mNames[23], QStringLiteral("User-Defined: y = f(Depth)"));
    EXPECT_FALSE(mGraph->GetCurveFitList().mChecks.value(3));
    EXPECT_NE(unshown.mChecks.value(3), mGraph->GetCurveFitList().mChecks.value(3));

    // The strings were loaded through a static call and so outlast this test's graph. Loading an
    // empty table last keeps the names from reaching the tests that run afterwards.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(empty);
}

TEST_F(LineGraphOnPage, ANewPlotAreaTakesTheGraphsStatisticsWithoutAnUndoStep)
{
    // The first plot area of a new graph shows the mean only, and no statistics until asked.
    EXPECT_TRUE(PlotArea(0)->GetBasicProperties()->mShowMeanStatistic);
    EXPECT_FALSE(PlotArea(0)->GetBasicProperties()->mShowMinimumStatistic);
    EXPECT_FALSE(PlotArea(0)->GetBasicProperties()->mShowSelectedStatistics);
    // The six flags set entries 0 to 5 in order. Here entries 0, 3 and 5 are checked, which come
    // out below as the minimum, the standard deviation and the tabular statistics.
    mGraph->ApplyStatisticsChecks(true, false, false, true, false, true);
    // ApplyStatisticsChecks leaves the list's state as it was, so the state is switched on
    // separately by changing a copy and handing it back.
    ZCheckListWithStateType shown = mGraph->GetStatisticsList();
    shown.mState = true;
    mGraph->SetStatistics(shown);
    // The index is read after the graph's own settings are made, so the comparison at the end
    // covers nothing but the creation of the plot area.
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    std::unique_ptr<VNPlotArea> plotArea(
        mGraph->CreatePlotAreaInstance(mGraph, nullptr, mGraph->GetDataBundle(), true));
    const ZDataRenderBasicProperties& p = *plotArea->GetBasicProperties();
    EXPECT_TRUE(p.mShowSelectedStatistics);
    EXPECT_TRUE(p.mShowTabularStatistics);
    EXPECT_TRUE(p.mShowMinimumStatistic);
    EXPECT_FALSE(p.mShowMaximumStatistic);
    EXPECT_FALSE(p.mShowMeanStatistic);
    EXPECT_TRUE(p.mShowStandardDeviationStatistic);
    EXPECT_FALSE(p.mShowCountStatistic);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
}

TEST_F(LineGraphOnPage, APlotAreaTakesTheAddNewDataSetsBehaviourOfTheGraph)
{
    // Both settings are tried on the same graph: false gives the new plot area behaviour 1 and
    // true gives 2. The setting must be made before the plot area is created.
    for (bool adds : { false, true }) {
        mGraph->SetAddNewDataSets(adds);
        std::unique_ptr<VNPlotArea> plotArea(
            mGraph->CreatePlotAreaInstance(mGraph, nullptr, mGraph->GetDataBundle(), true));
        EXPECT_EQ(plotArea->GetBehaviorWhenNewDataSetAdded(), adds ? 2 : 1);
    }
}

TEST_F(LineGraphOnPage, ToolKindsTenAndElevenSuspendInteractionUntilItIsEnded)
{
    struct Case
    {
        int kind;
        bool suspends;
    };
    // The slope tool (kind 3) is made at once and leaves the interaction as it is.
    const Case cases[] = { { 3, false }, { 10, true }, { 11, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int tools = mGraph->GetToolCount();
        // The tool is counted at once for each of the three kinds, even for the two that suspend
        // the interaction.
        mGraph->CreateToolWithUndo(c.kind, PlotArea(0), QVariant());
        EXPECT_EQ(mGraph->GetToolCount(), tools + 1);
        EXPECT_EQ(mGraph->IsInteractionSuspended(), c.suspends);
        EXPECT_EQ(PlotArea(0)->IsToolMode(), !c.suspends);
        // A state update asked for during suspension is dropped. For kinds 10 and 11 the count
        // stays where it was, and for kind 3 it rises by one.
        const int updates = mGraph->GetStateUpdateCount();
        mGraph->UpdatePropertyStates(10);
        EXPECT_EQ(mGraph->GetStateUpdateCount(), updates + (c.suspends ? 0 : 1));

        // Kind 3 did not suspend anything, so in its turn this also checks that ending a
        // suspension that is not there leaves the graph in its normal state.
        mGraph->SetInteractionSuspended(false);
        EXPECT_FALSE(mGraph->IsInteractionSuspended());
        EXPECT_TRUE(PlotArea(0)->IsToolMode());
        EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropCommandCreateAnnotation));
        // The count is read again here, so updates made while the suspension was being ended are
        // not mistaken for the one asked for next.
        const int resumed = mGraph->GetStateUpdateCount();
        mGraph->UpdatePropertyStates(10);
        EXPECT_EQ(mGraph->GetStateUpdateCount(), resumed + 1);
    }
    // Only kind 7 spans plot areas: a list request of another kind makes nothing and lists nothing.
    const int listed = mGraph->GetTools().size();
    EXPECT_EQ(mGraph->CreateTool(10, QList<ZPlotArea*>({ PlotArea(0) })), nullptr);
    EXPECT_EQ(mGraph->GetTools().size(), listed);
    EXPECT_FALSE(mGraph->IsInteractionSuspended());
}

TEST_F(LineGraphOnPage, SuspendingInteractionDisablesTheFrameAndTheCommands)
{
    mGraph->SetInteractionSuspended(true);
    // Suspension shows in two places, the enabled state of the item itself and the graph's own
    // command flags. Both have to come back when it ends.
    EXPECT_FALSE(mGraph->isEnabled());
    EXPECT_FALSE(mGraph->IsEnabledFlag(VNLineGraph::PropAutoScale));
    EXPECT_FALSE(mGraph->IsEnabledFlag(VNLineGraph::PropCommandCreateAnnotation));
    mGraph->SetInteractionSuspended(false);
    EXPECT_TRUE(mGraph->isEnabled());
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropAutoScale));
}

TEST_F(LineGraphOnPage, AdoptingAToolTwiceSubscribesEachHandlerOnce)
{
    auto* tool = new ZGraphTool(mGraph, nullptr, 8);
    mGraph->AdoptGraphTool(tool);
    mGraph->AdoptGraphTool(tool);
    // One handler per event is what keeps a single removal request or focus change from being
    // handled twice. The tool must also be listed once, so that it gets one call per broadcast.
    EXPECT_EQ(tool->RemovalRequested.HandlerCount(), 1);
    EXPECT_EQ(tool->ToolFocusChanged.HandlerCount(), 1);
    EXPECT_EQ(mGraph->GetTools().count(tool), 1);
    // The removal event reaches the owner; a tool class without a delete command of its own stays.
    tool->RequestRemoval();
    EXPECT_TRUE(mGraph->GetTools().contains(tool));
    // Deleting the tool is enough to take it out of the graph's list, so no pointer to it stays
    // behind.
    delete tool;
    EXPECT_FALSE(mGraph->GetTools().contains(tool));
}

TEST_F(LineGraphOnPage, SelectionToolQueriesPickToolsByAxisActivityAndSelection)
{
    ZLinearAxis* axis = PlotArea(0)->GetIndependentAxis();
    // Without tools the list query gives an empty list and the query for a single tool gives null,
    // so callers of the latter must check the result.
    EXPECT_TRUE(mGraph->SelectionToolsFor(axis).isEmpty());
    EXPECT_EQ(mGraph->FirstEnabledSelectionToolFor(axis), nullptr);

    // Each tool is adopted as it is made, so the order of the make calls below is the order in
    // which the queries find them. The last argument is the one axis the tool is placed on.
    auto make = [&](bool active, bool selection, bool enabled, ZLinearAxis* on) {
        auto* tool = new ScriptedSelectionTool;
        tool->setParentItem(mGraph);
        tool->SetActive(active);
        tool->mHasSelection = selection;
        tool->setEnabled(enabled);
        tool->SetAxisLists({ on }, {});
        mGraph->AdoptGraphTool(tool);
        return tool;
    };
    ZLinearAxis* other = PlotArea(0)->GetLeftAxes().first();
    // Each tool differs from the last one in a way that a query can notice. The first is not
    // active, the second is on another axis, and the third is active but disabled and without a
    // selection; the fourth meets every condition.
    ScriptedSelectionTool* inactive = make(false, true, true, axis);
    ScriptedSelectionTool* elsewhere = make(true, true, true, other);
    ScriptedSelectionTool* plain = make(true, false, false, axis);
    ScriptedSelectionTool* selecting = make(true, true, true, axis);
    // This tool is no selection tool. It is in the graph's tool list, yet it must not turn up in
    // the results below.
    mGraph->AdoptGraphTool(new ZGraphTool(mGraph, nullptr, 8));

    // Being active on the axis is enough here, so the disabled tool without a selection is
    // included. Asking for a selection as well leaves just the fourth.
    EXPECT_EQ(mGraph->SelectionToolsFor(axis), (QList<ZGraphSelectionTool*> { plain, selecting }));
    EXPECT_EQ(mGraph->SelectionToolsWithSelectionFor(axis), (QList<ZGraphSelectionTool*> { selecting }));
    EXPECT_EQ(mGraph->FirstSelectionToolWithSelectionFor(axis), selecting);
    // The enabled query does not ask for activity.
    EXPECT_EQ(mGraph->FirstEnabledSelectionToolFor(axis), inactive);
    EXPECT_EQ(mGraph->SelectionToolsFor(other), (QList<ZGraphSelectionTool*> { elsewhere }));
}

TEST_F(LineGraphOnPage, AShownSelectionFitsTheHorizontalAxisInsteadOfTheData)
{
    // The selection from 2 to 7 is scripted and no run has been added, so an axis that ends at 2
    // and 7 can have taken its range from nothing but the tool.
    auto* tool = new ScriptedSelectionTool;
    tool->setParentItem(mGraph);
    tool->mHasSelection = true;
    tool->mMinimum = 2;
    tool->mMaximum = 7;
    mGraph->AdoptGraphTool(tool);
    ZLinearAxis* horizontal = PlotArea(0)->GetIndependentAxis();
    mGraph->OnAutoScale();
    EXPECT_DOUBLE_EQ(horizontal->GetMinimum(), 2);
    EXPECT_DOUBLE_EQ(horizontal->GetMaximum(), 7);

    // A limited selection leaves the axis where it is.
    tool->mLimited = true;
    // The range 30 to 40 shares no value with the selection's 2 to 7. Whether autoscaling held the
    // axis or moved it can therefore be read from either end.
    horizontal->SetRange(30, 40);
    mGraph->OnAutoScale();
    EXPECT_DOUBLE_EQ(horizontal->GetMinimum(), 30);
    EXPECT_DOUBLE_EQ(horizontal->GetMaximum(), 40);

    // Behind the first selection, now unlimited again, a limited one and an empty one: the empty
    // selection takes the tools' presence back, so the first selection's extent is applied.
    tool->mLimited = false;
    // The order of adoption is part of the case, because the graph's answer depends on which tool
    // comes after which. First comes the selection from 2 to 7, then the limited one, then the
    // empty one.
    auto* limited = new ScriptedSelectionTool;
    limited->setParentItem(mGraph);
    limited->mHasSelection = true;
    limited->mLimited = true;
    mGraph->AdoptGraphTool(limited);
    auto* empty = new ScriptedSelectionTool;
    empty->setParentItem(mGraph);
    mGraph->AdoptGraphTool(empty);
    mGraph->OnAutoScale();
    EXPECT_DOUBLE_EQ(horizontal->GetMinimum(), 2);
    EXPECT_DOUBLE_EQ(horizontal->GetMaximum(), 7);
    // Any enabled tool after it counts as present again, and the limited selection holds the axis.
    horizontal->SetRange(30, 40);
    // This tool makes no selection of its own. It changes the outcome from 2 to 7 back to a held
    // 30 to 40 merely by being enabled and last in the list.
    auto* plain = new RecordingGraphTool;
    plain->setParentItem(mGraph);
    mGraph->AdoptGraphTool(plain);
    mGraph->OnAutoScale();
    EXPECT_DOUBLE_EQ(horizontal->GetMinimum(), 30);
    EXPECT_DOUBLE_EQ(horizontal->GetMaximum(), 40);
}

TEST_F(LineGraphOnPage, ThePlotAreasReachTheGraphsStatisticsRunListsAndRangeOption)
{
    // The calls go through the interface that plot areas use, so the test covers what they can
    // reach rather than the graph's wider set of methods.
    IPlotAreaOwner* owner = mGraph;
    ZCheckListWithStateType list = mGraph->GetStatisticsList();
    // The values are chosen to differ from a new graph's list, which checks entry 2, is switched
    // off and has index -1. A copy that equals this list cannot be a fresh one.
    list.mChecks = { { 0, true } };
    list.mState = true;
    list.mIndex = 4;
    mGraph->SetStatistics(list);
    ZCheckListWithStateType copy;
    owner->StatisticsListCopy(copy);
    EXPECT_EQ(copy, list);
    // A fresh list is what a new graph starts with, whatever the graph's choice is now.
    ZCheckListWithStateType fresh;
    owner->BuildStatisticsList(fresh);
    EXPECT_EQ(fresh.mNames, list.mNames);
    EXPECT_EQ(fresh.mChecks, (QMap<int, bool> { { 2, true } }));
    EXPECT_FALSE(fresh.mState);
    EXPECT_EQ(fresh.mIndex, -1);
    // The second flag stands for entry 1, so that entry alone is selected and the earlier check on
    // entry 0 is gone. The state set above stays on.
    owner->ApplyStatisticsChecks(false, true, false, false, false, false);
    EXPECT_EQ(mGraph->SelectedStatistics(), QList<int>({ 1 }));
    EXPECT_TRUE(mGraph->GetStatisticsList().mState);

    // The spy is made after the statistics calls, so the one signal counted below comes from the
    // area flag. It must carry false as its argument.
    QSignalSpy refreshed(mGraph, &VNLineGraph::UpdateProperties);
    owner->SetAreaUnderCurveFlag(true);
    EXPECT_TRUE(mGraph->GetAreaUnderCurveFlag());
    ASSERT_EQ(refreshed.size(), 1);
    EXPECT_FALSE(refreshed.at(0).at(0).toBool());

    QList<ZAvailableDataSetListItem> items;
    // The returned value and the filled list say different things. It is false while the graph has
    // no entries at all, and true as soon as there is one, even if none is checked and the list
    // stays empty.
    EXPECT_FALSE(owner->CheckedAvailableDataSets(items));
    ZAvailableDataSetListItem run;
    run.mKind = 1;
    run.mNumber = 1;
    run.mName = QStringLiteral("Run 1");
    mGraph->AddAvailableDataSetItem(run, true);
    // A new entry starts unchecked; the check comes from showing it.
    EXPECT_TRUE(owner->CheckedAvailableDataSets(items));
    EXPECT_TRUE(items.isEmpty());
    mGraph->RestoreDataSetChecks({ { 1, true } });
    EXPECT_TRUE(owner->CheckedAvailableDataSets(items));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().mName, run.mName);
    // Trials are kept apart from the available data sets, so the run added above does not make
    // this answer true.
    EXPECT_FALSE(owner->CheckedTrials(items));

    EXPECT_TRUE(owner->AllowsFirstRangeOption());
    // The option is set through the interface of embedded content and read through the plot areas'
    // interface. Both must reach the same value in the graph.
    static_cast<IEmbeddableContent*>(mGraph)->SetRangeOptionA(false);
    EXPECT_FALSE(owner->AllowsFirstRangeOption());
}

TEST_F(LineGraphOnPage, StatisticsChecksReplaceTheGraphsListKeepingItsState)
{
    ZCheckListWithStateType list = mGraph->GetStatisticsList();
    list.mState = true;
    mGraph->SetStatistics(list);
    mGraph->ApplyStatisticsChecks(true, false, false, true, true, true);
    // The sixth flag was set as well, but SelectedStatistics reports just 0, 3 and 4. Entry 5 has
    // to be read from the checks, as the next line does.
    EXPECT_EQ(mGraph->SelectedStatistics(), QList<int>({ 0, 3, 4 }));
    EXPECT_TRUE(mGraph->GetStatisticsList().mChecks.value(5));
    EXPECT_TRUE(mGraph->GetStatisticsList().mState);
}

} // namespace

namespace {

TEST_F(LineGraphOnPage, ReducedModeHidesTheFrameAndCentresEveryVerticalAxisOnZero)
{
    GrowTo(2);
    // Each vertical axis is first moved to 5 to 50, a range that does not contain zero, so -1 to 1
    // afterwards can have come from the mode alone.
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
        plotArea->GetLeftAxes().first()->SetRange(5, 50);
    mGraph->SetReducedMode(true);
    EXPECT_TRUE(mGraph->IsSimplifiedMode());
    EXPECT_FALSE(mItem->GetShowTitle());
    EXPECT_FALSE(mItem->GetDrawBorder());
    EXPECT_EQ(mGraph->GetAutoScalingBehavior(), 1);
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas()) {
        EXPECT_DOUBLE_EQ(plotArea->GetLeftAxes().first()->GetMinimum(), -1);
        EXPECT_DOUBLE_EQ(plotArea->GetLeftAxes().first()->GetMaximum(), 1);
    }
    // Leaving the mode changes nothing back by itself.
    mGraph->SetReducedMode(false);
    EXPECT_FALSE(mGraph->IsSimplifiedMode());
    EXPECT_DOUBLE_EQ(PlotArea(0)->GetLeftAxes().first()->GetMaximum(), 1);
}

TEST_F(LineGraphOnPage, PlotAreaDataChangesUpdateTheStateAndCheckEveryDataSetForParameterData)
{
    TestDataMeasurement* measurement = AddMeasurement();
    // Both runs are hidden, so a fully checked list below cannot come from what the plot area
    // shows. It has to come from the source type of the token.
    for (int number : { 1, 2 })
        AddRun(PlotArea(0), measurement, number)->GetBasicProperties().SetShowRenderer(false);
    struct Case
    {
        int sourceType;
        bool allChecked;
    };
    // Types 1014 and 1016 check every entry, while 1007 and 1015 check none. The last case follows
    // two that check everything, so it also shows that nothing is carried over.
    const Case cases[] = { { 1007, false }, { 1014, true }, { 1016, true }, { 1015, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceType);
        // This puts the list back to unchecked before each case. Without it the checks made for
        // type 1016 could still be there when type 1015 is tried.
        mGraph->ApplyAddNewDataSets(false);
        ZDataToken token;
        token.SetDataSourceType(c.sourceType);
        const int updates = mGraph->GetStateUpdateCount();
        mGraph->PlotAreaDataChanged(PlotArea(0), token);
        EXPECT_EQ(mGraph->GetStateUpdateCount(), updates + 1);
        // Two runs give three names. When all are checked, the three entries each have a check
        // stored; otherwise the map of checks is empty, not filled with false.
        EXPECT_EQ(mGraph->GetAvailableDataSets().mNames.size(), 3);
        EXPECT_EQ(mGraph->GetAvailableDataSets().mState, c.allChecked);
        EXPECT_EQ(mGraph->GetAvailableDataSets().mChecks.size(), c.allChecked ? 3 : 0);
    }
}

TEST_F(LineGraphOnPage, InSimplifiedModeADataChangeTellsThatTheMeasurementChanged)
{
    int told = 0;
    QObject::connect(mGraph, &VNLineGraph::NotifyDisplayMeasurementChanged, [&told] { ++told; });
    // The same call is made outside and inside simplified mode, so the mode is the one difference
    // between hearing nothing and hearing one signal.
    mGraph->PlotAreaDataChanged(PlotArea(0), ZDataToken());
    EXPECT_EQ(told, 0);
    mGraph->SetSimplifiedMode(true);
    mGraph->PlotAreaDataChanged(PlotArea(0), ZDataToken());
    EXPECT_EQ(told, 1);
}

} // namespace

namespace {

// A graph whose plot areas show runs of measurements of chosen source types.
class LineGraphNotices : public LineGraphOnPage
{
protected:
    // This overload hides the base class's AddRun with three arguments, which is why the call
    // inside is qualified. Each call makes a new measurement of the given type and adds its run
    // number 1.
    ZTwoDimensionDataRender* AddRun(VNPlotArea* plotArea, int type)
    {
        return LineGraphOnPage::AddRun(plotArea, AddMeasurement(type), 1);
    }
};

// Counts the notices it hears.
class EmbeddingLog final : public IEmbeddingListener
{
public:
    void EmbeddingNotification(int code) override { mCodes << code; }
    QList<int> mCodes;
};

TEST_F(LineGraphNotices, TheEmbeddingListenerHearsNoticesAndALastOneWhenTakenAway)
{
    // Both listeners live on the stack while the graph belongs to the fixture and outlives them.
    // The listener therefore has to be taken away before the test ends.
    EmbeddingLog first;
    EmbeddingLog second;
    // Without a listener a notice goes nowhere and must do no harm.
    mGraph->NotifyEmbeddingListener();
    mGraph->SetEmbeddingListener(&first);
    mGraph->NotifyEmbeddingListener();
    EXPECT_EQ(first.mCodes, QList<int>({ 0 }));
    // Replaced by another, the first hears nothing more.
    mGraph->SetEmbeddingListener(&second);
    mGraph->NotifyEmbeddingListener();
    EXPECT_EQ(first.mCodes, QList<int>({ 0 }));
    EXPECT_EQ(second.mCodes, QList<int>({ 0 }));
    mGraph->SetEmbeddingListener(nullptr);
    // Taking the listener away sends it one last notice with code 0. Replacing it does not: the
    // first listener still had a single code after the second took its place.
    EXPECT_EQ(second.mCodes, QList<int>({ 0, 0 }));
    mGraph->NotifyEmbeddingListener();
    mGraph->SetEmbeddingListener(nullptr);
    EXPECT_EQ(second.mCodes, QList<int>({ 0, 0 }));
}

TEST_F(LineGraphNotices, ToolOwnerNoticesReachEveryToolOfTheGraph)
{
    // The tools are on the stack and the graph outlives them, so they are removed again at the
    // end, before they go out of scope. Until then the graph must not delete them.
    RecordingGraphTool tools[2];
    for (RecordingGraphTool& tool : tools)
        mGraph->AdoptGraphTool(&tool);
    mGraph->ForwardToToolOwner(5);
    // The 5 is the code that was forwarded. Each tool must have logged exactly one broadcast, so a
    // second one for either tool would fail the comparison.
    for (RecordingGraphTool& tool : tools)
        EXPECT_EQ(tool.mLog, QStringList({ QStringLiteral("broadcast 5 0 1") }));
    for (RecordingGraphTool& tool : tools)
        mGraph->RemoveTool(&tool);
}

TEST_F(LineGraphNotices, StateNoticesRefreshTheGraphUnlessInteractionIsSuspended)
{
    // The notices are kept as functions so that each one goes through the same two checks: it adds
    // one update normally and none during suspension.
    const std::function<void()> notices[] = {
        [this] { mGraph->PlotAreaStateChanged(PlotArea(0), 14); },
        [this] { mGraph->PlotAreaStateChanged(PlotArea(0), 4); },
        [this] { mGraph->RendererStateChanged(PlotArea(0), nullptr); },
    };
    for (const auto& notice : notices) {
        // The count is read anew in each turn, so updates made by ending the previous turn's
        // suspension do not disturb the next one.
        const int before = mGraph->GetStateUpdateCount();
        notice();
        EXPECT_EQ(mGraph->GetStateUpdateCount(), before + 1);
        mGraph->SetInteractionSuspended(true);
        notice();
        EXPECT_EQ(mGraph->GetStateUpdateCount(), before + 1);
        mGraph->SetInteractionSuspended(false);
    }
}

TEST_F(LineGraphNotices, TheKindOfPlottedDataFollowsTheRenderersInOrder)
{
    struct Case
    {
        const char* name;
        QList<int> types; // one run each, on plot areas 0 and 1 in turn
        int kind;
    };
    // The kind is 0 without runs, 2 for measurements, 3 for parameter data and 4 for both,
    // whichever comes first. In the fourth case 1007 goes on plot area 0 and 1016 on plot area 1,
    // so the kind has to be gathered from the whole graph.
    const Case cases[] = {
        { "nothing", {}, 0 },
        { "a measurement", { 1007 }, 2 },
        { "parameter data", { 1014 }, 3 },
        { "a measurement, then parameter data", { 1007, 1016 }, 4 },
        { "parameter data, then a measurement", { 1015, 1001 }, 4 },
        { "two measurements", { 1000, 1007 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mItem->resize(600, 600);
        // The graph is emptied between cases. Plot areas are removed down to the last, then that
        // one too, and a new one is made, so that no run of the previous case is left to count.
        while (mGraph->GetPlotAreas().size() > 1)
            mGraph->RemovePlotArea(0);
        mGraph->RemovePlotArea(0);
        mGraph->CreatePlotArea(0, true);
        GrowTo(2);
        for (int index = 0; index < c.types.size(); ++index)
            AddRun(PlotArea(index % 2), c.types[index]);
        // The spy and the old kind are taken after the runs are in place. Signals from adding them
        // are not counted, and the rebuild is expected only if the kind was still out of date at
        // this point.
        QSignalSpy rebuilds(mGraph, &VNLineGraph::UpdateProperties);
        const int before = mGraph->GetPlottedDataKind();
        // A tool notice brings the kind up to date and rebuilds the properties when it changed.
        mGraph->ToolOwnerNotification(PlotArea(0), 0, ZDataToken());
        EXPECT_EQ(mGraph->GetPlottedDataKind(), c.kind);
        EXPECT_EQ(rebuilds.count(), before == c.kind ? 0 : 1);
        // Kind 3 alone loses the first range option, and the second needs parameter data. A mixed
        // graph of kind 4 therefore allows both, while kinds 0 and 2 allow just the first.
        EXPECT_EQ(mGraph->AllowsFirstRangeOption(), c.kind != 3);
        EXPECT_EQ(mGraph->AllowsSecondRangeOption(), c.kind == 3 || c.kind == 4);
    }
}

TEST_F(LineGraphNotices, AnAdapterRequestReachesEveryShownRunAndEveryHorizontalAxis)
{
    GrowTo(2);
    ZTwoDimensionDataRender* shown[] = { AddRun(PlotArea(0), 1007), AddRun(PlotArea(1), 1007) };
    // The hidden run is on the same plot area as a shown one. If it gets no adapter, that is
    // because of its own visibility and not because its plot area was passed over.
    ZTwoDimensionDataRender* hidden = AddRun(PlotArea(1), 1007);
    hidden->GetBasicProperties().SetShowRenderer(false);
    mGraph->ApplyIndependentAdapter(ZAdapterToken::MakeOffset(2.5));
    ZAdapterSetting setting;
    for (ZTwoDimensionDataRender* renderer : shown) {
        ASSERT_TRUE(renderer->GetBundle()->GetInputAdapter(0, ZAdapterToken::CategoryOffset, setting));
        EXPECT_DOUBLE_EQ(setting.mParameter1.toDouble(), 2.5);
        // The offset belongs to input 0, the horizontal one. Input 1 of the same bundle must stay
        // without it, or the curve would move vertically too.
        EXPECT_FALSE(renderer->GetBundle()->GetInputAdapter(1, ZAdapterToken::CategoryOffset, setting));
    }
    EXPECT_FALSE(hidden->GetBundle()->GetInputAdapter(0, ZAdapterToken::CategoryOffset, setting));
}

TEST_F(LineGraphNotices, AddingOrRemovingAPlotAreaClearsEveryPlotAreasBehaviourFlag)
{
    GrowTo(2);
    EXPECT_TRUE(PlotArea(0)->mPlotAreaFlag);
    mGraph->InsertPlotAreaUndoable();
    ASSERT_EQ(mGraph->GetPlotAreas().size(), 3);
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
        EXPECT_FALSE(plotArea->mPlotAreaFlag);
    // The insertion cleared all the flags, so a plot area is created directly to bring one set
    // flag back. Without it the check after the removal would pass with nothing to clear.
    mGraph->CreatePlotArea(3, true);
    EXPECT_TRUE(PlotArea(3)->mPlotAreaFlag);
    mGraph->RemovePlotAreaUndoable(PlotArea(0));
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
        EXPECT_FALSE(plotArea->mPlotAreaFlag);
}

// A sensor measurement that knows the range its sensor reads.
class RangedSensor : public TestDataMeasurement
{
public:
    explicit RangedSensor(const ZDataValue& low, const ZDataValue& high)
        : TestDataMeasurement(1000)
        , mLow(low)
        , mHigh(high)
    {
    }
    // The sensor hands out both ends as they were given and reports success with 0, even if one is
    // unset. Whether the range can be used is left to the caller.
    int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) override
    {
        minimum = mLow;
        maximum = mHigh;
        return 0;
    }
    ZDataValue mLow;
    ZDataValue mHigh;
};

TEST_F(LineGraphNotices, AnEmptyGraphOverASensorScalesToTheSensorsRange)
{
    EXPECT_EQ(mGraph->HorizontalMeasurementToken(), ZDataToken());
    struct Case
    {
        const char* name;
        ZDataValue low, high;
        double minimum, maximum;
    };
    // With ends 2 and 8 the axis moves from 30 to 40 to the sensor's range. With only the lower
    // end set it stays at 30 to 40, instead of taking 2 and keeping 40.
    const Case cases[] = {
        { "both ends", ZDataValue::MakeSet(2), ZDataValue::MakeSet(8), 2, 8 },
        // An end the sensor leaves unset is refused with the whole range.
        { "no upper end", ZDataValue::MakeSet(2), ZDataValue(), 30, 40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sensor = new RangedSensor(c.low, c.high);
        ZDataRepository::Instance()->AddDataSource(sensor);
        const ZDataToken token = sensor->GetDataToken();
        PlotArea(0)->SetIndependentMeasurement(token);
        EXPECT_EQ(mGraph->HorizontalMeasurementToken(), token);
        // The range is put back for each case, because the first one leaves the axis at 2 to 8.
        // The second could not tell a refused range from an old one otherwise.
        PlotArea(0)->GetIndependentAxis()->SetRange(30, 40);
        mGraph->OnAutoScale();
        EXPECT_DOUBLE_EQ(PlotArea(0)->GetIndependentAxis()->GetMinimum(), c.minimum);
        EXPECT_DOUBLE_EQ(PlotArea(0)->GetIndependentAxis()->GetMaximum(), c.maximum);
    }
}

} // namespace
