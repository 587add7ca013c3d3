#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"

#include <algorithm>
#include <functional>
#include <memory>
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
    ~UpdatedProperties() { QObject::disconnect(mConnection); }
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
    const Case cases[] = {
        { "tabular statistics while the selected ones are hidden",
            [&] {
                ZCheckListWithStateType value = mGraph->GetStatisticsList();
                value.mState = false;
                mGraph->SetStatistics(value);
                value.mChecks[5] = true;
                value.mIndex = 5;
                mGraph->SetStatistics(value);
            },
            [&] {
                EXPECT_TRUE(mGraph->GetStatisticsList().mState);
                EXPECT_EQ(mGraph->GetStatisticsList().mIndex, 2);
                EXPECT_TRUE(PlotArea(0)->mShowTabularStatistics);
                EXPECT_TRUE(PlotArea(0)->mShowSelectedStatistics);
            } },
        { "tabular off while both are on",
            [&] {
                ZCheckListWithStateType value = mGraph->GetStatisticsList();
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
                ZCheckListWithStateType value;
                value.mNames << QStringLiteral("only");
                value.mChecks[0] = true;
                value.mIndex = 0;
                value.mState = PlotArea(0)->GetCurveFitSelections().mState;
                mGraph->SetCurveFits(value);
            },
            [&] {
                QVector<int32_t> types;
                run->GetShownCurveFitTypes(types);
                EXPECT_EQ(types, QVector<int32_t>({ 3 }));
            } },
        { "the switch and a check changed together",
            [&] {
                ZCheckListWithStateType value = mGraph->CurveFitList();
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
                EXPECT_EQ(mGraph->GetSmoothingSlider().mValue, mGraph->GetSmoothingSlider().mMaximum);
                EXPECT_EQ(run->mDataSmoothingSpan, mGraph->GetSmoothingSlider().mMaximum);
            } },
        { "smoothing off",
            [&] {
                mGraph->ApplySmoothingState(false);
                mGraph->ApplySmoothingAmount(11);
            },
            [&] {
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
    mGraph->SetPropCreateSmartTool(ZListType(1, mGraph->GetSmartToolList().GetNames()));
    EXPECT_TRUE(mGraph->GetTools().isEmpty());
    EXPECT_EQ(mGraph->GetSmartToolList().GetIndex(), -1);
    EXPECT_EQ(updates.mNames, QStringList({ "PropCreateSmartTool" }));
    ASSERT_TRUE(mGraph->InsertPlotArea(held.release(), 0));

    // Deletion offers two operations; a third index does nothing.
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    updates.mNames.clear();
    mGraph->SetDataDeletionOperation(ZListType(2, {}));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    EXPECT_TRUE(updates.mNames.isEmpty());
}

TEST_F(LineGraphAnalysis, OnlyAPredictionToolThatIsMadeLocksTheItemAndItsEntries)
{
    mItem->SetItemEnabled(true);
    UpdatedProperties updates(mGraph);
    // No choice makes no tool and locks nothing.
    mGraph->SetPropCreatePredictionTool(ZListType(-1, mGraph->GetPredictionToolList().GetNames()));
    EXPECT_TRUE(mGraph->GetTools().isEmpty());
    EXPECT_TRUE(mGraph->isEnabled()) << "the item is not locked";
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropAutoScale));
    EXPECT_TRUE(mGraph->IsEnabledFlag(VNLineGraph::PropInsertVerticalAxis));
    EXPECT_EQ(updates.mNames, QStringList({ "PropCreatePredictionTool" }));

    // The free-hand tool is placed: the item and the other entries wait for it.
    updates.mNames.clear();
    mGraph->SetPropCreatePredictionTool(ZListType(0, mGraph->GetPredictionToolList().GetNames()));
    EXPECT_EQ(mGraph->GetTools().size(), 1);
    EXPECT_FALSE(mGraph->isEnabled());
    EXPECT_FALSE(mGraph->IsEnabledFlag(VNLineGraph::PropAutoScale));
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
            values->AppendValue(ZDataValue::MakeSet(row),
                ZDataValue::MakeSet(row == 4 || row == 5 || row == 6 ? 9 : 5), ZDataSet::EditPolicy::Forced);
        }
        mValues = values;
        mRenderer = AddRenderer(PlotArea(0), times, values);
        mBundle = mRenderer->GetBundle();
        mRenderer->SetBundleSelectionGroup(QUuid(QStringLiteral("{aa000000-0000-4000-8000-000000000002}")));
        Complete();
    }
    void TearDown() override
    {
        LineGraphOnPage::TearDown();
        HandOutPostedEvents();
    }
    void Complete()
    {
        auto* base = dynamic_cast<ZDataBundle*>(mBundle);
        mBundle->CompleteAlignment(100, false);
        EXPECT_TRUE(WaitHandingOutEvents([&] { return base->IsAlignmentComplete(); }));
    }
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

    static bool HoldsPeakRows(const ZSelection& y)
    {
        ZSelectionSet* set = ZSelectionManager::Instance().FindSet(y.mSelectionID);
        QList<ZSelection> selections;
        if (set)
            set->GetSelections(selections);
        return std::any_of(selections.cbegin(), selections.cend(), [](const ZSelection& s) {
            return s.mInternal && s.mType == ZSelection::IndexRange && s.mLowerIndex == 4
                && s.mUpperIndex == 6;
        });
    }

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
        int operation;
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
        SelectPeak();
        if (c.excludeFirst) {
            mGraph->SetDataExclusionOperation(ZListType(0, {}));
            // The operation reads the rows' flags from the bundle's inputs, which learn of the
            // exclusion on the bundle's thread.
            EXPECT_TRUE(WaitHandingOutEvents([&] { return mBundle->HasExcludedData(); }));
        }
        const int index
            = c.operation == 2 ? 0 : (c.operation == 5 ? 1 : (c.operation == 1 ? 0 : c.operation - 2));
        if (c.operation == 2 || c.operation == 5)
            mGraph->SetDataDeletionOperation(ZListType(index, {}));
        else
            mGraph->SetDataExclusionOperation(ZListType(index, {}));
        // The bundle takes the edit in on its own thread: wait for its rows, bounded.
        Complete();
        WaitHandingOutEvents([&] { return mBundle->GetNumberOfRows() == c.rows; });
        EXPECT_EQ(mBundle->GetNumberOfRows(), c.rows);
        if (c.rows == 10) {
            EXPECT_EQ(mValues->HasExclusionsIn(4, 6), c.peakExcluded);
            EXPECT_EQ(mValues->HasExclusionsIn(0, 3) || mValues->HasExclusionsIn(7, 9), c.othersExcluded);
        }
        mGraph->RevertDataOperation(c.operation);
        if (c.excludeFirst)
            mGraph->RevertDataOperation(1);
        Complete();
        WaitHandingOutEvents([&] { return mBundle->GetNumberOfRows() == 10 && !mBundle->HasExcludedData(); });
        EXPECT_EQ(mBundle->GetNumberOfRows(), 10);
        EXPECT_FALSE(mBundle->HasExcludedData());
        EXPECT_FALSE(mValues->HasExclusionsIn(0, 9));
    }
}

} // namespace
