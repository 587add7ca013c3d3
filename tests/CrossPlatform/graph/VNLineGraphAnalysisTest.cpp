/*
 * Writes the line graph's analysis entries as a property panel would (statistics, curve fits,
 * smoothing, tool menus, data exclusion and deletion) and checks the resulting state, undo steps
 * and rows. The data operations act on a bundle that takes selections and edits in on its own
 * thread, so those tests wait for the selected rows before an operation and for the new row count
 * after it. Their fixture provides ten rows with a peak at rows 4 to 6. An operation reaches the
 * rows either directly through the run's selection or through the selection tools bound to it.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graph/VNUndoRedoGraphDataOperation.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"
#include "tests/support/graphtools/ScriptedSelectionTool.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using LineGraphAnalysis = LineGraphOnPage;

// The names of the properties the graph asks the panel to read again while it lives.
class UpdatedProperties
{
public:
    explicit UpdatedProperties(VNLineGraph* graph)
    {
        mConnection = QObject::connect(graph, &VNLineGraph::UpdateProperty,
            [this](QObject*, const char* name, bool) { mNames << QString::fromLatin1(name); });
    }
    // The connection has no receiver object that would end it, and its lambda writes into this
    // object, so it must be cut before the name list goes.
    ~UpdatedProperties() { QObject::disconnect(mConnection); }
    // A copy would share the connection, while the lambda would go on writing to the first
    // object's list.
    UpdatedProperties(const UpdatedProperties&) = delete;
    UpdatedProperties& operator=(const UpdatedProperties&) = delete;

    QStringList mNames;

private:
    QMetaObject::Connection mConnection;
};

TEST_F(LineGraphAnalysis, AnalysisWritesFollowTheirRules)
{
    // Enough rows for a fit.
    ZDataSet* recorded = AddMeasurement()->Add(1);
    // Eight points of a parabola, from (0, 0) to (7, 49).
    for (int row = 0; row < 8; ++row)
        recorded->AppendValue(
            ZDataValue::MakeSet(row), ZDataValue::MakeSet(row * row), ZDataSet::EditPolicy::Forced);
    ZTwoDimensionDataRender* run = AddInputRun(PlotArea(0), recorded);
    ASSERT_NE(run, nullptr);
    struct Case
    {
        const char* what;
        std::function<void()> write;
        std::function<void()> check;
    };
    // The cases run in this order on one graph, and later ones build on what earlier ones left:
    // the second needs both kinds of statistics on, as the first leaves them.
    const Case cases[] = {
        { "tabular statistics while the selected ones are hidden",
            [&] {
                ZCheckListWithStateType value = mGraph->GetStatisticsList();
                value.mState = false;
                // The first write hides the statistics. The second still carries the switch as off
                // and adds the check of entry 5, so it is that check which must turn both the
                // tabular and the selected statistics on.
                mGraph->SetStatistics(value);
                value.mChecks[5] = true;
                value.mIndex = 5;
                mGraph->SetStatistics(value);
            },
            [&] {
                EXPECT_TRUE(mGraph->GetStatisticsList().mState);
                // The index reads back as 2, not as the 5 just written.
                EXPECT_EQ(mGraph->GetStatisticsList().mIndex, 2);
                EXPECT_TRUE(PlotArea(0)->mShowTabularStatistics);
                EXPECT_TRUE(PlotArea(0)->mShowSelectedStatistics);
            } },
        { "tabular off while both are on",
            [&] {
                ZCheckListWithStateType value = mGraph->GetStatisticsList();
                // Entry 5 is cleared while the same write says the switch is on; the cleared entry
                // wins and the switch ends off.
                value.mChecks[5] = false;
                value.mState = true;
                value.mIndex = 5;
                mGraph->SetStatistics(value);
            },
            [&] {
                EXPECT_FALSE(mGraph->GetStatisticsList().mState);
                EXPECT_EQ(mGraph->GetStatisticsList().mIndex, 2);
            } },
        { "a curve-fit list of one entry",
            [&] {
                // The list is built by hand with a single name, so the graph must cope with a list
                // shorter than its own.
                ZCheckListWithStateType value;
                value.mNames << QStringLiteral("only");
                value.mChecks[0] = true;
                value.mIndex = 0;
                // The switch keeps its present value, so the write counts as a changed check and
                // not as a flipped switch.
                value.mState = PlotArea(0)->GetCurveFitSelections().mState;
                mGraph->SetCurveFits(value);
            },
            [&] {
                QVector<int32_t> types;
                run->GetShownCurveFitTypes(types);
                // Entry 0 of the list leads to fit type 3: list indexes and fit types are numbered
                // differently.
                EXPECT_EQ(types, QVector<int32_t>({ 3 }));
            } },
        { "the switch and a check changed together",
            [&] {
                ZCheckListWithStateType value = mGraph->CurveFitList();
                // When the switch and a check change in one write, the switch is applied and the
                // check of entry 4 is dropped.
                value.mState = !value.mState;
                value.mChecks[4] = true;
                value.mIndex = 4;
                mGraph->SetCurveFits(value);
            },
            [&] {
                EXPECT_EQ(PlotArea(0)->GetShowCurveFits(), mGraph->GetCurveFitList().mState);
                QVector<int32_t> types;
                run->GetShownCurveFitTypes(types);
                EXPECT_FALSE(types.contains(mGraph->CurveFitTypeOfIndex(4))) << "no fit added";
            } },
        { "smoothing above the maximum",
            [&] {
                mGraph->ApplySmoothingState(true);
                mGraph->ApplySmoothingAmount(1000);
            },
            [&] {
                // 1000 is cut to the slider's maximum, and the run gets the cut value too.
                EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, mGraph->GetSmoothingSlider().mMaximum);
                EXPECT_EQ(run->mDataSmoothingSpan, mGraph->GetSmoothingSlider().mMaximum);
            } },
        { "smoothing off",
            [&] {
                mGraph->ApplySmoothingState(false);
                mGraph->ApplySmoothingAmount(11);
            },
            [&] {
                // While smoothing is off the slider still takes the amount of 11, but the run's
                // span stays 0.
                EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, 11);
                EXPECT_EQ(run->mDataSmoothingSpan, 0);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        c.check();
    }
}

TEST_F(LineGraphAnalysis, ToolAndOperationMenusWithoutAnythingToActOnOnlyReadBackAsMenus)
{
    // A smart tool needs an active plot area.
    std::unique_ptr<VNPlotArea> held(mGraph->TakePlotArea(0));
    ASSERT_EQ(mGraph->ActivePlotArea(), nullptr);
    UpdatedProperties updates(mGraph);
    // Entry 1 is chosen without an active plot area: no tool is made, the list goes back to no
    // choice (-1) and the panel is asked once to read the menu again.
    mGraph->SetPropCreateSmartTool(ZListType(1, mGraph->GetSmartToolList().GetNames()));
    EXPECT_TRUE(mGraph->GetTools().isEmpty());
    EXPECT_EQ(mGraph->GetSmartToolList().GetIndex(), -1);
    EXPECT_EQ(updates.mNames, QStringList({ "PropCreateSmartTool" }));
    // The holder owned the plot area while it was out, so an early return would not leak it;
    // releasing it hands the ownership back to the graph.
    ASSERT_TRUE(mGraph->InsertPlotArea(held.release(), 0));

    // Deletion offers two operations; a third index does nothing.
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    updates.mNames.clear();
    // The valid indexes are 0 and 1. Index 2 must push no step and ask for no refresh.
    mGraph->SetDataDeletionOperation(ZListType(2, {}));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    EXPECT_TRUE(updates.mNames.isEmpty());
}

TEST_F(LineGraphAnalysis, OnlyAPredictionToolThatIsMadeLocksTheItemAndItsEntries)
{
    // The item starts enabled, so that a lock seen later can only come from making the tool.
    mItem->SetItemEnabled(true);
    UpdatedProperties updates(mGraph);
    // No choice makes no tool and locks nothing.
    mGraph->SetPropCreatePredictionTool(ZListType(-1, mGraph->GetPredictionToolList().GetNames()));
    EXPECT_TRUE(mGraph->GetTools().isEmpty());
    EXPECT_TRUE(mGraph->isEnabled()) << "the item is not locked";
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropAutoScale));
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropInsertVerticalAxis));
    // The panel has to read the menu again even when the choice made nothing.
    EXPECT_EQ(updates.mNames, QStringList({ "PropCreatePredictionTool" }));

    // The free-hand tool is placed: the item and the other entries wait for it.
    updates.mNames.clear();
    mGraph->SetPropCreatePredictionTool(ZListType(0, mGraph->GetPredictionToolList().GetNames()));
    EXPECT_EQ(mGraph->GetTools().size(), 1);
    EXPECT_FALSE(mGraph->isEnabled());
    EXPECT_FALSE(mGraph->IsEnabledFlag(VNLineGraph::PropAutoScale));
    // A made tool leaves no lasting choice in the menu either: the index is back at -1.
    EXPECT_EQ(mGraph->GetPredictionToolList().GetIndex(), -1);
    EXPECT_EQ(updates.mNames, QStringList({ "PropCreatePredictionTool" }));
}

// Counts the bundle's selection updates that found points.
class SelectedPoints : public ZEventHandlerHost
{
public:
    explicit SelectedPoints(ZData::IDataBundle& bundle)
    {
        bundle.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &SelectedPoints::OnUpdated));
    }
    int mFound = 0;

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        mFound += args.mSummary.mCount > 0 ? 1 : 0;
    }
};

TEST_F(LineGraphAnalysis, TheShowAllCurveFitsSwitchIsOneStepAndItsUndoPutsTheSwitchBack)
{
    // Both directions are tried, from on to off and from off to on.
    for (bool start : { true, false }) {
        SCOPED_TRACE(start);
        // The plot area keeps the switch in its selection list and as a flag of its own. Both get
        // the same start value, so that the write below is a real change and pushes its step.
        ZCheckListWithStateType own = PlotArea(0)->GetCurveFitSelections();
        own.mState = start;
        PlotArea(0)->SetCurveFitSelections(own);
        PlotArea(0)->SetShowCurveFits(start);
        ZCheckListWithStateType value = mGraph->CurveFitList();
        value.mState = !start;
        const int steps = ZUndoStack::Instance()->ActiveIndex();
        mGraph->SetCurveFits(value);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
        EXPECT_EQ(PlotArea(0)->GetShowCurveFits(), !start);
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(PlotArea(0)->GetShowCurveFits(), start);
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(PlotArea(0)->GetShowCurveFits(), !start);
    }
}

// A run of ten rows on the graph with rows 4 to 6 selected.
class GraphDataOperations : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        mQueue.Attach(QThread::currentThread());
        TestDataMeasurement* measurement = AddMeasurement();
        ZDataSet* times = measurement->Add(1);
        ZDataSet* values = AddMeasurement()->Add(1);
        for (int row = 0; row < 10; ++row) {
            times->AppendValue(
                ZDataValue::MakeSet(row), ZDataValue::MakeSet(row), ZDataSet::EditPolicy::Forced);
            // Rows 4 to 6 hold 9 and all others 5, so a value window of 8 to 10 catches the peak
            // and nothing else.
            values->AppendValue(ZDataValue::MakeSet(row),
                ZDataValue::MakeSet(row == 4 || row == 5 || row == 6 ? 9 : 5), ZDataSet::EditPolicy::Forced);
        }
        mValues = values;
        mRenderer = AddRenderer(PlotArea(0), times, values);
        mBundle = mRenderer->GetBundle();
        // The page gives the graph, and so the run made before, its scope as it takes the graph.
        mGraph->SetPageId(PageId());
        Complete();
    }
    // The base class takes the graph down first; the events still posted by then are handed out
    // while the queue, a member, is alive.
    void TearDown() override
    {
        LineGraphOnPage::TearDown();
        HandOutPostedEvents();
    }
    // Asks for the alignment and waits until the bundle reports it complete. It is called after
    // every edit and undo before rows are counted, as the count could otherwise still be the old
    // one.
    void Complete()
    {
        auto* base = dynamic_cast<ZDataBundle*>(mBundle);
        mBundle->CompleteAlignment(100, false);
        EXPECT_TRUE(WaitHandingOutEvents([&] { return base->IsAlignmentComplete(); }));
    }
    // Selects x from 3.5 to 6.5 and y from 8 to 10, which holds exactly rows 4, 5 and 6; the
    // limits lie between the rows, so no rounding decides. The counter is attached before the
    // selection is made, so that its update cannot be missed. A failed wait ends this helper but
    // not the calling test.
    void SelectPeak()
    {
        SelectedPoints found(*mBundle);
        ZSelection x;
        ZSelection y;
        mBundle->MakeValueSelections(0, ZDataValue::MakeSet(3.5), ZDataValue::MakeSet(6.5), x, 1,
            ZDataValue::MakeSet(8.0), ZDataValue::MakeSet(10.0), y);
        ASSERT_TRUE(WaitHandingOutEvents([&] { return found.mFound > 0; }));
        // An announcement left over from the last case can come first: the operations act on the
        // rows the joint pass puts into the set, so wait for those.
        ASSERT_TRUE(WaitHandingOutEvents([&] { return HoldsPeakRows(y); }));
    }

    static bool HoldsPeakRows(const ZSelection& y) { return HoldsRows(y, 4, 6); }
    // True when the set behind the selection holds one internal index range with exactly these
    // limits, both included: 4 to 6 matches, 4 to 7 or a split into 4 to 5 and 6 does not. A set
    // that does not exist yet gives an empty list and so false, which lets a wait call this
    // repeatedly.
    static bool HoldsRows(const ZSelection& y, uint32_t lower, uint32_t upper)
    {
        ZSelectionSet* set = ZSelectionManager::Instance().FindSet(y.mSelectionID);
        QList<ZSelection> selections;
        if (set)
            set->GetSelections(selections);
        return std::any_of(selections.cbegin(), selections.cend(), [&](const ZSelection& s) {
            return s.mInternal && s.mType == ZSelection::IndexRange && s.mLowerIndex == lower
                && s.mUpperIndex == upper;
        });
    }
    // A selection tool of the graph bound to the run over x from..to and y low..high.
    ZGraphSelectionTool* AddSelectionTool(double xFrom, double xTo, double yLow, double yHigh)
    {
        // The group the graph's runs make their selections in.
        auto* tool
            = new ZGraphSelectionTool(PlotArea(0)->GetDataArea(), mGraph->GetGraphIdentifier(), PlotArea(0));
        ZLinearAxis* x = PlotArea(0)->GetIndependentAxis();
        ZLinearAxis* y = mRenderer->GetDependentAxis();
        tool->SetAxisLists({ y }, { x });
        // The axes and the run are bound before the range is changed below, so that the change has
        // a run to select in.
        tool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRenderer) } });
        // Pixels grow downwards, so the high value gives the top edge and the low value the bottom
        // edge. For values from 4 to 6 the top lies at 6.
        const QRectF rect(QPointF(x->ValueToPixel(xFrom), y->ValueToPixel(yHigh)),
            QPointF(x->ValueToPixel(xTo), y->ValueToPixel(yLow)));
        tool->SetSelectionRect(rect);
        tool->ChangeSelectionRange(rect);
        // From here on the graph owns the tool and includes it in its data operations.
        mGraph->AdoptGraphTool(tool);
        return tool;
    }
    static QUuid PageId() { return QUuid(QStringLiteral("{aa000000-0000-4000-8000-000000000002}")); }

    WinThreadWithMessageQueue mQueue;
    ZDataSet* mValues = nullptr;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
};

TEST_F(GraphDataOperations, EachOperationChangesExactlyTheRowsItNamesAndItsRevertBringsThemBack)
{
    struct Case
    {
        const char* what;
        // Written before the operation: the exclusion of the selected rows.
        bool excludeFirst;
        // The number of the operation, 1 to 5 in the order of the cases below; it is turned into a
        // menu and an index further down.
        int operation;
        // The rows the bundle must have afterwards: 10 when flags alone change, 7 when the three
        // peak rows are deleted.
        int rows;
        bool peakExcluded;
        bool othersExcluded;
    };
    const Case cases[] = {
        { "exclude the selected rows", false, 1, 10, true, false },
        { "delete the selected rows", false, 2, 7, false, false },
        { "include the selected rows", true, 3, 10, false, false },
        { "include all rows", true, 4, 10, false, false },
        { "delete every excluded row", true, 5, 7, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection is made anew for each case, because the one before has edited the rows and
        // put them back.
        SelectPeak();
        if (c.excludeFirst) {
            mGraph->SetDataExclusionOperation(ZListType(0, {}));
            // The operation reads the rows' flags from the bundle's inputs, which learn of the
            // exclusion on the bundle's thread.
            EXPECT_TRUE(WaitHandingOutEvents([&] { return mBundle->HasExcludedData(); }));
        }
        // The operations are spread over two menus. Deletion has 2 at index 0 and 5 at index 1;
        // exclusion has 1 at index 0, 3 at index 1 and 4 at index 2.
        const int index
            = c.operation == 2 ? 0 : (c.operation == 5 ? 1 : (c.operation == 1 ? 0 : c.operation - 2));
        if (c.operation == 2 || c.operation == 5)
            mGraph->SetDataDeletionOperation(ZListType(index, {}));
        else
            mGraph->SetDataExclusionOperation(ZListType(index, {}));
        // The bundle takes the edit in on its own thread: wait for its rows, bounded.
        Complete();
        // The result of the wait is not checked: if it runs out, the comparison below fails and
        // shows the actual count.
        WaitHandingOutEvents([&] { return mBundle->GetNumberOfRows() == c.rows; });
        EXPECT_EQ(mBundle->GetNumberOfRows(), c.rows);
        // After a deletion the indexes 4 to 6 no longer name the peak, so the flags are compared
        // only where all ten rows remain.
        if (c.rows == 10) {
            EXPECT_EQ(mValues->HasExclusionsIn(4, 6), c.peakExcluded);
            EXPECT_EQ(mValues->HasExclusionsIn(0, 3) || mValues->HasExclusionsIn(7, 9), c.othersExcluded);
        }
        // One step each, the exclusion written first included.
        ZUndoStack::Instance()->Undo();
        if (c.excludeFirst)
            ZUndoStack::Instance()->Undo();
        Complete();
        // Both conditions are needed: where rows were merely excluded the count is 10 all along,
        // and waiting for it alone would end before the exclusion is gone.
        WaitHandingOutEvents([&] { return mBundle->GetNumberOfRows() == 10 && !mBundle->HasExcludedData(); });
        EXPECT_EQ(mBundle->GetNumberOfRows(), 10);
        EXPECT_FALSE(mBundle->HasExcludedData());
        EXPECT_FALSE(mValues->HasExclusionsIn(0, 9));
    }
}

// Logs each data edit it is asked for, under its name.
class RecordingSelectionTool : public ScriptedSelectionTool
{
public:
    // The tools share one log by reference, so it shows the order in which they were called and
    // not just that they were.
    RecordingSelectionTool(QString name, QStringList& log)
        : mName(std::move(name))
        , mLog(log)
    {
    }
    int ExcludeSelectedData() override { return Log("exclude"); }
    int DeleteSelectedData() override { return Log("delete"); }
    int UndoExclusion() override { return Log("undo exclusion"); }
    int UndoDeletion() override { return Log("undo deletion"); }

private:
    // Nothing is edited and 0 is returned, so a row that changed in the bundle would have been
    // changed by something other than the tools.
    int Log(const char* what)
    {
        mLog << mName + QLatin1Char(' ') + QLatin1String(what);
        return 0;
    }
    QString mName;
    QStringList& mLog;
};

TEST_F(GraphDataOperations, DeletionsRunThroughTheLastToolFirstAndAreRecoveredThroughTheFirstFirst)
{
    QStringList log;
    for (const char* name : { "first", "last" }) {
        auto* tool = new RecordingSelectionTool(QString::fromLatin1(name), log);
        tool->setParentItem(mGraph);
        // The run's vertical axis in the list ties the tool to that run, which is why the command
        // leaves the rows to the tools.
        tool->SetAxisLists({ mRenderer->GetDependentAxis() }, {});
        mGraph->AdoptGraphTool(tool);
    }
    struct Case
    {
        int operation;
        QStringList redo;
        QStringList undo;
    };
    // The undo visits the tools in the reverse order of the redo. Exclusion starts with the first
    // tool, deletion with the last.
    const Case cases[] = {
        { 1, { "first exclude", "last exclude" }, { "last undo exclusion", "first undo exclusion" } },
        { 2, { "last delete", "first delete" }, { "first undo deletion", "last undo deletion" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        log.clear();
        // The command is run by hand and never pushed, so the shared undo stack takes no part.
        VNUndoRedoGraphDataOperation command(mGraph, c.operation);
        command.redo();
        EXPECT_EQ(log, c.redo);
        log.clear();
        command.undo();
        EXPECT_EQ(log, c.undo);
        EXPECT_EQ(mBundle->GetNumberOfRows(), 10) << "a run with tools is left to them";
    }
    log.clear();
    // 6 lies outside the operations 1 to 5: the command gets a fallback text, and neither redo nor
    // undo calls a tool.
    VNUndoRedoGraphDataOperation unknown(mGraph, 6);
    unknown.redo();
    unknown.undo();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(unknown.text(), QStringLiteral("Unrecognized Data Operation"));

    // A run gone since the step was made is left out; under the address checker a step that kept its
    // pointer would fail here.
    VNUndoRedoGraphDataOperation stale(mGraph, 2);
    // The run goes after the command was made, and the fixture's pointers to it and its bundle are
    // cleared with it. The tools are still in the graph, yet the empty log shows that they are not
    // called for a run that is gone.
    PlotArea(0)->GetRenderSet(0)->RemoveAllRenderers();
    mRenderer = nullptr;
    mBundle = nullptr;
    log.clear();
    stale.redo();
    stale.undo();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GraphDataOperations, ADeleteThroughTwoSelectionToolsIsOneStepWhoseUndoRecoversEveryRow)
{
    // The first tool covers rows 0 and 1, whose value is 5, the second rows 4 to 6, whose value is
    // 9. Together they delete 5 of the 10 rows.
    ZGraphSelectionTool* first = AddSelectionTool(-0.5, 1.5, 4.0, 6.0);
    ZGraphSelectionTool* last = AddSelectionTool(3.5, 6.5, 8.0, 10.0);
    // Both selections must have arrived before the deletion, which would otherwise find just a
    // part of the rows.
    ASSERT_TRUE(WaitHandingOutEvents(
        [&] { return HoldsRows(first->GetSelectionDefinition().mDependentSelection, 0, 1); }));
    ASSERT_TRUE(WaitHandingOutEvents(
        [&] { return HoldsRows(last->GetSelectionDefinition().mDependentSelection, 4, 6); }));
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    mGraph->SetDataDeletionOperation(ZListType(0, {}));
    // Two tools take part, but one menu choice is one step.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
    Complete();
    WaitHandingOutEvents([&] { return mBundle->GetNumberOfRows() == 5; });
    EXPECT_EQ(mBundle->GetNumberOfRows(), 5) << "both selections deleted";

    ZUndoStack::Instance()->Undo();
    Complete();
    WaitHandingOutEvents([&] { return mBundle->GetNumberOfRows() == 10; });
    EXPECT_EQ(mBundle->GetNumberOfRows(), 10);
    // The data set is checked besides the bundle, so the rows are back in the recorded data and
    // not just in the aligned view.
    EXPECT_EQ(mValues->GetCount(), 10u);

    // The redo has to delete the same five rows again, although nothing is selected anew after the
    // undo.
    ZUndoStack::Instance()->Redo();
    Complete();
    WaitHandingOutEvents([&] { return mBundle->GetNumberOfRows() == 5; });
    EXPECT_EQ(mBundle->GetNumberOfRows(), 5);
}

} // namespace
