/*
 * Checks which runs of a measurement ZRenderSet gives renderers, which of those are shown, and
 * what the plot area is told. A typical test registers a measurement with one group number per
 * run, sets mBehavior, adds the measurement as an input, then adds, deletes or restores runs.
 * Results read as strings: "1/3*" is the third run, of group 1, shown; without the star its
 * renderer exists but is hidden. Tests clear the plot area's log just before the step they
 * examine, and may change mBehavior midway to build a state under one rule and act under another.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRenderers.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

#include "tests/_OrvikGUILib/CrossPlatform/plot/RenderSetFixture.h"
#include <memory>
#include <utility>
#include <vector>

namespace {

// One row of the table for measurements that already have runs when they are added as input.
struct RunRuleCase
{
    // Used as the gtest parameter suffix, so it must be unique within the suite and free of spaces
    // and punctuation.
    const char* mName;
    // 0 makes no renderers for existing runs, 1 makes one for the latest candidate run, and 2
    // makes one for each candidate run.
    int mBehavior;
    bool mCalibrationOnly;
    // One entry per run in recording order; the position, counted from 1, is the number after the
    // slash in mExpected.
    std::vector<int32_t> mGroups;
    QStringList mExpected;
};

class RunRuleTest : public RenderSetTest, public ::testing::WithParamInterface<RunRuleCase>
{
};

TEST_P(RunRuleTest, AddedMeasurementGetsRenderersForItsCandidateRuns)
{
    const RunRuleCase& c = GetParam();
    mPlotArea.mBehavior = c.mBehavior;
    mRenderSet->SetCalibrationRunsOnly(c.mCalibrationOnly);
    TestDataMeasurement* measurement = Register(c.mGroups);

    mRenderSet->AddInput(WideToken(measurement), true, false);

    EXPECT_EQ(Shown(measurement), c.mExpected);
    // The subscription does not depend on a renderer being made: the rows that expect no renderers
    // still need one, or runs recorded later would go unnoticed.
    EXPECT_EQ(mRenderSet->GetSubscribedSources().size(), 1);
}

// Candidates are picked by group before the behaviour applies. With { 1, 5, 1536 } and behaviour 1
// the last two runs are passed over, since 5 is no candidate and 1536 counts only in calibration
// mode, so the latest candidate is run 1. With { 1, 1536, 2, 1536 } in calibration mode, runs 2
// and 4 remain.
INSTANTIATE_TEST_SUITE_P(Groups, RunRuleTest,
    ::testing::Values(RunRuleCase { "NoNewRuns", 0, false, { 1, 1 }, {} },
        RunRuleCase { "LatestOnly", 1, false, { 1, 4, 1 }, { "1/3*" } },
        RunRuleCase { "LatestCandidateSkipsOthers", 1, false, { 1, 5, 1536 }, { "1/1*" } },
        RunRuleCase { "AllInOrder", 2, false, { 1, 4, 2, 1536, 3, 7, 12, 2048 },
            { "1/1*", "2/3*", "3/5*", "7/6*", "12/7*", "2048/8*" } },
        RunRuleCase { "CalibrationOnly", 2, true, { 1, 1536, 2, 1536 }, { "1536/2*", "1536/4*" } },
        RunRuleCase { "NeverShownGroups", 2, false, { 0, 4, 5, 6, 8, 9, 1792, 1793 }, {} },
        RunRuleCase { "NoRuns", 2, false, {}, {} }),
    [](const auto& info) { return std::string(info.param.mName); });

// One row of the table for a run that arrives after its measurement was added. Three outcomes are
// possible: a renderer, a message handing the run to the plot area, or neither.
struct AddedRunCase
{
    const char* mName;
    bool mCalibrationOnly;
    int32_t mGroup;
    int mRenderers;
    // True if the plot area must log the new run's group instead of the render set making a
    // renderer.
    bool mHandedOver;
};

class AddedRunTest : public RenderSetTest, public ::testing::WithParamInterface<AddedRunCase>
{
};

TEST_P(AddedRunTest, GroupDecidesBetweenRendererOwnerAndNothing)
{
    const AddedRunCase& c = GetParam();
    mPlotArea.mBehavior = 2;
    mRenderSet->SetCalibrationRunsOnly(c.mCalibrationOnly);
    // The measurement starts without runs, so a renderer counted below can only come from the run
    // added later.
    TestDataMeasurement* measurement = Register();
    mRenderSet->AddInput(WideToken(measurement), true, false);
    mPlotArea.mLog.clear();

    measurement->Add(1, c.mGroup);

    EXPECT_EQ(mRenderSet->GetRenderers().size(), c.mRenderers);
    const QString handedOver = QStringLiteral("new data set group %1").arg(c.mGroup);
    EXPECT_EQ(mPlotArea.mLog.contains(handedOver), c.mHandedOver) << mPlotArea.mLog.join(", ").toStdString();
}

// Runs filtered out by the calibration setting are dropped silently: 1536 in normal mode, 1 and 12
// in calibration mode. Groups the render set does not draw itself go to the plot area. The rule
// differs from the one for existing runs: 2048 gets a renderer when its measurement is added, but
// is handed over when it arrives later.
INSTANTIATE_TEST_SUITE_P(Groups, AddedRunTest,
    ::testing::Values(AddedRunCase { "Run", false, 1, 1, false },
        AddedRunCase { "UserEntered", false, 2, 1, false }, AddedRunCase { "Model", false, 3, 1, false },
        AddedRunCase { "Natural", false, 7, 1, false }, AddedRunCase { "Group12", false, 12, 1, false },
        AddedRunCase { "CalibrationIgnored", false, 1536, 0, false },
        AddedRunCase { "CalibrationShown", true, 1536, 1, false },
        AddedRunCase { "RunIgnoredForCalibration", true, 1, 0, false },
        AddedRunCase { "Group12IgnoredForCalibration", true, 12, 0, false },
        AddedRunCase { "Group0", false, 0, 0, true }, AddedRunCase { "Group4", false, 4, 0, true },
        AddedRunCase { "Group5", false, 5, 0, true }, AddedRunCase { "Group6", false, 6, 0, true },
        AddedRunCase { "Group8", false, 8, 0, true }, AddedRunCase { "Group9", false, 9, 0, true },
        AddedRunCase { "Group10", false, 10, 0, true }, AddedRunCase { "Group11", false, 11, 0, true },
        AddedRunCase { "Group13", false, 13, 0, true }, AddedRunCase { "Group1535", false, 1535, 0, true },
        AddedRunCase { "Group1537", false, 1537, 0, true },
        AddedRunCase { "Group2048", false, 2048, 0, true }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(RenderSetTest, NewRunIsShownAloneInsideOneBatch)
{
    mPlotArea.mBehavior = 1;
    TestDataMeasurement* measurement = Register({ 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    mPlotArea.mLog.clear();

    measurement->Add(2, 1);

    // The batch covers only the hiding of the older run: one renderer is shown when it starts and
    // none when it ends. The new run is therefore shown after the batch has closed.
    EXPECT_EQ(mPlotArea.mLog, QStringList({ "batch on shown 1", "batch off shown 0", "query" }));
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1", "1/2*" }));
}

TEST_F(RenderSetTest, NewRunKeepsOlderRunsWithoutShowLatest)
{
    // Behaviours 0 and 2 differ for existing runs, yet both must show a newly recorded run and
    // leave the older one visible. A fresh render set per pass keeps the first pass out of the
    // counts.
    for (int behavior : { 0, 2 }) {
        SCOPED_TRACE(behavior);
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
        mPlotArea.mBehavior = behavior;
        TestDataMeasurement* measurement = Register({ 1 });
        mRenderSet->AddInput(WideToken(measurement), true, false);
        QList<ZDataSet*> runs;
        measurement->GetDataSets(runs, 0x1000D);
        ASSERT_EQ(runs.size(), 1);
        // Behaviour 0 made no renderer for the existing run, so one is made by hand; both passes
        // then start with one shown renderer.
        if (mRenderSet->GetRenderers().isEmpty())
            mRenderSet->CreateRendererForRun(runs[0]->GetToken(), true);
        mPlotArea.mLog.clear();

        measurement->Add(2, 1);

        EXPECT_TRUE(mPlotArea.mLog.filter("batch").isEmpty());
        EXPECT_EQ(mRenderSet->GetRenderers().size(), 2);
        EXPECT_EQ(mRenderSet->GetShownRendererCount(), 2);
    }
}

TEST_F(RenderSetTest, InactiveOrUnfollowedRenderSetMakesNoRendererForNewRun)
{
    TestDataMeasurement* measurement = Register();
    mRenderSet->AddInput(WideToken(measurement), true, false);

    // While inactive, the render set makes no renderer for the new run, and activating it again
    // does not catch up: the list is still empty after the second run below.
    mRenderSet->SetActive(false);
    measurement->Add(1, 1);
    EXPECT_TRUE(mRenderSet->GetRenderers().isEmpty());

    mRenderSet->SetActive(true);
    // Active but not following, the render set leaves the new run to the plot area, which logs its
    // group.
    mPlotArea.mFollow = false;
    measurement->Add(2, 1);
    EXPECT_TRUE(mRenderSet->GetRenderers().isEmpty());
    EXPECT_EQ(mPlotArea.mLog.last(), "new data set group 1");
}

// Deactivation suppresses new runs but must not suppress deletions, or the render set would keep
// renderers for a source that is gone.
TEST_F(RenderSetTest, DeletedSourceIsFollowedEvenWhileInactive)
{
    struct Case
    {
        // Passed on in the event arguments; it decides whether the two renderers are discarded or
        // held for a later restoration.
        bool mKeptForUndo;
        int mRenderersLeft;
        QStringList mLog;
    };
    const Case cases[] = {
        { false, 0,
            { "input removed", "renderer removed", "renderer removed", "data set removed",
                "source deleted" } },
        // Kept for an undo: the input goes, the renderers are held aside for the restoration.
        { true, 0, { "renderer removed", "renderer removed", "source deleted" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKeptForUndo);
        mRenderSet = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
        mPlotArea.mBehavior = 2;
        TestDataMeasurement* measurement = Register({ 1, 1 });
        mRenderSet->AddInput(WideToken(measurement), true, false);
        ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
        mRenderSet->SetActive(false);
        mPlotArea.mLog.clear();

        // The event is raised directly instead of deleting through the repository, so the
        // measurement object can still be asked for its EUID in the checks below.
        ZData::ZDataSourceDeletedEventArgs args(measurement, c.mKeptForUndo);
        ZData::IDataSource& source = *measurement;
        source.Deleted.Raise(source, args);

        EXPECT_FALSE(mRenderSet->IsTokenDisplayed(WideToken(measurement)));
        EXPECT_EQ(mRenderSet->GetRenderers().size(), c.mRenderersLeft);
        // Held renderers are looked up by the source's EUID. A null result is counted as zero,
        // which is what a deletion for good must give.
        const ZHeldRenderers* held = mRenderSet->GetHeldRenderers(measurement->GetEUID());
        EXPECT_EQ(held ? held->mRenderers.size() : 0, c.mKeptForUndo ? 2 : 0);
        EXPECT_EQ(mPlotArea.mLog, c.mLog);
    }
}

// A run deleted for undo parks its renderer and comes back in its own colour; deleted for good, its
// renderer leaves the render set once and is deleted once.
TEST_F(RenderSetTest, ARunDeletedForUndoComesBackInItsColourAndForGoodLeavesOnce)
{
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    // The second renderer gets a distinctive colour so that the restored one can be told from a
    // newly made renderer with default properties.
    ZTwoDimensionDataRender* renderer = mRenderSet->GetRenderers()[1];
    renderer->GetBasicProperties().mBaseColor = QColor(12, 130, 240);
    // Taken before the deletion because the same ID is needed to restore the run and then to
    // delete it again.
    const QUuid run = renderer->GetDataToken().GetDataSetID();

    measurement->DeleteDataSet(run, true);
    // Parking keeps the same renderer object and hides it, which is how its properties survive
    // until the run is restored.
    EXPECT_EQ(mRenderSet->GetParkedRenderers(), QList<ZTwoDimensionDataRender*> { renderer });
    EXPECT_FALSE(renderer->GetBasicProperties().mShowRenderer);
    measurement->UndeleteDataSet(run);
    EXPECT_TRUE(mRenderSet->GetRenderers().contains(renderer));
    EXPECT_TRUE(renderer->GetBasicProperties().mShowRenderer);
    EXPECT_EQ(renderer->GetBasicProperties().mBaseColor, QColor(12, 130, 240));

    // Deleted for undo again, then for good as the undo step goes.
    measurement->DeleteDataSet(run, true);
    // The renderer is parked at this point, so deletion for good has to find it in the parked
    // list. From here on the pointer is only compared, not dereferenced.
    measurement->DeleteDataSet(run, false);
    EXPECT_FALSE(mRenderSet->GetRenderers().contains(renderer));
    EXPECT_FALSE(mRenderSet->GetParkedRenderers().contains(renderer));
    // A count of exactly 1 shows that the renderer was not detached a second time, although the
    // run went through two deletions in a row.
    EXPECT_EQ(mRenderSet->GetDetachedRenderers().count(renderer), 1);
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 1);
}

// A measurement deleted for undo and restored is drawn as before, and runs recorded after the undo
// get renderers; deleted for good after an undo deletion, its held renderers go once.
TEST_F(RenderSetTest, AMeasurementRestoredByUndoIsDrawnAgainAndFollowsNewRuns)
{
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1 });
    const QUuid euid = measurement->GetEUID();
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*" }));
    // Kept to check after the restoration that the same objects return in the same order, not
    // equivalents built anew.
    const QList<ZTwoDimensionDataRender*> before = mRenderSet->GetRenderers();

    ASSERT_TRUE(mRepository->DeleteDataSource(euid, true));
    EXPECT_TRUE(mRenderSet->GetRenderers().isEmpty());
    EXPECT_FALSE(mRenderSet->IsTokenDisplayed(WideToken(measurement)));
    ASSERT_TRUE(mRepository->UndeleteDataSource(euid));
    EXPECT_EQ(mRenderSet->GetRenderers(), before);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*" }));
    EXPECT_TRUE(mRenderSet->IsTokenDisplayed(WideToken(measurement)));
    // The renderers left the render set's list while held, so their owner has to be right again as
    // well as their place in the list.
    for (ZTwoDimensionDataRender* renderer : before)
        EXPECT_EQ(renderer->GetOwner(), mRenderSet.get());

    // Shows that the restored measurement is subscribed again: a run recorded now reaches the
    // render set and is drawn under behaviour 2.
    measurement->Add(3, 1);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*", "1/3*" }));

    // Deleted for undo again, then for good: the held renderers are deleted and nothing is left.
    ASSERT_TRUE(mRepository->DeleteDataSource(euid, true));
    // Makes sure there is something held to delete; otherwise the null check after the final
    // deletion would prove nothing.
    ASSERT_NE(mRenderSet->GetHeldRenderers(euid), nullptr);
    ASSERT_TRUE(mRepository->DeleteDataSource(euid, false));
    EXPECT_EQ(mRenderSet->GetHeldRenderers(euid), nullptr);
    EXPECT_TRUE(mRenderSet->GetRenderers().isEmpty());
    EXPECT_TRUE(mRenderSet->GetSubscribedSources().isEmpty());
}

TEST_F(RenderSetTest, ShowingAndHidingRunsAsUserChangesCanBeUndone)
{
    ZUndoStack::Initialize(true);
    ZUndoStack* stack = ZUndoStack::Instance();
    mPlotArea.mBehavior = 2;
    TestDataMeasurement* measurement = Register({ 1, 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*" }));

    // The last argument asks for undo steps. Hiding two renderers pushes two steps, undone in
    // reverse order: run 2 comes back first, then run 1.
    mRenderSet->SetRenderersShownForToken(WideToken(measurement), false, true);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1", "1/2" }));
    stack->Undo();
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1", "1/2*" }));
    stack->Undo();
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*" }));

    // A run of the shown measurement added again under show-latest: the others hidden, it shown again,
    // each an undo step.
    mPlotArea.mBehavior = 1;
    // Hides both runs without recording undo steps, so the stack stays empty until the next call.
    mRenderSet->SetRenderersShownForToken(WideToken(measurement), false, false);
    const ZDataToken first = mRenderSet->GetRenderers()[0]->GetDataToken();
    mRenderSet->AddInput(first, true, true);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2" }));
    stack->Undo();
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1", "1/2" }));
    // Run 2 was already hidden, so hiding it recorded nothing. Showing run 1 was the single step,
    // and one undo empties the stack.
    EXPECT_FALSE(stack->CanUndo());

    // The render set is destroyed while the undo stack still exists; left to the fixture, it would
    // outlive the stack.
    mRenderSet.reset();
    ZUndoStack::DestroyInstance();
}

TEST_F(RenderSetTest, SameMeasurementTwiceKeepsOneInputAndStillTells)
{
    mPlotArea.mBehavior = 1;
    TestDataMeasurement* measurement = Register({ 1 });

    mRenderSet->AddInput(WideToken(measurement), true, false);
    mRenderSet->AddInput(WideToken(measurement), true, false);

    QVector<ZDataToken> tokens;
    EXPECT_EQ(mRenderSet->GetDisplayedDataSourceTokens(tokens), 1);
    // The second call is announced as an added input again, but "first input" is sent only once,
    // and neither the input list nor the renderers grow.
    EXPECT_EQ(mPlotArea.mLog, QStringList({ "input added", "first input", "input added" }));
    EXPECT_EQ(mRenderSet->GetRenderers().size(), 1);
}

TEST_F(RenderSetTest, RunTokenIsStoredMeasurementWide)
{
    TestDataMeasurement* measurement = Register({ 1, 1 });
    QList<ZDataSet*> runs;
    measurement->GetDataSets(runs, 0x1000D);
    ASSERT_EQ(runs.size(), 2);

    // Both run tokens are reduced to the same measurement-wide token, so the first call adds an
    // input and the second returns false as a duplicate.
    EXPECT_TRUE(mRenderSet->AddInputToken(runs[0]->GetToken()));
    EXPECT_FALSE(mRenderSet->AddInputToken(runs[1]->GetToken()));

    const ZDataToken stored = mRenderSet->GetDependentToken();
    EXPECT_EQ(stored.GetEUID(), measurement->GetEUID());
    EXPECT_TRUE(stored.GetDataSetID().isNull());
    EXPECT_TRUE(mRenderSet->IsTokenDisplayed(WideToken(measurement)));
    // A run is compared with its data set, which the measurement-wide input does not name.
    EXPECT_FALSE(mRenderSet->IsTokenDisplayed(runs[0]->GetToken()));
    EXPECT_NE(mRenderSet->GetRendererAppearance(measurement->GetEUID()), nullptr);
}

TEST_F(RenderSetTest, RunListMatchesByIdOrNameAndFallsBackToBehaviour)
{
    mPlotArea.mBehavior = 1;
    TestDataMeasurement* measurement = Register({ 1, 1, 1 });
    QList<ZDataSet*> runs;
    measurement->GetDataSets(runs, 0x1000D);
    ASSERT_EQ(runs.size(), 3);

    // Each item fills in one field and leaves the other at its default, so a match on either the
    // ID or the name has to be enough.
    ZAvailableDataSetListItem byId;
    byId.mIdentifier = runs[0]->GetID();
    ZAvailableDataSetListItem byName;
    byName.mName = runs[1]->GetName();
    mRenderSet->AddInputWithRunList(WideToken(measurement), true, true, { byId, byName }, false);
    // A matching list overrides the behaviour: behaviour 1 alone would have picked run 3, which
    // the list does not name.
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*" }));

    auto other = std::make_unique<ZRenderSet>(&mPlotArea, nullptr);
    ZAvailableDataSetListItem nothing;
    nothing.mName = QStringLiteral("no such run");
    // Shown reports on mRenderSet, so the fresh render set is swapped in. The first one stays
    // alive in the local variable until the test ends.
    std::swap(mRenderSet, other);
    mRenderSet->AddInputWithRunList(WideToken(measurement), true, true, { nothing }, false);
    // No item matched, so behaviour 1 applies and the latest of the three runs is shown.
    EXPECT_EQ(Shown(measurement), QStringList({ "1/3*" }));
}

TEST_F(RenderSetTest, TrialSourceWithRunListShowsOneRendererForItsDefaultToken)
{
    auto* trials = new TrialSource;
    mRepository->AddDataSource(trials);
    ZDataToken wide;
    wide.SetEUID(trials->GetEUID());
    wide.SetDataSourceType(1015);
    ZAvailableDataSetListItem first;
    first.mName = QStringLiteral("Trial 1");
    ZAvailableDataSetListItem second;
    second.mName = QStringLiteral("Trial 2");

    mRenderSet->AddInputWithRunList(wide, true, true, { first, second }, false);

    // Both list entries reach the source, but they do not become a renderer each as runs of a
    // measurement would.
    EXPECT_EQ(trials->mEntries, QStringList({ "Trial 1", "Trial 2" }));
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 1);
    EXPECT_EQ(mRenderSet->GetRenderers().first()->GetDataToken().GetEUID(), trials->GetEUID());
}

TEST_F(RenderSetTest, OneRunOfAShownMeasurementIsShownAloneAndReused)
{
    mPlotArea.mBehavior = 1;
    TestDataMeasurement* measurement = Register({ 1, 1 });
    mRenderSet->AddInput(WideToken(measurement), true, false);
    QList<ZDataSet*> runs;
    measurement->GetDataSets(runs, 0x1000D);
    ASSERT_EQ(runs.size(), 2);

    mRenderSet->AddInput(runs[0]->GetToken(), true, false);
    // Behaviour 1 first made a renderer for run 2 only. Adding run 1 hides that one and appends a
    // new renderer, so the order follows creation, not run number.
    EXPECT_EQ(Shown(measurement), QStringList({ "1/2", "1/1*" }));

    mRenderSet->AddInput(runs[1]->GetToken(), true, false);
    // Run 2 already has a renderer, which is shown again in its old place; a third entry here
    // would mean it had been duplicated.
    EXPECT_EQ(Shown(measurement), QStringList({ "1/2*", "1/1" }));
    QVector<ZDataToken> tokens;
    EXPECT_EQ(mRenderSet->GetDisplayedDataSourceTokens(tokens), 1);
}

TEST_F(RenderSetTest, LockedRendererStaysShownWhenANewRunHidesTheOlderOnes)
{
    TestDataMeasurement* measurement = Register({ 1, 1 });
    // Behaviour 2 makes both older runs visible first; the switch to 1 then makes the next run
    // hide the older ones that are not locked.
    mPlotArea.mBehavior = 2;
    mRenderSet->AddInput(WideToken(measurement), true, false);
    mPlotArea.mBehavior = 1;
    ASSERT_EQ(mRenderSet->GetRenderers().size(), 2);
    mRenderSet->GetRenderers().first()->GetBasicProperties().mLockRenderer = true;

    measurement->Add(3, 1);

    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2", "1/3*" }));
}

// A new prediction run (group 12) hides every older run except a locked one of another group; hiding
// all renderers spares none, and both remember what each showed.
TEST_F(RenderSetTest, NewPredictionRunSparesOnlyLockedRunsOfOtherGroups)
{
    TestDataMeasurement* measurement = Register({ 1, 1, 12 });
    mPlotArea.mBehavior = 2;
    mRenderSet->AddInput(WideToken(measurement), true, false);
    ASSERT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2*", "12/3*" }));
    // One lock is on a run of group 1 and the other on a run of group 12, the group of the run
    // about to be added.
    mRenderSet->GetRenderers()[0]->GetBasicProperties().mLockRenderer = true;
    mRenderSet->GetRenderers()[2]->GetBasicProperties().mLockRenderer = true;
    mPlotArea.mBehavior = 1;
    mPlotArea.mLog.clear();

    measurement->Add(4, 12);

    // Run 1 stays because it is locked and of another group, run 2 goes because it is not locked,
    // and run 3 goes despite its lock because it shares group 12 with the new run.
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2", "12/3", "12/4*" }));
    EXPECT_EQ(mPlotArea.mLog, QStringList({ "batch on shown 3", "batch off shown 1", "query" }));
    // Run 3 was visible when it was hidden, and that state is what the saved flag holds.
    EXPECT_TRUE(mRenderSet->GetRenderers()[2]->GetSavedShowRenderer());

    // With true, the current visibility is saved but nothing is hidden. The result counts the four
    // renderers, not the two shown, and run 3's saved flag turns false because it is hidden by
    // now.
    EXPECT_EQ(mRenderSet->HideAllRenderers(true), 4);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1*", "1/2", "12/3", "12/4*" }));
    EXPECT_FALSE(mRenderSet->GetRenderers()[2]->GetSavedShowRenderer());
    // With false the renderers really are hidden, the locked run 1 included. Run 4 was visible
    // just before, so its saved flag is true.
    EXPECT_EQ(mRenderSet->HideAllRenderers(false), 4);
    EXPECT_EQ(Shown(measurement), QStringList({ "1/1", "1/2", "12/3", "12/4" }));
    EXPECT_TRUE(mRenderSet->GetRenderers()[3]->GetSavedShowRenderer());
}

// A render set whose bundles cannot be made.
class BundlelessRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    // Returning null sends renderer creation down its failure path, where CreateRendererForRun has
    // to return null.
    ZData::IDataBundle2D* CreateBundle() override { return nullptr; }
};

// One way of adding input from which no renderer can be made.
struct BadInputCase
{
    const char* mName;
    // Makes the render set's input and adds it; the render set is the fixture's unless made here.
    std::function<void(RenderSetTest&, std::unique_ptr<ZRenderSet>&, ZDataRepository&)> mAdd;
    // Whether the input is kept although nothing is shown of it.
    bool mKeptAsInput;
};

class BadInputTest : public RenderSetTest, public ::testing::WithParamInterface<BadInputCase>
{
public:
    // Gives the case lambdas, which are not members of the fixture, a public way to register
    // measurements.
    TestDataMeasurement* Make(const std::vector<int32_t>& groups) { return Register(groups); }
};

TEST_P(BadInputTest, GivesNoRendererAndNoCrash)
{
    const BadInputCase& c = GetParam();
    mPlotArea.mBehavior = 2;

    GetParam().mAdd(*this, mRenderSet, *mRepository);

    EXPECT_TRUE(mRenderSet->GetRenderers().isEmpty());
    EXPECT_TRUE(mRenderSet->GetParkedRenderers().isEmpty());
    QVector<ZDataToken> inputs;
    EXPECT_EQ(mRenderSet->GetDisplayedDataSourceTokens(inputs), c.mKeptAsInput ? 1 : 0);
    // Destroying the render set inside the test body makes its destructor part of the check, while
    // the plot area and repository still exist.
    mRenderSet.reset();
}

// Builds the token for the lambdas below. No data set ID is set, so the token stands for the
// measurement as a whole and not for one run.
ZDataToken WideTokenOf(TestDataMeasurement* measurement)
{
    ZDataToken token;
    token.SetEUID(measurement->GetEUID());
    token.SetDataSourceType(1007);
    return token;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest,
    ::testing::Values(BadInputCase { "UnknownMeasurement",
                          [](RenderSetTest&, std::unique_ptr<ZRenderSet>& set, ZDataRepository&) {
                              ZDataToken unknown;
                              // A newly created ID matches no registered source, so there is
                              // nothing to subscribe to, yet the token is still kept as an input.
                              unknown.SetEUID(QUuid::createUuid());
                              set->AddInput(unknown, true, false);
                              EXPECT_TRUE(set->GetSubscribedSources().isEmpty());
                          },
                          true },
        BadInputCase { "NullToken",
            [](RenderSetTest&, std::unique_ptr<ZRenderSet>& set, ZDataRepository&) {
                set->AddInput(ZDataToken(), true, false);
            },
            true },
        BadInputCase { "DeletedSource",
            [](RenderSetTest& test, std::unique_ptr<ZRenderSet>& set, ZDataRepository& repository) {
                // The cast is valid because these lambdas are run only from the BadInputTest body,
                // which passes itself as the fixture.
                TestDataMeasurement* gone = static_cast<BadInputTest&>(test).Make({ 1, 1 });
                // The token is built before the deletion, while the measurement can still be asked
                // for its EUID.
                const ZDataToken token = WideTokenOf(gone);
                // A failed ASSERT_TRUE leaves only this lambda; the checks in the test body still
                // run.
                ASSERT_TRUE(repository.DeleteDataSource(gone->GetEUID(), true));
                set->AddInput(token, true, false);
                EXPECT_TRUE(set->GetSubscribedSources().isEmpty());
            },
            true },
        BadInputCase { "RunListNamingNoRunOfAnEmptyMeasurement",
            [](RenderSetTest& test, std::unique_ptr<ZRenderSet>& set, ZDataRepository&) {
                ZAvailableDataSetListItem missing;
                missing.mIdentifier = QUuid::createUuid();
                missing.mName = QStringLiteral("no such run");
                // With no runs at all, both the list match and the fallback to the behaviour come
                // up empty.
                set->AddInputWithRunList(
                    WideTokenOf(static_cast<BadInputTest&>(test).Make({})), true, true, { missing }, false);
            },
            true },
        BadInputCase { "GroupsOutsideEveryTable",
            [](RenderSetTest& test, std::unique_ptr<ZRenderSet>& set, ZDataRepository&) {
                TestDataMeasurement* measurement
                    = static_cast<BadInputTest&>(test).Make({ 4094, 4095, 5000 });
                set->AddInput(WideTokenOf(measurement), true, false);
                // The first three groups are tried as existing runs; these two arrive after the
                // input was added and so take the path for new runs.
                measurement->Add(4, 4096);
                measurement->Add(5, 1792);
            },
            true },
        BadInputCase { "NoBundleForTheRuns",
            [](RenderSetTest& test, std::unique_ptr<ZRenderSet>& set, ZDataRepository&) {
                // Replaces the fixture's render set through the reference, so the checks in the
                // test body then look at this one.
                set = std::make_unique<BundlelessRenderSet>(set->GetPlotArea(), nullptr);
                TestDataMeasurement* measurement = static_cast<BadInputTest&>(test).Make({ 1, 1 });
                set->AddInput(WideTokenOf(measurement), true, false);
                // Tries the null bundle on a newly recorded run as well, after the existing runs
                // and before the direct call.
                measurement->Add(3, 1);
                EXPECT_EQ(set->CreateRendererForRun(measurement->GetDataToken(), true), nullptr);
            },
            true }),
    [](const auto& info) { return std::string(info.param.mName); });

} // namespace
