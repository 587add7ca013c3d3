/*
 * Checks how a line graph passes notices between its plot areas, axes, render sets, tools,
 * property panel and container. Most tests share one pattern: GrowTo gives the fixture's graph its
 * plot areas, a helper adds an axis or a tool, a graph method is called, and the effect is read
 * back from the plot areas or from a recording double. Observers and containers on the stack are
 * detached from the graph, and tools are taken off its list before they are deleted, because the
 * graph outlives the test body. The startup test has no fixture, so it sets up and clears the
 * settings and the data repository itself.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"
#include "tests/support/graphtools/RecordingGraphTool.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"

#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IGraphObserver.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"

#include <QSignalSpy>

namespace {

// A container that answers its two-value question with a set answer and records what it is told.
class AnsweringContainer : public IWorkbookItemContent
{
public:
    void RefreshItem(bool) override { }
    void ActivateItem() override { }
    void SetItemEnabled(bool enabled) override { mEnabled << enabled; }
    void SetTitleVisible(bool) override { }
    void SetBorderVisible(bool) override { }
    bool HasDisplayBounds() const override { return false; }
    int DisplayBounds() const override { return 0; }
    // Both numbers go into one flat list, so a single query adds two entries and a second query
    // would show up as four.
    bool ItemQuery(int first, int second) const override
    {
        mAsked << first << second;
        return mAnswer;
    }

    // Starts as true because a graph without a container answers false; a true answer can then
    // only have come from here.
    bool mAnswer = true;
    // Mutable because the query that fills it is const.
    mutable QList<int> mAsked;
    // Kept in call order, so the last entry is the state the item was left in.
    QList<bool> mEnabled;
};

// Keeps the bare pointers without owning them, so tests compare identity and the observed objects
// must live as long as the lists are read.
class RecordingObserver : public IGraphObserver
{
public:
    void ObserverAdded(QObject* object) override { mAdded << object; }
    void ObserverRemoved(QObject* object) override { mRemoved << object; }
    QList<QObject*> mAdded;
    QList<QObject*> mRemoved;
};

class LineGraphNotifications : public LineGraphOnPage
{
protected:
    // The tests count on a plot area starting with one dependent axis, so 2 means that an axis was
    // added or moved in.
    int DependentAxisCount(int plotArea) const
    {
        QVector<ZLinearAxis*> axes;
        PlotArea(plotArea)->GetDependentAxes(axes);
        return axes.size();
    }
    // The graph's second axis goes onto the plot area, with its own render set.
    ZLinearAxis* AddAxis(int plotArea)
    {
        // The insert command takes no plot area and works on the active one, so this must come
        // first. The plot area stays active after the helper returns.
        mGraph->SetActivePlotArea(PlotArea(plotArea));
        // The new axis is found by comparing the lists from before and after the command: the one
        // that was not there before is the answer.
        QVector<ZLinearAxis*> before;
        PlotArea(plotArea)->GetDependentAxes(before);
        mGraph->OnInsertVerticalAxis();
        QVector<ZLinearAxis*> after;
        PlotArea(plotArea)->GetDependentAxes(after);
        for (ZLinearAxis* axis : after) {
            if (!before.contains(axis))
                return axis;
        }
        // Null means that the command added nothing; callers assert on it before they use the
        // axis.
        return nullptr;
    }
    // A tool drawn inside the plot area's data area, listed by the graph.
    RecordingGraphTool* AdoptTool(int plotArea)
    {
        auto* tool = new RecordingGraphTool;
        // The caller must end with RemoveTool and then delete. Deleting a graphics item also takes
        // it out of its parent, so the data area does not delete it a second time.
        tool->setParentItem(PlotArea(plotArea)->GetDataArea());
        mGraph->AdoptGraphTool(tool);
        return tool;
    }
    // Compares the pointer alone and ignores the flag stored beside it.
    static bool Contains(const QList<QPair<QObject*, bool>>& objects, QObject* object)
    {
        for (const auto& entry : objects) {
            if (entry.first == object)
                return true;
        }
        return false;
    }
};

TEST_F(LineGraphNotifications, AnAxisMovesWithItsRenderSetToAnotherPlotArea)
{
    GrowTo(2);
    ZLinearAxis* axis = AddAxis(0);
    ASSERT_NE(axis, nullptr);
    ASSERT_EQ(DependentAxisCount(0), 2);
    // A usage names an axis by plot area, role and index, not by pointer, so it has to be read
    // before the move changes the place.
    const ZAxisUsage from = PlotArea(0)->GetAxisUsage(axis);
    const int setsBefore = PlotArea(1)->GetRenderSets().size();
    // Missing plot area, or no axis at the place: nothing moves.
    mGraph->MoveAxisBetweenPlotAreas(
        ZAxisUsage(nullptr, from.mAxisRole, from.mIndex), ZAxisUsage(PlotArea(1), ZAxisUsage::LeftRole, 1));
    // Plot area 0 has two dependent axes here, so index 5 names no axis.
    mGraph->MoveAxisBetweenPlotAreas(
        ZAxisUsage(PlotArea(0), ZAxisUsage::LeftRole, 5), ZAxisUsage(PlotArea(1), ZAxisUsage::LeftRole, 1));
    EXPECT_EQ(DependentAxisCount(0), 2);
    EXPECT_EQ(DependentAxisCount(1), 1);

    mGraph->MoveAxisBetweenPlotAreas(from, ZAxisUsage(PlotArea(1), ZAxisUsage::RightRole, 0));
    EXPECT_EQ(DependentAxisCount(0), 1);
    ASSERT_EQ(PlotArea(1)->GetRightAxes().size(), 1);
    // The same axis object arrives, not a copy, although its role changes from left to right on
    // the way.
    EXPECT_EQ(PlotArea(1)->GetRightAxes().first(), axis);
    EXPECT_TRUE(axis->isVisible());
    // The render set travels with the axis and is appended, so it is the last one in its new plot
    // area.
    ASSERT_EQ(PlotArea(1)->GetRenderSets().size(), setsBefore + 1);
    EXPECT_EQ(PlotArea(1)->GetRenderSets().last()->GetDependentAxis(), axis);
    EXPECT_EQ(mGraph->focusWidget(), axis);
}

TEST_F(LineGraphNotifications, AnAxisWithoutARenderSetStaysWhereItWasInsteadOfGettingLost)
{
    GrowTo(2);
    ZLinearAxis* bare = PlotArea(0)->CreateLinearAxis(false);
    // The axis goes in at left index 1, beside the one at index 0, and no render set refers to it.
    PlotArea(0)->InsertAxis(bare, ZPlotArea::LeftAxis, 1);
    const ZAxisUsage from = PlotArea(0)->GetAxisUsage(bare);
    ASSERT_EQ(from.mIndex, 1);
    const int sets = PlotArea(0)->GetRenderSets().size();
    mGraph->MoveAxisBetweenPlotAreas(from, ZAxisUsage(PlotArea(1), ZAxisUsage::LeftRole, 1));
    // Plot area, role and index are all as before, so a refused move leaves no trace. The counts
    // below show that no render set was made up for the axis either.
    EXPECT_EQ(PlotArea(0)->GetAxisUsage(bare), from);
    EXPECT_TRUE(bare->isVisible());
    EXPECT_EQ(PlotArea(0)->GetRenderSets().size(), sets);
    EXPECT_EQ(DependentAxisCount(1), 1);
}

TEST_F(LineGraphNotifications, EachCellKnowsWhetherItIsTheTopOrTheBottomOfTheStack)
{
    struct Case
    {
        int plotAreas;
        QList<bool> tops;
        QList<bool> bottoms;
    };
    // A single plot area is top and bottom at once. Of three, index 0 is the top, index 2 the
    // bottom, and index 1 neither. Both rows use the same graph, which grows from 1 to 3.
    const Case cases[] = { { 1, { true }, { true } }, { 3, { true, false, false }, { false, false, true } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotAreas);
        GrowTo(c.plotAreas);
        mItem->resize(600, 601);
        for (int index = 0; index < c.plotAreas; ++index) {
            EXPECT_EQ(PlotArea(index)->IsTopEdge(), c.tops.at(index)) << index;
            EXPECT_EQ(PlotArea(index)->IsBottomEdge(), c.bottoms.at(index)) << index;
            // These two edges do not depend on the place in the stack.
            EXPECT_TRUE(PlotArea(index)->IsThirdEdge() && PlotArea(index)->IsFourthEdge()) << index;
        }
    }
}

TEST(LineGraphStartup, TheStoredMirroredAxesAndScaleFromZeroChoicesApplyToANewGraph)
{
    // Values left in the settings from elsewhere would otherwise decide what the new graph starts
    // with.
    ZSettings().clear();
    ZDataRepository::CreateInstance();
    // Both values are tried, so a built-in default that happens to equal one of them cannot pass
    // the test alone.
    for (bool stored : { true, false }) {
        SCOPED_TRACE(stored);
        ZSettings settings;
        settings.setValue(QStringLiteral("PropShowMirroredAxes"), stored);
        settings.setValue(QStringLiteral("AutoScaleFromZero"), stored);
        // The values are written out before the graph is built, because it must have them straight
        // after construction, with no later call to apply them.
        settings.sync();
        VNLineGraph graph;
        EXPECT_EQ(graph.GetShowMirroredAxes(), stored);
        EXPECT_EQ(graph.AutoScaleFromZeroChecked(), stored);
        EXPECT_EQ(graph.GetAutoScaleFromZero(), stored);
        // The stored choice to scale from zero does not switch on the state of the auto scale
        // options.
        EXPECT_FALSE(graph.GetAutoScaleOptions().mState);
    }
    // Each graph lived inside the loop body, so none is left when the repository is destroyed.
    ZSettings().clear();
    ZDataRepository::DestroyInstance();
}

TEST_F(LineGraphNotifications, AnAxisAddedToTheActivePlotAreaIsOneUndoStep)
{
    GrowTo(2);
    ASSERT_NE(AddAxis(0), nullptr);
    EXPECT_EQ(DependentAxisCount(0), 2);
    EXPECT_EQ(DependentAxisCount(1), 1);
    // A single Undo must take the count from 2 back to 1, whatever else the command did along with
    // the axis.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(DependentAxisCount(0), 1);
}

TEST_F(LineGraphNotifications, OnlyThePlotAreaAtTheStoredIndexIsTheActiveOne)
{
    GrowTo(2);
    // -1 stands for the last plot area for commands, but names none here.
    EXPECT_FALSE(mGraph->IsActivePlotArea(PlotArea(1)));
    mGraph->SetActivePlotArea(PlotArea(0));
    EXPECT_TRUE(mGraph->IsActivePlotArea(PlotArea(0)));
    EXPECT_FALSE(mGraph->IsActivePlotArea(PlotArea(1)));
    EXPECT_FALSE(mGraph->IsActivePlotArea(nullptr));
}

TEST_F(LineGraphNotifications, TheContainerAnswersTheGraphsQuestion)
{
    // A graph of its own is used because it has no container yet, and the answer without one is
    // false.
    VNLineGraph graph;
    EXPECT_FALSE(graph.ContainerQuery(3, 4));
    AnsweringContainer container;
    graph.SetItemContent(&container);
    EXPECT_TRUE(graph.ContainerQuery(3, 4));
    EXPECT_EQ(container.mAsked, QList<int>({ 3, 4 }));
    container.mAnswer = false;
    EXPECT_FALSE(graph.ContainerQuery(1, 2));
    // The container is declared after the graph and so is destroyed first; the graph must let go
    // of it before that.
    graph.SetItemContent(nullptr);
}

TEST_F(LineGraphNotifications, ThePanelShowsTheFocusedPartsObjectsThenTheGraph)
{
    QList<QPair<QObject*, bool>> objects;
    // Nothing focused in a graph of one plot area: that plot area.
    mGraph->GetPropertyObjects(objects);
    EXPECT_TRUE(Contains(objects, PlotArea(0)));
    EXPECT_EQ(objects.last().first, mGraph);

    GrowTo(2);
    // Emptied before each query, so that an entry from the previous one cannot satisfy a check.
    objects.clear();
    mGraph->GetPropertyObjects(objects);
    // With two plot areas and no focus there is no single plot area to choose, so the graph stands
    // alone.
    EXPECT_EQ(objects, (QList<QPair<QObject*, bool>>({ { mGraph, true } })));

    ZLinearAxis* axis = PlotArea(1)->GetLeftAxes().first();
    axis->setFocus();
    objects.clear();
    mGraph->GetPropertyObjects(objects);
    // The axis comes first, the graph last, and the axis's plot area in between, which makes at
    // least three entries.
    ASSERT_GE(objects.size(), 3);
    EXPECT_EQ(objects.first().first, axis);
    EXPECT_TRUE(Contains(objects, PlotArea(1)));
    EXPECT_FALSE(Contains(objects, PlotArea(0)));
    EXPECT_EQ(objects.last().first, mGraph);

    // A focused tool adds its own objects.
    RecordingGraphTool* tool = AdoptTool(0);
    QObject toolObject;
    tool->mObjects << &toolObject;
    // Qt gives focus only to items with this flag, so it must be set before setFocus.
    tool->setFlag(QGraphicsItem::ItemIsFocusable);
    tool->setFocus();
    // The tool's own focus state is set as well as the scene's focus.
    tool->SetToolFocus(true);
    objects.clear();
    mGraph->GetPropertyObjects(objects);
    EXPECT_TRUE(Contains(objects, &toolObject));
    // The tool lies in the data area of plot area 0, yet that plot area is not listed.
    EXPECT_FALSE(Contains(objects, PlotArea(0)));
    EXPECT_EQ(objects.last().first, mGraph);
    mGraph->RemoveTool(tool);
    delete tool;
}

// A focused legend shows its own plot area's objects; a focused curve-fit box those of its fit.
TEST_F(LineGraphNotifications, ThePanelShowsTheLegendsPlotAreaAndTheCurveFitBoxsObjects)
{
    GrowTo(2);
    PlotArea(1)->SetShowLegend(true);
    // setFocusItem accepts null and would merely clear the focus, so a missing legend has to stop
    // the test here.
    ASSERT_NE(PlotArea(1)->GetLegend(), nullptr);
    mScene.setFocusItem(PlotArea(1)->GetLegend());
    QList<QPair<QObject*, bool>> objects;
    mGraph->GetPropertyObjects(objects);
    EXPECT_TRUE(Contains(objects, PlotArea(1)));
    EXPECT_FALSE(Contains(objects, PlotArea(0)));
    EXPECT_EQ(objects.last().first, mGraph);

    ScriptedCurveFit fit;
    auto* box = new ZSmartToolBox(PlotArea(0)->GetDataArea(), false, nullptr);
    auto* content = new VNCurveFitAnnotationToolWidget(&fit, box);
    box->setFlag(QGraphicsItem::ItemIsFocusable);
    // A scene has one focus item at a time, so this also takes the focus from the legend.
    mScene.setFocusItem(box);
    objects.clear();
    mGraph->GetPropertyObjects(objects);
    EXPECT_TRUE(Contains(objects, content));
    EXPECT_FALSE(Contains(objects, PlotArea(0)));
    EXPECT_EQ(objects.last().first, mGraph);
    // The content holds a pointer to the local fit, so the box goes while the fit still exists.
    delete box;
}

TEST_F(LineGraphNotifications, AToolThatGoesGivesTheEntriesAndTheItemBack)
{
    AnsweringContainer container;
    mGraph->SetItemContent(&container);
    mGraph->CreateToolWithUndo(8, PlotArea(0), QVariant());
    ASSERT_EQ(mGraph->GetToolCount(), 1);
    ZGraphTool* tool = mGraph->GetTools().first();
    mGraph->SetInteractionSuspended(true);
    // Shows that an entry is off beforehand, so finding it on afterwards can be credited to the
    // tool's removal.
    ASSERT_FALSE(mGraph->IsEnabledFlag(VNLineGraph::PropInsertVerticalAxis));
    // The request takes the tool off the graph's list and ends the suspension, but the object
    // itself lives on until the test deletes it.
    tool->RequestRemoval();
    EXPECT_FALSE(mGraph->GetTools().contains(tool));
    ASSERT_FALSE(container.mEnabled.isEmpty());
    // Only the last notice counts, as the suspension may have sent others before it.
    EXPECT_TRUE(container.mEnabled.last());
    for (VNLineGraph::EnabledFlag flag : { VNLineGraph::PropAutoScale, VNLineGraph::PropInsertVerticalAxis,
             VNLineGraph::PropActivateMoveMode, VNLineGraph::PropCommandCreateAnnotation })
        EXPECT_TRUE(mGraph->IsEnabledFlag(flag)) << flag;
    mGraph->SetItemContent(nullptr);
    delete tool;
}

TEST_F(LineGraphNotifications, AFocusedToolOrItemMakesItsPlotAreaTheActiveOne)
{
    GrowTo(3);
    RecordingGraphTool* tool = AdoptTool(0);
    // A report of lost focus must leave the stored index at -1.
    tool->ReportFocus(false);
    EXPECT_EQ(mGraph->GetStoredActiveIndex(), -1);
    const int updates = mGraph->GetStateUpdateCount();
    tool->ReportFocus(true);
    EXPECT_EQ(mGraph->GetStoredActiveIndex(), 0);
    EXPECT_GT(mGraph->GetStateUpdateCount(), updates);

    mGraph->ActivatePlotAreaOf(PlotArea(2));
    EXPECT_EQ(mGraph->GetStoredActiveIndex(), 2);
    // A data area is not itself a plot area, so the index stays 2 instead of becoming 1. Null
    // changes nothing either.
    mGraph->ActivatePlotAreaOf(PlotArea(1)->GetDataArea());
    mGraph->ActivatePlotAreaOf(nullptr);
    EXPECT_EQ(mGraph->GetStoredActiveIndex(), 2);
    mGraph->RemoveTool(tool);
    delete tool;
}

TEST_F(LineGraphNotifications, PageNoticesReachEveryPlotAreaAndRenderSet)
{
    GrowTo(2);
    QSignalSpy properties(mGraph, &VNLineGraph::UpdateProperties);
    // Collects the sets afresh on each call, so every check looks at those the graph has at that
    // moment.
    auto renderSets = [this] {
        QList<ZRenderSet*> all;
        for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
            all << plotArea->GetRenderSets();
        return all;
    };
    // With an empty list the loops below would pass without checking anything.
    ASSERT_GE(renderSets().size(), 2);
    mGraph->PageShown();
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
        EXPECT_TRUE(plotArea->IsCurrentPage());
    ASSERT_FALSE(properties.isEmpty());
    EXPECT_EQ(properties.last().at(0).toBool(), true);
    mGraph->PageHidden(false);
    for (VNPlotArea* plotArea : mGraph->GetPlotAreas())
        EXPECT_FALSE(plotArea->IsCurrentPage());

    struct Case
    {
        const char* notice;
        std::function<void()> call;
        bool suspended;
    };
    // The rows run in order on one graph, and the expected state alternates: true, false, true,
    // false. From the second row on, each notice must therefore really change what the one before
    // it left.
    const Case cases[] = {
        { "page removed", [this] { mGraph->OnPageRemoved(); }, true },
        { "page restored", [this] { mGraph->OnPageInserted(); }, false },
        { "suspend", [this] { mGraph->SuspendPlotAreas(); }, true },
        { "identifier", [this] { mGraph->SetGraphIdentifier(QUuid::createUuid()); }, false },
    };
    for (const Case& c : cases) {
        c.call();
        for (ZRenderSet* renderSet : renderSets())
            EXPECT_EQ(renderSet->IsSuspended(), c.suspended) << c.notice;
    }
}

TEST_F(LineGraphNotifications, RenderSetsWithoutAnIdentifierTakeTheGraphs)
{
    GrowTo(2);
    const QUuid own = QUuid::createUuid();
    // Set before the graph's identifier, so that plot area 1 already has one when the graph hands
    // out its own. Plot area 0 has none and takes the graph's.
    PlotArea(1)->SetRenderSetsGraphIdentifier(own);
    const QUuid id = QUuid::createUuid();
    mGraph->SetGraphIdentifier(id);
    EXPECT_EQ(mGraph->GetGraphIdentifier(), id);
    EXPECT_EQ(PlotArea(0)->FirstRenderSetGraphIdentifier(), id);
    EXPECT_EQ(PlotArea(1)->FirstRenderSetGraphIdentifier(), own);
}

TEST_F(LineGraphNotifications, DataAndToolNoticesReachTheTools)
{
    TestDataMeasurement* measurement = AddMeasurement();
    RecordingGraphTool* tool = AdoptTool(0);
    ZDataToken known;
    known.SetEUID(measurement->GetEUID());
    ZDataToken unknown;
    unknown.SetEUID(QUuid::createUuid());

    // Read after the tool was adopted, so that updates caused by the adoption do not count.
    int updates = mGraph->GetStateUpdateCount();
    mGraph->TokenStateChanged(known);
    mGraph->TokenStateChanged(unknown);
    EXPECT_GT(mGraph->GetStateUpdateCount(), updates);
    mGraph->UpdateTools();
    mGraph->PlottedDataChanged();
    const QUuid dataSet = QUuid::createUuid();
    mGraph->DataSetVisibilityChanged(dataSet, false);
    // Comparing the whole log checks order and also that nothing extra was sent. The measurement's
    // token ends in 1 and the random one in 0; UpdateTools and PlottedDataChanged leave "refresh"
    // and "plot areas", and the hidden data set ends in 0.
    EXPECT_EQ(tool->mLog,
        QStringList({ QStringLiteral("available %1 1").arg(known.GetEUID().toString()),
            QStringLiteral("available %1 0").arg(unknown.GetEUID().toString()), QStringLiteral("refresh"),
            QStringLiteral("plot areas"), QStringLiteral("data set %1 0").arg(dataSet.toString()) }));

    // Read again because the calls above have already raised the counter.
    updates = mGraph->GetStateUpdateCount();
    mGraph->ToolStateChanged();
    EXPECT_GT(mGraph->GetStateUpdateCount(), updates);
    mGraph->RemoveTool(tool);
    delete tool;
}

TEST_F(LineGraphNotifications, ANewPlotDataChangeRefreshesThePanelOnlyWhenTheKindChanges)
{
    QSignalSpy properties(mGraph, &VNLineGraph::UpdateProperties);
    // Without data the kind stays what it was, so no signal is expected.
    mGraph->PlottedDataChanged();
    EXPECT_TRUE(properties.isEmpty());
    AddRun(PlotArea(0), AddMeasurement(1015), 1);
    mGraph->PlottedDataChanged();
    EXPECT_EQ(mGraph->GetPlottedDataKind(), 3);
    // The kind is now 3 and the next call finds 3 again. Emptying the spy leaves only that call to
    // be judged.
    properties.clear();
    mGraph->PlottedDataChanged();
    EXPECT_TRUE(properties.isEmpty());
}

TEST_F(LineGraphNotifications, ANewRendererInheritsTheLockOfAShownRendererOfItsData)
{
    GrowTo(2);
    TestDataMeasurement* measurement = AddMeasurement();
    ZDataSet* run = measurement->Add(1);
    run->AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), ZDataSet::EditPolicy::Forced);
    struct Case
    {
        bool shown;
        bool locked;
        bool inherited;
    };
    ZTwoDimensionDataRender* first = AddRenderer(PlotArea(0), run);
    ZTwoDimensionDataRender* second = AddRenderer(PlotArea(1), run);
    // The lock passes on only from a renderer that is both shown and locked; a hidden locked one
    // or a shown unlocked one gives nothing.
    for (const Case& c :
        { Case { true, true, true }, Case { false, true, false }, Case { true, false, false } }) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " locked " << c.locked);
        first->GetBasicProperties().mShowRenderer = c.shown;
        first->GetBasicProperties().mLockRenderer = c.locked;
        second->GetBasicProperties().mShowRenderer = false;
        // The first row leaves the second renderer locked, which would carry over into the next
        // row without this reset.
        second->GetBasicProperties().mLockRenderer = false;
        const int updates = mGraph->GetStateUpdateCount();
        mGraph->InheritRendererLock(second);
        EXPECT_EQ(second->GetBasicProperties().mLockRenderer, c.inherited);
        // The state is updated even when no lock was inherited.
        EXPECT_GT(mGraph->GetStateUpdateCount(), updates);
    }

    // A renderer made for the run in another plot area asks through its plot area.
    first->GetBasicProperties().mShowRenderer = true;
    // The last row left the first renderer unlocked, so the lock is set again before the third
    // renderer is made.
    first->GetBasicProperties().mLockRenderer = true;
    GrowTo(3);
    ZTwoDimensionDataRender* third = AddRenderer(PlotArea(2), run);
    // The test does not call InheritRendererLock here; adding the renderer is enough.
    EXPECT_TRUE(third->GetBasicProperties().mLockRenderer);
}

TEST_F(LineGraphNotifications, TheObserverHearsOfAddedAndRemovedObjectsByTheirFlag)
{
    QObject fit;
    // Without an observer nothing is told.
    mGraph->NotifyObserverAdded(&fit, true);
    RecordingObserver observer;
    mGraph->SetGraphObserver(&observer);
    mGraph->NotifyObserverAdded(&fit, true);
    mGraph->NotifyObserverAdded(&fit, false);
    mGraph->NotifyObserverRemoved(&fit, true);
    mGraph->NotifyObserverRemoved(&fit, false);
    // Two calls were made but only the one with a true flag is passed on, hence a single entry in
    // each list.
    EXPECT_EQ(observer.mAdded, QList<QObject*>({ &fit }));
    EXPECT_EQ(observer.mRemoved, QList<QObject*>({ &fit }));
    // The observer is a local, so the graph must drop it before the test ends. The call after this
    // shows that the size stays 1.
    mGraph->SetGraphObserver(nullptr);
    mGraph->NotifyObserverAdded(&fit, true);
    EXPECT_EQ(observer.mAdded.size(), 1);
}

TEST_F(LineGraphNotifications, ClearingTheTrialListLeavesItEmptyAndOff)
{
    ZAvailableDataSetListItem trial;
    trial.mKind = 1536;
    trial.mNumber = 1;
    trial.mName = QStringLiteral("Trial 1");
    mGraph->AddTrialItem(trial, true);
    // Makes sure there is something to clear; otherwise the checks below would prove nothing.
    ASSERT_FALSE(mGraph->GetTrials().mNames.isEmpty());
    mGraph->ClearTrialList();
    EXPECT_TRUE(mGraph->GetTrials().mNames.isEmpty());
    EXPECT_TRUE(mGraph->GetTrials().mChecks.isEmpty());
    EXPECT_FALSE(mGraph->GetTrials().mState);
    QList<ZAvailableDataSetListItem> items;
    // With the list cleared there is no checked trial to report, so the query answers false.
    EXPECT_FALSE(mGraph->CheckedTrials(items));
}

} // namespace
