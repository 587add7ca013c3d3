/*
 * Checks how a bundle's selections travel between its inputs, the sets of the selection manager
 * and the scope that ties bundles together. A test makes a bundle with MakeBundle, selects rows or
 * values through it, and then looks at three places: the selection stored in the manager, the
 * tasks the bundle queued, and the selection adapter of the input. Tasks wait in the bundle until
 * a test takes them with TakeTasks or runs them, so tests empty the queue before the step they are
 * about. Since the manager is shared by all bundles, sets are told apart by id and scope.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/analysis/SelectionAdapterProbe.h"
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {
const QUuid FirstScope(QStringLiteral("{a6000000-0000-4000-8000-000000000001}"));
const QUuid SecondScope(QStringLiteral("{a6000000-0000-4000-8000-000000000002}"));

// The test kind with the selection state of the base open to the test.
class SelectionTestBundle : public AlignmentTestBundle
{
public:
    using ZDataBundle::mCurrentSelection;
    using ZDataBundle::mScopedSelections;

    // "kind/code first..last" per queued selection task; the queue is emptied.
    QStringList TakeTasks()
    {
        // An entry such as "1/2 2..4" is kind 1, code 2, rows 2 to 4. In the tests below kind 1
        // goes with codes 1 to 3 (added, updated, switched on) and kind 2 with 4 and 5 (switched
        // off, removed).
        QStringList tasks;
        for (const AttributeTask& task : mTasks) {
            tasks << QStringLiteral("%1/%2 %3..%4")
                         .arg(task.mKind)
                         .arg(task.mArgs->mCode)
                         .arg(task.mArgs->mFirstRow)
                         .arg(task.mArgs->mLastRow);
        }
        // Dropped, not run: tasks taken here leave no entry in mApplied.
        mTasks.clear();
        return tasks;
    }
};

// Two runs of 40 rows, values 0..39 and 100..139, read by index-aligned bundles.
class ZDataBundleSelectionsTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // Runs over the addresses of the members, so that the loop can fill the tokens and tell by
        // address which source it is making.
        for (ZDataToken* token : { &mA, &mB }) {
            WatchedMeasurement* source = Register(1007, token == &mA ? "a" : "b");
            ZDataSet* run = source->Add(1);
            const double base = token == &mA ? 0.0 : 100.0;
            // Row i holds base + i, so row 5 of the second run is 105.
            ASSERT_EQ(
                AppendRows(*run, 40, 0.1, [base](uint32_t i) { return base + i; }), uint32_t(ZData::NoError));
            *token = run->GetToken();
        }
    }
    // A bundle in the scope with an input for each token.
    std::unique_ptr<SelectionTestBundle> MakeBundle(const QList<ZDataToken>& tokens, const QUuid& scope)
    {
        auto bundle = std::make_unique<SelectionTestBundle>();
        // EXPECT, since a function with a return value cannot use the fatal form.
        for (const ZDataToken& token : tokens)
            EXPECT_GE(bundle->AddInput(token), 0);
        // Comes after the inputs, so the bundle enters with its inputs in place. A null id gives a
        // bundle without a scope.
        bundle->SetSelectionScope(scope);
        // Whatever the setup queued is thrown away, and a test sees just the tasks of its own
        // steps.
        bundle->TakeTasks();
        return bundle;
    }
    // Rows 0..4 lead in without data; rows 5..34 refer to indices 0..29 of the input's run.
    static void AlignOnTime(SelectionTestBundle& bundle, ZDataInput& input)
    {
        // Sets the mode directly, so a test that wants another one has to change it after this
        // call.
        bundle.mEffectiveAlignmentMode = ZDataBundle::AlignmentTimeInterpolated;
        input.EnableAlignedCache(false);
        for (int32_t row = 0; row < 35; ++row) {
            // The second argument is the index the row refers to, -1 for none. Row 10 refers to
            // index 5 and row 34 to index 29. A failing ASSERT leaves this helper but not the test
            // that called it.
            if (row < 5)
                ASSERT_EQ(input.AppendAlignedRow(ZDataValue(), -1), uint32_t(ZData::NoError));
            else
                ASSERT_EQ(
                    input.AppendAlignedRow(ZDataValue::MakeSet(row), row - 5), uint32_t(ZData::NoError));
        }
        // No appended row may still wait in the write cache when the test selects.
        ASSERT_EQ(input.FlushWriteCache(), uint32_t(ZData::NoError));
    }
    static QString Rows(const ZSelection& selection)
    {
        // The casts make a missing index read as -1, whether or not the field is signed.
        return QStringLiteral("[%1,%2]")
            .arg(int32_t(selection.mLowerIndex))
            .arg(int32_t(selection.mUpperIndex));
    }

    ZDataToken mA;
    ZDataToken mB;
};
} // namespace

// Follows one bundle through a scope's life: enter, select, enter the same scope again, move to
// another, select there.
TEST_F(ZDataBundleSelectionsTest, ABundleEntersAScopeOnceAndLeavesItWhole)
{
    auto bundle = MakeBundle({ mA }, FirstScope);
    ZDataInput& input = *bundle->GetInputAt(0);
    // Entering a scope that holds no selection for the token adds no adapter; the first selection
    // does.
    EXPECT_FALSE(HasSelectionAdapter(input)) << "no selection yet";

    const ZSelection rows = bundle->SelectIndexRange(0, 2, 4);
    // Converted to the interface first, as the address of a base part can differ from that of the
    // whole object.
    EXPECT_EQ(rows.mBundle, static_cast<ZData::IDataBundle*>(bundle.get()));
    // A selection carries the id of the set it lives in, which is why the manager can be asked for
    // it by mSelectionID further on.
    EXPECT_EQ(rows.mSelectionID, input.GetSelectionSetID());
    EXPECT_TRUE(HasSelectionAdapter(input));
    EXPECT_TRUE(input.GetOwnerMark());
    // The set's addition once, the scope's update once.
    EXPECT_EQ(bundle->TakeTasks(), (QStringList { "1/1 2..4", "1/2 2..4" }));
    // A second selection uses the same set.
    EXPECT_EQ(bundle->SelectIndexRange(0, 3, 5).mSelectionID, rows.mSelectionID);
    bundle->TakeTasks();

    // Entering the scope the bundle is already in must not strip the adapter, as a real change
    // does below.
    bundle->SetSelectionScope(FirstScope);
    EXPECT_TRUE(HasSelectionAdapter(input));
    EXPECT_EQ(bundle->GetSelectionScopeId(), FirstScope);

    bundle->SetSelectionScope(SecondScope);
    EXPECT_FALSE(HasSelectionAdapter(input)) << "the old scope's selections no longer apply";
    EXPECT_FALSE(input.GetOwnerMark());
    // For the bundle itself the set id is that of its scope, unlike an input, whose set has an id
    // of its own.
    EXPECT_EQ(bundle->GetSelectionSetId(), SecondScope);
    // The old scope and the old set no longer reach the bundle.
    ZSelectionManager& manager = ZSelectionManager::Instance();
    // The old set is still in the manager after the bundle has left. Its selection is fetched by
    // id, moved to rows 7 to 9 and then removed, so that both a change and a removal get their
    // chance to reach the bundle.
    ZSelection moved = manager.GetSelection(rows.mSelectionID);
    moved.SetIndexRange(7, 9);
    manager.UpdateSelection(moved, true, true, ZSelectionSummary());
    manager.RemoveSelection(rows.mSelectionID);
    // Empty only if neither the change nor the removal was queued.
    EXPECT_TRUE(bundle->TakeTasks().isEmpty());
    // A selection of the new scope applies again, in a set of its own.
    const ZSelection again = bundle->SelectIndexRange(0, 1, 1);
    EXPECT_NE(again.mSelectionID, rows.mSelectionID);
    EXPECT_EQ(manager.GetScopeIdOf(again.mSelectionID), SecondScope);
    EXPECT_TRUE(HasSelectionAdapter(input));
}

// The token mA is shown by inputs 0 and 2, with mB between them.
TEST_F(ZDataBundleSelectionsTest, ASelectionOfATokenTwoInputsShowQueuesATaskForEach)
{
    auto bundle = MakeBundle({ mA, mB, mA }, FirstScope);
    bundle->SelectIndexRange(0, 6, 8);
    // Two additions, one for each input that shows mA, but a single update, which the scope sends
    // to the bundle as a whole. Input 1 adds nothing.
    EXPECT_EQ(bundle->TakeTasks(), (QStringList { "1/1 6..8", "1/1 6..8", "1/2 6..8" }));
    EXPECT_TRUE(HasSelectionAdapter(*bundle->GetInputAt(0)));
    EXPECT_FALSE(HasSelectionAdapter(*bundle->GetInputAt(1)));
    EXPECT_TRUE(HasSelectionAdapter(*bundle->GetInputAt(2)));
    // The applied tasks become the bundle's events.
    bundle->SelectIndexRange(0, 6, 9);
    // The queue was emptied above, so these are the tasks of the second selection. The loop ends
    // because a run takes its task off the queue.
    while (!bundle->mTasks.empty())
        bundle->RunAttributeTask();
    EXPECT_EQ(bundle->mApplied, (QStringList { "added", "added", "updated" }));
}

// Selecting in a time-aligned input names rows of the alignment, while the set stores indices of
// the run. The two differ here by the five leading rows.
TEST_F(ZDataBundleSelectionsTest, RowsOfATimeAlignedInputBecomeTheIndicesTheyReferToOnce)
{
    struct Case
    {
        const char* name;
        int first;
        int last;
        bool indexMode;
        // The range expected in the set, as Rows prints it; first and last above are aligned rows,
        // both included.
        const char* stored;
        bool resolved;
    };
    // Rows 10 to 20 less 5 give [5,15]. Of rows 2 to 6 just 5 and 6 refer to data, which gives
    // [0,1]. Rows 0 to 3 refer to none, so the range is [-1,-1] and counts as unresolved. With
    // index alignment the row is the index and nothing is converted.
    const Case cases[] = {
        { "rows referring to indices", 10, 20, false, "[5,15]", true },
        { "rows partly before the data", 2, 6, false, "[0,1]", true },
        { "rows referring to none", 0, 3, false, "[-1,-1]", false },
        { "index alignment", 10, 20, true, "[10,20]", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bundle = MakeBundle({ mA }, FirstScope);
        ZDataInput& input = *bundle->GetInputAt(0);
        AlignOnTime(*bundle, input);
        // Has to follow AlignOnTime, which sets the time mode. The aligned rows stay as they are,
        // so the mode alone decides.
        if (c.indexMode)
            bundle->mEffectiveAlignmentMode = ZDataBundle::AlignmentIndex;
        const ZSelection selection = bundle->SelectIndexRange(0, c.first, c.last);
        EXPECT_EQ(Rows(selection), QLatin1String(c.stored));
        EXPECT_EQ(selection.mIndexResolved, c.resolved);
        // Handed over again, a resolved selection keeps its indices.
        bundle->UpdateSelection(0, selection, 0);
        // Converting twice would show here: [5,15] taken as rows again would become [0,10].
        EXPECT_EQ(Rows(ZSelectionManager::Instance().GetSelection(selection.mSelectionID)),
            QLatin1String(c.stored));
    }
}

TEST_F(ZDataBundleSelectionsTest, SelectionsOfATimeColumnAreHandedOverAsRows)
{
    auto bundle = MakeBundle({ mRepository->GetMasterTime()->GetDataToken(), mA }, FirstScope);
    ZDataInput& time = *bundle->GetInputAt(0);
    ZDataToken timeToken = time.GetDataToken();
    // The bundle puts a time source of its own in place of the shared one it was given, so the
    // input's token no longer names the master time.
    ASSERT_NE(timeToken.GetEUID(), mRepository->GetMasterTime()->GetEUID()) << "the bundle's own time";
    // With this alignment a conversion would turn rows 10 to 20 into [5,15]; the expected [10,20]
    // shows that a time column is left out of it.
    AlignOnTime(*bundle, time);
    const ZSelection selection = bundle->SelectIndexRange(0, 10, 20);
    EXPECT_EQ(Rows(selection), QStringLiteral("[10,20]"));
    // Its set is filed under the shared time source.
    EXPECT_EQ(selection.mDataToken.GetEUID(), mRepository->GetMasterTime()->GetEUID());
}

// Works on the set itself, because activation changes are raised from there.
TEST_F(ZDataBundleSelectionsTest, SwitchingASelectionOffWithdrawsItAndOnAppliesItDirectly)
{
    auto bundle = MakeBundle({ mA }, FirstScope);
    ZSelection rows = bundle->SelectIndexRange(0, 4, 6);
    bundle->TakeTasks();
    ZSelectionSet* set = ZSelectionManager::Instance().FindSet(rows.mSelectionID);
    // Fatal, as the pointer is used from here on.
    ASSERT_NE(set, nullptr);
    rows.mActive = false;
    // Updating with mActive off already queues the withdrawal; the call after it raises the same
    // change by hand.
    set->UpdateSelection(rows, false, true, ZSelectionSummary());
    // A withdrawal already waiting is not queued twice.
    set->RaiseActivationChanged(rows, ZSelection());
    EXPECT_EQ(bundle->TakeTasks(), QStringList { "2/4 4..6" });
    rows.mActive = true;
    set->UpdateSelection(rows, false, true, ZSelectionSummary());
    set->RaiseActivationChanged(rows, ZSelection());
    // Two entries, one from the update and one from the raised change: unlike a withdrawal,
    // switching on is queued each time.
    EXPECT_EQ(bundle->TakeTasks(), (QStringList { "1/3 4..6", "1/3 4..6" }));
    // A selection of no type queues nothing.
    ZSelection none(QUuid::createUuid(), mA);
    // Made from an id and a token without a range, which leaves it without a type.
    set->RaiseActivationChanged(none, ZSelection());
    EXPECT_TRUE(bundle->TakeTasks().isEmpty());
}

TEST_F(ZDataBundleSelectionsTest, TheAdapterStaysUntilTheLastSelectionOfItsTokenGoes)
{
    ZSelectionManager& manager = ZSelectionManager::Instance();
    auto bundle = MakeBundle({ mA, mB }, FirstScope);
    ZDataInput& input = *bundle->GetInputAt(0);
    // Two sets for mA now exist in the scope: this one with rows 1 to 3, and the next one, made
    // straight in the manager with nothing selected.
    const ZSelection own = bundle->SelectIndexRange(0, 1, 3);
    // Another set of the same token in the scope, as a second display of the page would have.
    const QUuid other = manager.CreateSelectionSet(mA, FirstScope);
    ASSERT_TRUE(HasSelectionAdapter(input));
    bundle->TakeTasks();

    // The set without rows goes first. What keeps the adapter is that another set of the token is
    // left in the scope.
    manager.RemoveSelection(other);
    EXPECT_TRUE(HasSelectionAdapter(input)) << "one set of the token is left";
    EXPECT_TRUE(bundle->HasSelections());
    manager.RemoveSelection(own.mSelectionID);
    EXPECT_FALSE(HasSelectionAdapter(input));
    EXPECT_FALSE(input.GetOwnerMark());
    EXPECT_FALSE(bundle->HasSelections());
    // Withdrawn through the input's set; the scope applies every removal at once.
    EXPECT_EQ(bundle->TakeTasks(), QStringList { "2/5 1..3" });
    // One entry for each of the two sets. No "added" stands before them, since the tasks of the
    // selection were taken and not run.
    EXPECT_EQ(bundle->mApplied, (QStringList { "removed", "removed" }));
    EXPECT_FALSE(HasSelectionAdapter(*bundle->GetInputAt(1)));
}

// Sets up a row range on input 0 and a value range on input 1, then asks the same things by input,
// by set and by scope.
TEST_F(ZDataBundleSelectionsTest, TheQueriesAnswerFromTheInputsSetOrTheScope)
{
    ZSelectionManager& manager = ZSelectionManager::Instance();
    auto bundle = MakeBundle({ mA, mB }, FirstScope);
    EXPECT_FALSE(bundle->HasSelections());
    EXPECT_EQ(bundle->GetInputSelectionCount(0), 0);
    const ZSelection rows = bundle->SelectIndexRange(0, 10, 14);
    // The values 105 to 107 do occur in the second run, but the selection is kept as values and
    // not turned into rows.
    const ZSelection values
        = bundle->SelectValueRange(1, ZDataValue::MakeSet(105.0), ZDataValue::MakeSet(107.0));

    EXPECT_TRUE(bundle->HasSelection());
    EXPECT_TRUE(bundle->SelectionExists(rows));
    // A made-up id over a known token: the token alone does not make a selection exist.
    EXPECT_FALSE(bundle->SelectionExists(ZSelection(QUuid::createUuid(), mA)));
    EXPECT_EQ(bundle->GetInputSelectionCount(0), 1);
    EXPECT_EQ(bundle->GetInputSelections(1).size(), 1);
    EXPECT_EQ(bundle->GetInputSelections(1).first().mType, int32_t(ZSelection::ValueRange));
    EXPECT_EQ(bundle->GetInputSelectedRanges(0), (QVector<QPair<int, int>> { { 10, 14 } }));
    EXPECT_EQ(bundle->GetInputSelectedRangeCount(1), 0) << "a value range names no rows";
    struct RowCase
    {
        int row;
        bool selected;
    };
    // Rows 10 and 14 are the ends of the range and belong to it, 9 and 15 lie just outside, and -1
    // is no row.
    for (const RowCase& c : { RowCase { 9, false }, RowCase { 10, true }, RowCase { 14, true },
             RowCase { 15, false }, RowCase { -1, false } }) {
        SCOPED_TRACE(c.row);
        // Both calls take the row first and the input second.
        EXPECT_EQ(bundle->InputHasSelectionOfKind(c.row, 0), c.selected);
        EXPECT_EQ(bundle->IsIndexSelected(c.row, 0), c.selected);
    }
    EXPECT_TRUE(bundle->InputHasSelections(0));
    EXPECT_TRUE(bundle->HasInputSelectedData(1));
    // Rows inside one selected range, of the selection's set or, scoped, of the token's sets.
    EXPECT_EQ(bundle->QuerySelection(mA, rows.mSelectionID, 11, 13), 1);
    EXPECT_EQ(bundle->QuerySelection(mA, rows.mSelectionID, 9, 13), 0);
    EXPECT_EQ(bundle->QuerySelection(mA, rows.mSelectionID, -1, 13), 0);
    // Asks about mA with the id of the other input's set, which has no row range, hence 0.
    EXPECT_EQ(bundle->CountSelections(mA, values.mSelectionID, 11, 13), 0);
    // Passing true turns the scoped mode on, as the next line shows. The same question then goes
    // to the sets of mA in the scope, finds 10 to 14 and gives 1.
    bundle->SetUseOwnSelectionSet(true);
    EXPECT_TRUE(bundle->GetScopedSelections());
    EXPECT_EQ(bundle->CountSelections(mA, values.mSelectionID, 11, 13), 1);
    // Refreshed while scoped, every input gets its adapter anew.
    EXPECT_EQ(bundle->RefreshSelections(), 2);
    EXPECT_TRUE(HasSelectionAdapter(*bundle->GetInputAt(1)));
    bundle->SetUseOwnSelectionSet(false);
    // With the scoped mode off again there is nothing to refresh.
    EXPECT_EQ(bundle->RefreshInputSelections(), 0);

    // Removes the whole set from the manager, so row 12, inside the old range, is no longer
    // selected.
    bundle->DeleteSelection(rows.mSelectionID);
    EXPECT_EQ(manager.FindSet(rows.mSelectionID), nullptr);
    EXPECT_EQ(bundle->GetInputSelectionCount(0), 0);
    EXPECT_FALSE(bundle->InputHasSelectionOfKind(12, 0));
}

// A selection may come from elsewhere with no bundle named; the input stores a copy that belongs
// to its own bundle.
TEST_F(ZDataBundleSelectionsTest, ASelectionGivenToAnInputIsCopiedAsTheBundlesOwn)
{
    auto bundle = MakeBundle({ mA, mB }, FirstScope);
    const ZSelection own = bundle->SelectIndexRange(0, 1, 2);
    ZSelection given = own;
    // Keeps the id of the existing set but names no bundle, so the change to rows 5 to 8 lands in
    // that set.
    given.mBundle = nullptr;
    given.SetIndexRange(5, 8);
    bundle->SetInputSelection(0, given);
    const ZSelection stored = ZSelectionManager::Instance().GetSelection(own.mSelectionID);
    EXPECT_EQ(Rows(stored), QStringLiteral("[5,8]"));
    // The caller's object is left alone; the bundle is filled in on the copy.
    EXPECT_EQ(given.mBundle, nullptr);
    // The first selection of an input makes its set.
    EXPECT_TRUE(bundle->GetInputAt(1)->GetSelectionSetID().isNull());
    bundle->SetInputSelection(1, ZSelection(QUuid::createUuid(), mB));
    EXPECT_TRUE(bundle->GetInputAt(1)->GetSelectionSetID().isNull()) << "an empty selection does nothing";
    // No set has this id. As it carries a range, it is still taken, and the input gets a set for
    // it.
    ZSelection unknown(QUuid::createUuid(), mB);
    unknown.SetIndexRange(0, 1);
    bundle->SetInputSelection(1, unknown);
    EXPECT_FALSE(bundle->GetInputAt(1)->GetSelectionSetID().isNull());
}

// Each wrong call is followed by a look at all stored selections and the queue, so a change in the
// wrong place shows as well.
TEST_F(ZDataBundleSelectionsTest, BadInputsAndForeignSelectionsChangeNothing)
{
    ZSelectionManager& manager = ZSelectionManager::Instance();
    auto bundle = MakeBundle({ mA, mB }, FirstScope);
    // Shows the same token as input 0 of the first bundle, but in another scope: sharing data does
    // not give the right to change its selection.
    auto other = MakeBundle({ mA }, SecondScope);
    const ZSelection own = bundle->SelectIndexRange(0, 1, 2);
    const ZSelection foreign = other->SelectIndexRange(0, 20, 30);
    // Read back from the manager, so that the copy changed below starts from what is stored.
    ZSelection ofB = manager.GetSelection(bundle->SelectIndexRange(1, 3, 4).mSelectionID);
    bundle->TakeTasks();
    const QString before = Rows(manager.GetSelection(foreign.mSelectionID));

    struct Case
    {
        const char* name;
        // Runs when the loop calls it, not when the table is built. The lambdas capture by
        // reference, so moved and crossed have to live as long as the table.
        std::function<void()> call;
    };
    // Rows 0 to 0 differ from the stored 20 to 30, so a change let through would be seen.
    ZSelection moved = foreign;
    moved.SetIndexRange(0, 0);
    // A selection of mB that is handed to input 0, which shows mA.
    ZSelection crossed = ofB;
    crossed.SetIndexRange(7, 9);
    const Case cases[] = {
        { "another bundle's selection", [&] { bundle->UpdateSelection(0, moved, 1); } },
        { "another bundle's selection given", [&] { bundle->SetInputSelection(0, moved); } },
        { "a selection of another input's data", [&] { bundle->UpdateSelection(0, crossed, 1); } },
        { "a selection without id", [&] { bundle->UpdateSelection(0, ZSelection(), 1); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(Rows(manager.GetSelection(foreign.mSelectionID)), before);
        EXPECT_EQ(Rows(manager.GetSelection(ofB.mSelectionID)), QStringLiteral("[3,4]"));
        EXPECT_EQ(Rows(manager.GetSelection(own.mSelectionID)), QStringLiteral("[1,2]"));
        EXPECT_TRUE(bundle->TakeTasks().isEmpty());
    }
    // One below the first input, the first index past the two inputs, and one further out.
    for (int input : { -1, 2, 5 }) {
        SCOPED_TRACE(input);
        // All three selections are made before the body runs for the first of them.
        for (const ZSelection& selection : { bundle->SelectAll(input), bundle->SelectIndexRange(input, 1, 2),
                 bundle->SelectValueRange(input, ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(2.0)) }) {
            EXPECT_TRUE(selection.mSelectionID.isNull());
            // A refused selection has no id but still names the bundle that was asked.
            EXPECT_EQ(selection.mBundle, static_cast<ZData::IDataBundle*>(bundle.get()));
        }
        EXPECT_TRUE(bundle->GetInputSelectionSetId(input).isNull());
        EXPECT_EQ(bundle->GetInputSelectionCount(input), 0);
        EXPECT_EQ(bundle->GetInputSelectedRangeCount(input), 0);
        EXPECT_TRUE(bundle->GetInputSelections(input).isEmpty());
        EXPECT_FALSE(bundle->InputHasSelectionOfKind(1, input));
        EXPECT_FALSE(bundle->InputHasSelections(input));
        // The selection is a valid one of this very bundle, so the input index alone is what gets
        // the call refused.
        bundle->UpdateSelection(input, own, 1);
        bundle->SetInputSelection(input, own);
        EXPECT_TRUE(bundle->TakeTasks().isEmpty());
    }
    // Without a scope nothing has a set.
    auto unscoped = MakeBundle({ mA }, QUuid());
    // With a null scope there is no place to file a set, so selecting yields no id and the input
    // gets no adapter.
    EXPECT_TRUE(unscoped->SelectIndexRange(0, 1, 2).mSelectionID.isNull());
    EXPECT_TRUE(unscoped->GetInputSelectionSetId(0).isNull());
    EXPECT_FALSE(HasSelectionAdapter(*unscoped->GetInputAt(0)));
}
