/*
 * Edits rows of data sets through a bundle and checks the outcome: deletions, exclusions and
 * inclusions with their undo, the runs of excluded or selected rows, and the search for the
 * nearest value in a direction. An edit changes the data set behind an input and leaves an entry;
 * entries are gathered in blocks or groups, and an undo takes back the newest of these. The tests
 * write runs, selections and row ranges out as short texts, so that one comparison covers all
 * rows. Loops over cases share the fixture's two runs, so a case that edits them has to put them
 * back before the next one starts.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/analysis/CountingReadAdapter.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {
// Set on a bundle before it makes its selections. The selections themselves live in a manager
// shared by the whole process.
const QUuid EditScope(QStringLiteral("{a7000000-0000-4000-8000-000000000001}"));
using Deletion = ZDataBundle::RowDeletion;
using RowRun = ZDataBundle::RowRun;

// The using declarations make the two undo lists public, so that tests can count blocks and
// entries.
class EditTestBundle : public AlignmentTestBundle
{
public:
    using ZDataBundle::mDeletedRowBlocks;
    using ZDataBundle::mExcludedRowBlocks;
};

// The first and last row of each run.
QString Runs(const QVector<RowRun>& runs)
{
    // Written as input:first..last, both ends included, for example "0:4..5 in selection" for a
    // run that was looked for within a selection and "0:3..5" for one from the whole input.
    QStringList texts;
    for (const RowRun& run : runs)
        texts << QStringLiteral("%1:%2..%3%4")
                     .arg(run.mInput)
                     .arg(run.mFirst)
                     .arg(run.mLast)
                     .arg(run.mWholeInput ? QString() : QStringLiteral(" in selection"));
    return texts.join(QStringLiteral(", "));
}

// Two runs of 20 rows: a holds 0..19 and b 100..119.
class ZDataBundleRowEditsTest : public RepositoryTest
{
protected:
    // A value tells its original row, i in a and 100 + i in b, so the texts show which rows are
    // gone even after the rest have moved up.
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // Loops over the addresses of the members, since the pointers themselves are assigned
        // here.
        for (ZDataSet** run : { &mA, &mB }) {
            WatchedMeasurement* source = Register(1007, run == &mA ? "a" : "b");
            *run = source->Add(1);
            const double base = run == &mA ? 0.0 : 100.0;
            ASSERT_EQ(AppendRows(**run, 20, 0.1, [base](uint32_t i) { return base + i; }),
                uint32_t(ZData::NoError));
        }
    }
    // A run may be listed twice, which gives two inputs on one data set. Failures are noted with
    // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<EditTestBundle> MakeBundle(const QList<ZDataSet*>& runs)
    {
        auto bundle = std::make_unique<EditTestBundle>();
        for (ZDataSet* run : runs)
            EXPECT_GE(bundle->AddInput(run->GetToken()), 0);
        return bundle;
    }
    // The run's values, "x" after an excluded one.
    static QString Values(ZDataSet* run)
    {
        QStringList values;
        for (uint32_t row = 0; row < run->GetCount(); ++row) {
            ZDataValue value;
            run->GetValue(row, value);
            values << QString::number(value.GetValue())
                    + (value.HasFlags(ZData::AttributeExclusion) ? QStringLiteral("x") : QString());
        }
        return values.join(QLatin1Char(' '));
    }
    // Both ends are included: Count(13, 19) gives seven numbers. The base is added to each, so
    // Count(0, 7, 100) runs from 100 to 107.
    static QString Count(int from, int to, double base = 0.0)
    {
        QStringList values;
        for (int i = from; i <= to; ++i)
            values << QString::number(base + i);
        return values.join(QLatin1Char(' '));
    }
    // The bounds are cast so that they print as signed numbers.
    static QString Rows(const ZSelection& selection)
    {
        return QStringLiteral("[%1,%2]")
            .arg(int32_t(selection.mLowerIndex))
            .arg(int32_t(selection.mUpperIndex));
    }

    // Assigned in SetUp and not deleted by the fixture.
    ZDataSet* mA = nullptr;
    ZDataSet* mB = nullptr;
};
} // namespace

TEST_F(ZDataBundleRowEditsTest, RangesOfOneDataSetAreMergedAndDeletedFromTheHighestRowsDown)
{
    struct Case
    {
        const char* name;
        // Input 0 is on a in each case; this decides whether input 1 reads b or a second time a.
        bool secondOnB;
        // A request holds the input, the first and last row, both included, and whether these are
        // bundle rows that must first be mapped to the input's own.
        QVector<Deletion> requests;
        QString a;
        QString b;
        // Counts the data sets touched, not the requests: two ranges on one data set make one
        // entry.
        size_t entries;
    };
    // In the first case 5..9 and 8..12 fall on the same data set and become 5..12, which leaves
    // 0..4 and 13..19. On two data sets the same ranges stay apart, and each run loses five rows.
    const Case cases[] = {
        { "overlapping ranges of two inputs on one data set", false,
            { { 0, 5, 9, false }, { 1, 8, 12, false } }, Count(0, 4) + " " + Count(13, 19), Count(0, 19, 100),
            1 },
        { "ranges of two data sets", true, { { 0, 5, 9, false }, { 1, 8, 12, false } },
            Count(0, 4) + " " + Count(10, 19), Count(0, 7, 100) + " " + Count(13, 19, 100), 2 },
        // Both ranges name original rows: deleted first to last, the second would have cut 14..16.
        // Ranges of one input go to the data set as one deletion, one entry.
        { "two ranges of one input", false, { { 0, 0, 3, false }, { 0, 10, 12, false } },
            Count(4, 9) + " " + Count(13, 19), Count(0, 19, 100), 1 },
        { "ranges given last first", false, { { 0, 10, 12, false }, { 0, 0, 3, false } },
            Count(4, 9) + " " + Count(13, 19), Count(0, 19, 100), 1 },
        { "a range inside another", false, { { 0, 2, 9, false }, { 1, 4, 5, false } },
            Count(0, 1) + " " + Count(10, 19), Count(0, 19, 100), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bundle is new for the case but the runs are not, so the undo below also prepares
        // them for the next case.
        auto bundle = MakeBundle({ mA, c.secondOnB ? mB : mA });
        EXPECT_EQ(bundle->DeleteRowRanges(c.requests), int(ZData::NoError));
        EXPECT_EQ(Values(mA), c.a);
        EXPECT_EQ(Values(mB), c.b);
        // One call makes one block, however many ranges or data sets it covers, so that a single
        // undo takes back the whole call.
        ASSERT_EQ(bundle->mDeletedRowBlocks.size(), 1u);
        EXPECT_EQ(bundle->mDeletedRowBlocks.back().mEntries.size(), c.entries);
        // Taken back whole, every value where it was.
        EXPECT_EQ(bundle->UndoDeleteRowRanges(), int(ZData::NoError));
        EXPECT_EQ(Values(mA), Count(0, 19));
        EXPECT_EQ(Values(mB), Count(0, 19, 100));
        EXPECT_TRUE(bundle->mDeletedRowBlocks.empty());
    }
    // Even an empty list of ranges adds a block, so the number of undo steps matches the number of
    // calls. An undo with no block at all is not an error.
    auto bundle = MakeBundle({ mA });
    EXPECT_EQ(bundle->UndoDeleteRowRanges(), int(ZData::NoError)) << "nothing recorded";
    EXPECT_EQ(bundle->DeleteRowRanges({}), int(ZData::NoError));
    EXPECT_EQ(bundle->mDeletedRowBlocks.size(), 1u) << "a block for every call";
}

// The rows in the request count the aligned cache, which is longer than the run and has gaps, so
// they have to be translated before anything is deleted.
TEST_F(ZDataBundleRowEditsTest, BundleRowsOfATimeAlignedInputDeleteTheRowsTheyReferTo)
{
    auto bundle = MakeBundle({ mA });
    ZDataInput& input = *bundle->GetInputAt(0);
    input.EnableAlignedCache(false);
    // Two bundle rows per row of the run, the first of each pair a gap.
    for (int32_t row = 0; row < 40; ++row)
        ASSERT_EQ(input.AppendAlignedRow(ZDataValue(), row % 2 ? row / 2 : -1), uint32_t(ZData::NoError));
    // The appended rows go through a write cache, which is flushed before the bundle reads them.
    ASSERT_EQ(input.FlushWriteCache(), uint32_t(ZData::NoError));
    // Odd bundle rows refer to a row of the run, even ones to none. Of 10..16, rows 11, 13 and 15
    // lead to rows 5, 6 and 7, and the four gaps are passed over; 0..4 and 8..19 remain.
    EXPECT_EQ(bundle->DeleteRowRanges({ { 0, 10, 16, true } }), int(ZData::NoError));
    EXPECT_EQ(Values(mA), Count(0, 4) + " " + Count(8, 19));
}

TEST_F(ZDataBundleRowEditsTest, SelectionsFollowTheDeletedRowsAndComeBackWithThem)
{
    auto bundle = MakeBundle({ mA, mB });
    bundle->SetSelectionScope(EditScope);
    // Deleting 12..19 cuts off the end of this selection, 10..14, and leaves 10..11.
    const ZSelection rows = bundle->SelectIndexRange(0, 10, 14);
    // Lies wholly within the deleted rows 2..6 and so ends up empty.
    const ZSelection inside = bundle->SelectIndexRange(1, 3, 4);
    ZSelectionManager& manager = ZSelectionManager::Instance();
    ASSERT_EQ(bundle->DeleteRowRanges({ { 0, 12, 19, false }, { 1, 2, 6, false } }), int(ZData::NoError));
    // Looked up again by ID, because the objects returned when selecting still hold the bounds
    // from that time.
    EXPECT_EQ(Rows(manager.GetSelection(rows.mSelectionID)), QStringLiteral("[10,11]"));
    EXPECT_TRUE(manager.GetSelection(inside.mSelectionID).IsEmpty()) << "wholly deleted";
    EXPECT_EQ(bundle->UndoDeleteRowRanges(), int(ZData::NoError));
    EXPECT_EQ(Rows(manager.GetSelection(rows.mSelectionID)), QStringLiteral("[10,14]"));
    // The emptied selection gets its bounds back too, so it must stay known under its ID while it
    // is empty.
    EXPECT_EQ(Rows(manager.GetSelection(inside.mSelectionID)), QStringLiteral("[3,4]"));
    EXPECT_EQ(Values(mB), Count(0, 19, 100));
}

TEST_F(ZDataBundleRowEditsTest, ADeletionTheDataSetCouldNotRecordIsNotTakenBackAsASuccess)
{
    // A run recorded in two parts: a deletion across both leaves no transaction to take back.
    WatchedMeasurement* parted = Register(1007, "parted");
    ZDataSet* run = parted->Add(1);
    ASSERT_EQ(AppendRows(*run, 5, 0.1), uint32_t(ZData::NoError));
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    parted->CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, 0.0, false);
    // Mind the order: the dependent storage comes first here, but second in CreateStoragesForType.
    // Both have the same type, so the compiler would not notice a swap.
    run->AppendSegment(dependent, independent);
    // Values 5 to 9 carry on from the first part's 0 to 4, so across both parts a value equals its
    // row.
    for (int i = 0; i < 5; ++i)
        run->AppendValue(
            ZDataValue::MakeSet(1.0 + i * 0.1), ZDataValue::MakeSet(5 + i), ZDataSet::EditPolicy::Forced);
    ASSERT_EQ(run->GetSegmentCount(), 2);
    auto bundle = MakeBundle({ run, mA });
    // Rows 3 and 4 lie in the first part, 5 and 6 in the second. The deletion itself succeeds;
    // just its undo is lost. The second range, on another run, can be undone as usual.
    ASSERT_EQ(bundle->DeleteRowRanges({ { 0, 3, 6, false }, { 1, 0, 1, false } }), int(ZData::NoError));
    EXPECT_EQ(Values(run), QStringLiteral("0 1 2 7 8 9"));
    // The error does not stop the undo: the entry for the other run is still taken back, as the
    // last check shows.
    EXPECT_EQ(bundle->UndoDeleteRowRanges(), int(ZData::TransactionIDNotFound));
    EXPECT_EQ(Values(run), QStringLiteral("0 1 2 7 8 9")) << "the rows stay as they are";
    EXPECT_EQ(Values(mA), Count(0, 19)) << "what was recorded came back";
}

TEST_F(ZDataBundleRowEditsTest, InclusionGroupsAreTakenBackWholeNewestFirst)
{
    auto bundle = MakeBundle({ mA, mB });
    // Collects the entries of both inputs, so that they can be recorded as one group and undone in
    // one step.
    std::vector<ZDataBundle::RowEditEntry> entries;
    ASSERT_EQ(bundle->ExcludeInputRows(*bundle->GetInputAt(0), 1, 2, entries), int(ZData::NoError));
    ASSERT_EQ(bundle->ExcludeInputRows(*bundle->GetInputAt(1), 5, 5, entries), int(ZData::NoError));
    bundle->RecordExclusionGroup(std::move(entries));
    // Kept as text, to compare with the state after the inclusion has been undone.
    const QString excluded = Values(mA) + " | " + Values(mB);
    EXPECT_EQ(bundle->IncludeAllInputRows(), int(ZData::NoError));
    EXPECT_EQ(Values(mA) + " | " + Values(mB), Count(0, 19) + " | " + Count(0, 19, 100));
    // The exclusion and the inclusion share one list, oldest first, so the undo calls below work
    // through both kinds of edit.
    EXPECT_EQ(bundle->mExcludedRowBlocks.size(), 2u);
    EXPECT_EQ(bundle->mExcludedRowBlocks.back().mEntries.size(), 2u) << "one group for both inputs";
    // Takes back the inclusion, so the excluded rows are excluded again.
    EXPECT_EQ(bundle->UndoIncludeAllRows(), int(ZData::NoError));
    EXPECT_EQ(Values(mA) + " | " + Values(mB), excluded);
    // The exclusion group is next, which leaves no row excluded.
    EXPECT_EQ(bundle->UndoIncludeAllRows(), int(ZData::NoError));
    EXPECT_EQ(Values(mA) + " | " + Values(mB), Count(0, 19) + " | " + Count(0, 19, 100));
    // Unlike the undo of deletions, which answers NoError when nothing is recorded, this one
    // reports that it found nothing.
    EXPECT_EQ(bundle->UndoIncludeAllRows(), int(ZData::TransactionIDNotFound)) << "nothing left";

    // Rows of one input, in bundle rows mapped to its own.
    std::vector<ZDataBundle::RowEditEntry> one;
    // These entries are never handed to the bundle as a group. Excluding all rows, including 4..6
    // and including the whole input add one entry each, hence three.
    ASSERT_EQ(bundle->ExcludeInputRows(*bundle->GetInputAt(0), 0, 19, one), int(ZData::NoError));
    EXPECT_EQ(bundle->IncludeInputRows(*bundle->GetInputAt(0), 4, 6, one), int(ZData::NoError));
    EXPECT_EQ(bundle->IncludeAllRowsOfInput(*bundle->GetInputAt(0), one), int(ZData::NoError));
    EXPECT_EQ(one.size(), 3u);

    // Inputs without data record nothing.
    EditTestBundle empty;
    empty.AddInput(ZDataToken());
    empty.AddInput(ZDataToken());
    EXPECT_EQ(empty.IncludeAllInputRows(), int(ZData::NoDataConnection));
    EXPECT_TRUE(empty.mExcludedRowBlocks.empty());
}

TEST_F(ZDataBundleRowEditsTest, TheSelectedIndexRangesOfAnInputAreExcluded)
{
    auto bundle = MakeBundle({ mA });
    bundle->SetSelectionScope(EditScope);
    const ZSelection rows = bundle->SelectIndexRange(0, 3, 5);
    std::vector<ZDataBundle::RowEditEntry> entries;
    EXPECT_EQ(bundle->ExcludeSelectedRows(*bundle->GetInputAt(0), entries), int(ZData::NoError));
    EXPECT_EQ(Values(mA), QStringLiteral("0 1 2 3x 4x 5x ") + Count(6, 19));
    EXPECT_EQ(entries.size(), 1u);
    // The selection is marked as well as its rows.
    EXPECT_TRUE(ZSelectionManager::Instance().GetSelection(rows.mSelectionID).mExcluded);
    // A time column's rows are never excluded.
    auto timed = MakeBundle({});
    timed->AddInput(mRepository->GetMasterTime()->GetDataToken());
    timed->SetSelectionScope(EditScope);
    timed->SelectIndexRange(0, 0, 1);
    std::vector<ZDataBundle::RowEditEntry> none;
    // Rows of a time input are left alone without an error, so a caller can tell just from the
    // missing entries.
    EXPECT_EQ(timed->ExcludeSelectedRows(*timed->GetInputAt(0), none), int(ZData::NoError));
    EXPECT_TRUE(none.empty());
}

TEST_F(ZDataBundleRowEditsTest, ExcludedRunsAreFoundInBlocksAndInsideSelections)
{
    struct Case
    {
        const char* name;
        QVector<QPair<int, int>> excluded;
        QString runs;
    };
    // The run 17..19 has no included row after it to end it, so the search has to close it when
    // the rows run out.
    const Case cases[] = {
        { "two runs", { { 3, 5 }, { 9, 9 } }, "0:3..5, 0:9..9" },
        { "a run to the last row", { { 0, 0 }, { 17, 19 } }, "0:0..0, 0:17..19" },
        { "nothing excluded", {}, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bundle = MakeBundle({ mA });
        std::vector<ZDataBundle::RowEditEntry> entries;
        for (const QPair<int, int>& range : c.excluded)
            ASSERT_EQ(bundle->ExcludeInputRows(*bundle->GetInputAt(0), range.first, range.second, entries),
                int(ZData::NoError));
        QVector<RowRun> runs;
        bundle->CollectExcludedRuns(*bundle->GetInputAt(0), runs);
        EXPECT_EQ(Runs(runs), c.runs);
        QUuid id;
        // Clears the exclusions on the run itself, since the next case uses the same run with a
        // new bundle.
        mA->IncludeRange(id, 0, 19);
    }

    // Inside selections: the excluded and the included runs, and the ranges themselves.
    auto bundle = MakeBundle({ mA });
    bundle->SetSelectionScope(EditScope);
    bundle->SelectIndexRange(0, 2, 8);
    std::vector<ZDataBundle::RowEditEntry> entries;
    ASSERT_EQ(bundle->ExcludeInputRows(*bundle->GetInputAt(0), 4, 5, entries), int(ZData::NoError));
    ZDataInput& input = *bundle->GetInputAt(0);
    // Selected are 2..8, of which 4..5 are excluded. That splits the included rows into 2..3 and
    // 6..8, while the selected range is reported whole.
    QVector<RowRun> excluded;
    QVector<RowRun> included;
    QVector<RowRun> ranges;
    bundle->CollectExcludedSelectedRuns(input, excluded, false);
    bundle->CollectIncludedSelectedRuns(input, included, false);
    bundle->CollectSelectedRanges(input, ranges, false);
    EXPECT_EQ(Runs(excluded), QStringLiteral("0:4..5 in selection"));
    EXPECT_EQ(Runs(included), QStringLiteral("0:2..3 in selection, 0:6..8 in selection"));
    EXPECT_EQ(Runs(ranges), QStringLiteral("0:2..8 in selection"));
    // The user's selection is not one of the system's own.
    QVector<RowRun> internal;
    // Both searches add to the same list, so one check shows that neither found anything.
    bundle->CollectSelectedRanges(input, internal, true);
    bundle->CollectIncludedSelectedRuns(input, internal, true);
    EXPECT_TRUE(internal.isEmpty());
}

namespace {
// Notes the first row and length of every block read.
class BlockNotingAdapter : public ScriptedUpstreamAdapter
{
public:
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        // Noted before the call is passed on: the count is a reference the base class may change,
        // and the test wants the length that was asked for.
        mBlocks << QStringLiteral("%1+%2").arg(first).arg(count);
        return ScriptedUpstreamAdapter::GetValues(first, count, out);
    }
    QStringList mBlocks;
};
} // namespace

TEST_F(ZDataBundleRowEditsTest, ALongInputIsScannedInBlocksOfAHundredThousandRows)
{
    BlockNotingAdapter rows;
    rows.Fill(250000, 1.0, 1.0);
    // These 30 rows lie across the end of the first block, ten before row 100000 and twenty from
    // there on.
    for (uint32_t row = 99990; row < 100020; ++row)
        rows.mValues[int(row)].AddFlags(ZData::AttributeExclusion);
    rows.mValues[249999].AddFlags(ZData::AttributeExclusion);
    {
        // In a scope of its own, so that the bundle is gone before the adapter it reads from.
        EditTestBundle bundle;
        bundle.GetInputAt(bundle.AddInput(ZDataToken()))->AddUpstreamAdapter(&rows);
        QVector<RowRun> runs;
        bundle.CollectExcludedRuns(*bundle.GetInputAt(0), runs);
        // Two full blocks, then a third that asks just for the 50000 rows left and not past the
        // end.
        EXPECT_EQ(rows.mBlocks, (QStringList { "0+100000", "100000+100000", "200000+50000" }));
        // The run across the block boundary comes out as one, not cut in two at row 99999, and the
        // last row of all is found as a run of one.
        EXPECT_EQ(Runs(runs), QStringLiteral("0:99990..100019, 0:249999..249999"));
    }
}

TEST_F(ZDataBundleRowEditsTest, TheAdjacentValueIsTheNearestUsableOneInTheDirection)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity is a marker used in the table alone; when the run is filled it becomes a value
    // without content. Not-a-number, in contrast, is stored as it is.
    const double unset = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        QVector<double> values;
        double from;
        bool upward;
        // Row of the value expected, or -1 when there is none in that direction. A value equal to
        // the start does not count: upward from 3 in 1, 2, 3 finds nothing.
        int row;
        // Whether another usable value lies beyond the one found.
        bool more;
    };
    // In 3, 1, 2, 5, 4 the search downward from 4 has to weigh all rows: 3, 1 and 2 are lower, 3
    // is nearest and sits in row 0, and 2 and 1 lie beyond it, so there is more.
    const Case cases[] = {
        { "sorted, upward", { 1, 2, 3 }, 2.0, true, 2, false },
        { "sorted, downward", { 1, 2, 3 }, 2.0, false, 0, false },
        { "sorted, more beyond", { 1, 2, 3, 4 }, 2.5, true, 2, true },
        { "sorted, nothing below", { 1, 2, 3 }, 0.5, false, -1, false },
        { "sorted, nothing above", { 1, 2, 3 }, 3.0, true, -1, false },
        { "sorted, within the tolerance", { 1, 2, 3 }, 2.0 + 1e-12, true, 2, false },
        { "unset rows stepped over downward", { 1, 2, unset, unset, 5 }, 5.0, false, 1, true },
        { "unset rows stepped over upward", { 1, 2, unset, unset, 5 }, 2.0, true, 4, false },
        { "unsorted, upward", { 3, 1, 2, 5, 4 }, 2.0, true, 0, true },
        { "unsorted, downward", { 3, 1, 2, 5, 4 }, 4.0, false, 0, true },
        { "unsorted, nearest and last below", { 3, 1, 2, 5, 4 }, 1.5, false, 1, false },
        { "unsorted, nothing above", { 3, 1, 2, 5, 4 }, 5.0, true, -1, false },
        { "not a number stepped over", { 3, nan, 4, 1 }, 2.0, true, 0, true },
        { "from not a number", { 1, 2, 3 }, nan, true, -1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedMeasurement* source = Register(1007, c.name);
        ZDataSet* run = source->Add(1);
        for (int i = 0; i < c.values.size(); ++i)
            run->AppendValue(ZDataValue::MakeSet(i * 0.1),
                std::isinf(c.values.at(i)) ? ZDataValue() : ZDataValue::MakeSet(c.values.at(i)),
                ZDataSet::EditPolicy::Forced);
        auto bundle = MakeBundle({ run });
        ZDataValue found;
        // The results start out wrong on purpose: old text, a row no case has, and the opposite of
        // the expected flag. A search that leaves one of them untouched then fails.
        QString text = QStringLiteral("stale");
        int row = 7;
        bool more = !c.more;
        EXPECT_EQ(bundle->FindAdjacentValue(0, ZDataValue::MakeSet(c.from), c.upward, found, text, row, more),
            int(ZData::NoError));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(more, c.more);
        // When nothing is found the value and the text must be cleared, and there is no row to
        // compare further.
        if (c.row < 0) {
            EXPECT_TRUE(found.IsUnset());
            EXPECT_TRUE(text.isEmpty());
            continue;
        }
        EXPECT_EQ(found.GetValue(), c.values.at(c.row));
        ZTextValue shown;
        ASSERT_EQ(bundle->GetInputAt(0)->GetDisplayValue(uint32_t(c.row), shown), uint32_t(ZData::NoError));
        // The text is the input's own display text for that row, not a number formatted
        // separately.
        EXPECT_EQ(text, shown.GetText());
        // The face's search is this one.
        QVariant display;
        // The same search through its other entry point has to give the same row and the same
        // text, here as a variant.
        int faceRow = -1;
        bool faceMore = false;
        EXPECT_EQ(bundle->GetInputRowForValue(
                      0, ZDataValue::MakeSet(c.from), c.upward, found, display, faceRow, faceMore),
            int(ZData::NoError));
        EXPECT_EQ(faceRow, c.row);
        EXPECT_EQ(display.toString(), text);
    }
}

TEST_F(ZDataBundleRowEditsTest, SortedValuesAreSearchedByBisection)
{
    WatchedMeasurement* source = Register(1007, "sorted");
    ZDataSet* run = source->Add(1);
    ASSERT_EQ(AppendRows(*run, 1000, 0.1), uint32_t(ZData::NoError));
    auto bundle = MakeBundle({ run });
    // Put into the input's chain to count how many reads the search makes.
    auto* counter = new CountingReadAdapter;
    bundle->GetInputAt(0)->AddUpstreamAdapter(counter);
    ZDataValue found;
    QString text;
    int row = -1;
    bool more = false;
    // Rows hold their own number, so the nearest value below 617.5 is 617, in row 617, with more
    // below it.
    EXPECT_EQ(bundle->FindAdjacentValue(0, ZDataValue::MakeSet(617.5), false, found, text, row, more),
        int(ZData::NoError));
    EXPECT_EQ(row, 617);
    EXPECT_TRUE(more);
    // Halving 1000 rows takes about ten steps, since 2 to the power of 10 is 1024. The limit
    // leaves room for a few extra reads but rules out a walk through the rows.
    EXPECT_LT(counter->mReads.load(), 20);
    EXPECT_EQ(counter->mLastFirstRow.load(), 0xFFFFFFFFu) << "no block was read";
}

// The scan reads the rows in blocks of 100,000: the last block may hold a single row, which is the
// only row of a one-row input.
TEST_F(ZDataBundleRowEditsTest, TheScanSearchesTheLastRowOfEveryCount)
{
    struct Case
    {
        const char* name;
        uint32_t rows;
        bool aligned;
    };
    // 100,000 rows fill a block exactly, and one row more leaves a last block of a single row,
    // where an error in the end condition would show.
    const Case cases[] = {
        { "one row in an aligned cache", 1, true },
        { "100,000 rows in no order", 100000, false },
        { "100,001 rows in no order", 100001, false },
        { "100,001 rows in an aligned cache", 100001, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedMeasurement* source = Register(1007, c.name);
        ZDataSet* run = source->Add(1);
        // Without a cache the values fall, so that the search scans: the last row holds 0.
        const uint32_t rows = c.rows;
        ASSERT_EQ(AppendRows(*run, rows, 0.1,
                      [&c, rows](uint32_t i) { return c.aligned ? double(i) : double(rows - 1 - i); }),
            uint32_t(ZData::NoError));
        auto bundle = MakeBundle({ run });
        ZDataInput& input = *bundle->GetInputAt(0);
        if (c.aligned) {
            input.EnableAlignedCache(false);
            // Each bundle row refers to the run's row of the same number, so both have the same
            // count and the same values.
            for (uint32_t row = 0; row < rows; ++row)
                ASSERT_EQ(input.AppendAlignedRow(ZDataValue(), int32_t(row)), uint32_t(ZData::NoError));
            ASSERT_EQ(input.FlushWriteCache(), uint32_t(ZData::NoError));
            ASSERT_TRUE(input.HasAlignedCache());
        }
        ASSERT_EQ(input.GetCount(), rows);
        // With 100,001 rows in a cache the search goes up from 99999.5 to 100000; without one it
        // goes down from 0.5 to 0. Both times the target is in row 100000, the last.
        const double last = c.aligned ? double(rows - 1) : 0.0;
        ZDataValue found;
        QString text;
        int row = -1;
        // Starts as true because false is expected: nothing lies beyond the last row's value.
        bool more = true;
        // From just short of the last row's value towards it.
        EXPECT_EQ(bundle->FindAdjacentValue(0, ZDataValue::MakeSet(c.aligned ? last - 0.5 : last + 0.5),
                      c.aligned, found, text, row, more),
            int(ZData::NoError));
        EXPECT_EQ(row, int(rows - 1));
        EXPECT_EQ(found.GetValue(), last);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(more);
    }
}

TEST_F(ZDataBundleRowEditsTest, BadRowsAndInputsAnswerTheirCodeAndChangeNothing)
{
    // Three inputs: 0 on a, 1 on b, and 2, added next, without data. Thus -1, 3 and 5 are no
    // inputs at all, while 2 exists but has nothing to read.
    auto bundle = MakeBundle({ mA, mB });
    bundle->AddInput(ZDataToken());
    std::vector<ZDataBundle::RowEditEntry> entries;
    ZDataInput& input = *bundle->GetInputAt(0);
    // Just the code matters here, so the results of the search are dropped.
    const auto adjacent = [&](int index) {
        ZDataValue found;
        QString text;
        int row = -1;
        bool more = false;
        return bundle->FindAdjacentValue(index, ZDataValue::MakeSet(3.0), true, found, text, row, more);
    };
    struct Case
    {
        const char* name;
        // Held as a function so that the call is made inside the loop, with the runs checked
        // straight after it.
        std::function<int()> call;
        int code;
    };
    // The cases share one bundle and its runs. Ranges that are partly good, such as 15..20 or
    // 18..30 on rows 0..19, are refused whole and not cut to the rows that exist.
    const Case cases[] = {
        { "deletion of negative rows",
            [&] {
                return bundle->DeleteRowRanges({ { 0, -3, 2, false } });
            },
            ZData::InvalidIndex },
        { "deletion, first above last",
            [&] {
                return bundle->DeleteRowRanges({ { 0, 5, 2, false } });
            },
            ZData::InvalidIndex },
        { "deletion beyond the rows",
            [&] {
                return bundle->DeleteRowRanges({ { 0, 15, 20, false } });
            },
            ZData::InvalidIndex },
        { "deletion of input -1",
            [&] {
                return bundle->DeleteRowRanges({ { -1, 0, 0, false } });
            },
            ZData::InputIndexInvalid },
        { "deletion of input 5",
            [&] {
                return bundle->DeleteRowRanges({ { 5, 0, 0, false } });
            },
            ZData::InputIndexInvalid },
        { "rows deleted of input 3", [&] { return bundle->DeleteInputRows(3, 0, 0); },
            ZData::InputIndexInvalid },
        { "rows deleted backwards", [&] { return bundle->DeleteInputRows(0, 4, 3); }, ZData::InvalidIndex },
        { "exclusion of negative rows", [&] { return bundle->ExcludeInputRows(input, -1, 4, entries); },
            ZData::InvalidIndex },
        { "exclusion beyond the rows", [&] { return bundle->ExcludeInputRows(input, 18, 30, entries); },
            ZData::InvalidIndex },
        { "inclusion, first above last", [&] { return bundle->IncludeInputRows(input, 9, 8, entries); },
            ZData::InvalidIndex },
        { "inclusion of an input without data",
            [&] { return bundle->IncludeAllRowsOfInput(*bundle->GetInputAt(2), entries); },
            ZData::NoDataConnection },
        { "search of input -1", [&] { return adjacent(-1); }, ZData::InputIndexInvalid },
        { "search of input 5", [&] { return adjacent(5); }, ZData::InputIndexInvalid },
        { "search of an input without data", [&] { return adjacent(2); }, ZData::NoDataConnection },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.code);
        EXPECT_EQ(Values(mA), Count(0, 19));
        EXPECT_EQ(Values(mB), Count(0, 19, 100));
        // Refused calls add no entry, so there is nothing that could later be recorded or undone
        // by mistake.
        EXPECT_TRUE(entries.empty());
    }
    // Beside a good range a bad one answers for itself and cannot widen the good one.
    EXPECT_EQ(
        bundle->DeleteRowRanges({ { 0, 15, 25, false }, { 0, 3, 3, false } }), int(ZData::InvalidIndex));
    // The error code does not mean that nothing happened: row 3 is deleted although the other
    // range was refused. Had the two been merged, rows 15..19 would be missing as well.
    EXPECT_EQ(Values(mA), Count(0, 2) + " " + Count(4, 19));
    // An empty input has no rows to search.
    QUuid unused;
    // Nineteen rows are left after the deletion above, so 0..18 takes them all. An input that has
    // a run without rows answers InvalidIndex, whereas one without data answers NoDataConnection.
    mA->DeleteData(unused, 0, 18, false);
    EXPECT_EQ(adjacent(0), int(ZData::InvalidIndex));
}
