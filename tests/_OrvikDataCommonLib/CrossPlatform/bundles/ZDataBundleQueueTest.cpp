/*
 * Checks the queue in which a data bundle gathers changes, and the alignment passes that empty it,
 * against expected lines of text. Tests hang scripted rows on the inputs of an
 * AlignmentTestBundle, queue changes, and then let ProcessPendingChange, FlushPendingChanges or
 * CompleteAlignment work on them. QueueEventLog turns the bundle's events into strings, and the
 * fixture's Queue does the same for records still waiting. Rows must be in place before a pass
 * that reads them, and they must outlive the bundle, which reaches them through plain pointers.
 * Tests that loop over cases call TearDown and SetUp themselves when a case needs a fresh bundle.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/bundles/AlignmentTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZUpdateAlignedDataAttributeTaskArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"

#include <QStringList>

#include <algorithm>
#include <list>
#include <memory>

namespace {
// The expected strings show these constants as numbers: Measured prints as r1, while Appended,
// Modified and Deleted print as t1, t3 and t4.
constexpr int32_t Measured = ZData::ReasonMeasurementDataChanged;
constexpr int32_t Appended = ZData::ChangeAppended;
constexpr int32_t Modified = ZData::ChangeModified;
constexpr int32_t Deleted = ZData::ChangeDeleted;

// "first..last type N" per bundle-data-changed event, "progress step value" per progress event; a
// progress handler may cancel at a step.
class QueueEventLog : public ZEventHandlerHost
{
public:
    // The handlers point at this object, so the fixture destroys the log before the bundle that
    // raises the events.
    explicit QueueEventLog(ZData::IDataBundle& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &QueueEventLog::OnChanged));
        bundle.Progress.AddHandler(ZTwoArgDelegate(this, &QueueEventLog::OnProgress));
    }
    // Hands over the lines gathered so far and leaves the list empty, so an expectation sees just
    // the events since the previous call.
    QStringList Take() { return std::exchange(mLines, QStringList()); }
    QStringList TakeProgress() { return std::exchange(mProgress, QStringList()); }

    QStringList mLines;
    QStringList mProgress;
    // The steps that arrive in these tests are 0 to 3, so -1 matches none of them and nothing is
    // cancelled by default.
    int mCancelAtStep = -1;

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        mLines
            << QStringLiteral("%1..%2 type %3").arg(args.mFirstRow).arg(args.mLastRow).arg(args.mChangeType);
    }
    void OnProgress(ZData::IDataBundle&, ZData::ZProgressEventArgs& args)
    {
        // Logged before the throw, so the step that cancels is itself the last line of the
        // progress log.
        mProgress << QStringLiteral("%1 %2").arg(args.mStep).arg(args.mValue);
        if (args.mStep == mCancelAtStep)
            throw ProgressCancelException();
    }
};

// Counts the ends of its progress display; the current workspace while it lives.
class HidingWorkspace : public IWorkspace
{
public:
    // The object makes itself current, and its destructor sets no workspace at all instead of
    // bringing back an earlier one. Two of these must therefore not overlap, and a test without a
    // workspace must run after the last one is gone.
    HidingWorkspace() { SetCurrentWorkspace(this); }
    ~HidingWorkspace() override { SetCurrentWorkspace(nullptr); }
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps&) override { }
    void EndProgressSteps(ProgressSteps&) override { }
    void StepProgress(ProgressSteps&) override { }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { ++mHidden; }

    int mHidden = 0;
};

// Scripted rows at rising times, found by a binary search: completions run over tens of thousands.
class SearchedRows : public ScriptedUpstreamAdapter
{
public:
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override
    {
        // index is written even when the time is not found; it then holds NoIndex, and out stays
        // untouched.
        index = GetIndexOf(x);
        if (index == ZData::NoIndex)
            return ZData::ValueNotFound;
        return GetValue(index, out);
    }
    uint32_t GetIndexOf(const ZDataValue& x) override
    {
        // Needs mTimes in ascending order. The search starts a hair below the key, so a stored
        // time that differs from it by rounding is still found. With times 0, 1, 2 and key 1.5 it
        // stops at time 2, which is past 1.5 + 1e-9, and the answer is NoIndex.
        const double key = x.GetValue();
        const auto entry = std::lower_bound(mTimes.cbegin(), mTimes.cend(), key - 1e-9,
            [](const ZDataValue& time, double k) { return time.GetValue() < k; });
        // The end test has to come first: a key past the last time leaves entry at cend, which
        // must not be dereferenced.
        if (entry == mTimes.cend() || entry->GetValue() > key + 1e-9)
            return ZData::NoIndex;
        return uint32_t(entry - mTimes.cbegin());
    }
};

// Rows that only count: enough to size a completion that is cancelled before any block.
class CountOnlyRows : public ScriptedUpstreamAdapter
{
public:
    // Reports a row count with no rows stored behind it, so two million rows cost no memory. It
    // serves as long as no pass asks for values.
    uint32_t GetCount() override { return mCount; }
    uint32_t mCount = 0;
};

// Prints a record as first..last row, reason, change type, flags and rewind row. Rows 10 to 20
// appended, with no flags and no rewind, read "10..20 r1 t1 f0 rw-1".
QString Describe(const ZPendingChange& change)
{
    return QStringLiteral("%1..%2 r%3 t%4 f%5 rw%6")
        .arg(change.mFirstRow)
        .arg(change.mLastRow)
        .arg(change.mReason)
        .arg(change.mChangeType)
        .arg(change.mFlags)
        .arg(change.mRewindRow);
}

class ZDataBundleQueueTest : public RepositoryTest
{
protected:
    // Also called in the middle of a test, after TearDown, to give a case a bundle and a log with
    // nothing left over from the case before.
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mBundle = std::make_unique<AlignmentTestBundle>();
        mEvents = std::make_unique<QueueEventLog>(*mBundle);
    }
    // The order follows the pointers: the log listens to the bundle, the bundle points to the
    // reference, and both the inputs and the reference point to the rows. Each goes before what it
    // points to.
    void TearDown() override
    {
        mEvents.reset();
        mBundle.reset();
        mReference.reset();
        mRows.clear();
        mCountOnlyRows.clear();
        RepositoryTest::TearDown();
    }

    // Rows at times 0, 1, 2, ... with v = scale t.
    ScriptedUpstreamAdapter& NewRows(int count, double scale = 2.0)
    {
        // A std::list does not move its elements when it grows, so the references and adapter
        // pointers handed out earlier stay valid when another set of rows is added.
        mRows.emplace_back();
        // The last argument is the time step: 1.0 puts row t at time t, and with the default scale
        // row 7 has value 14.
        mRows.back().Fill(uint32_t(count), scale, 1.0);
        return mRows.back();
    }
    ZDataInput& AddInput(ScriptedUpstreamAdapter& rows, bool timeAligned)
    {
        // The token is empty, so the input gets its data from the scripted rows attached here and
        // not from a data source. The adapter is passed by address and stays owned by the
        // fixture's list.
        ZDataInput& input = *mBundle->GetInputAt(mBundle->AddInput(ZDataToken()));
        input.AddUpstreamAdapter(&rows);
        if (timeAligned) {
            input.SetTimeAligned(true);
            input.EnableAlignedCache(false);
        }
        return input;
    }
    // Interpolated time alignment of one input against a reference of its own, both of the rows.
    ZDataInput& UseTimeMode(ScriptedUpstreamAdapter& referenceRows, ScriptedUpstreamAdapter& inputRows)
    {
        // Input and reference get separate adapters, so a test can let one end earlier than the
        // other or change both in step.
        ZDataInput& input = AddInput(inputRows, true);
        mReference = std::make_unique<ZDataInput>(nullptr);
        mReference->AddUpstreamAdapter(&referenceRows);
        // The bundle receives a plain pointer while the fixture keeps ownership, which is why
        // mReference has to outlive mBundle.
        mBundle->mTimeReference = mReference.get();
        mBundle->mEffectiveAlignmentMode = ZDataBundle::AlignmentTimeInterpolated;
        return input;
    }
    // Lists the records from the front of the queue, so a comparison checks their order as well as
    // their contents.
    QStringList Queue() const
    {
        QStringList lines;
        for (const ZPendingChange& change : mBundle->mPendingChanges)
            lines << Describe(change);
        return lines;
    }

    // Outlive the inputs.
    std::list<SearchedRows> mRows;
    // Two tests in one process never share these lists: TearDown empties them once the bundle is
    // gone.
    std::list<CountOnlyRows> mCountOnlyRows;
    // Declared after the rows and before the bundle, so that destruction in reverse order also
    // takes the log first, then the bundle, the reference and the rows.
    std::unique_ptr<ZDataInput> mReference;
    std::unique_ptr<AlignmentTestBundle> mBundle;
    std::unique_ptr<QueueEventLog> mEvents;
};
} // namespace

// Checks the merge rules alone: changes go into an empty queue and the records are compared
// without any pass running, so the rows named need not exist.
TEST_F(ZDataBundleQueueTest, ChangesMergeIntoTheirNeighbourWhereTheRulesAllow)
{
    struct Change
    {
        // A last row of -1 means an open end. A first row of -1 means from the start when it opens
        // a record, but leaves the first row of an existing record as it is.
        int32_t first;
        int32_t last;
        int32_t reason;
        int32_t type;
        // Counts as a rewind only together with flag 2. With that flag -1 rewinds everything;
        // without it, -1 stands for no rewind.
        int32_t rewind;
        uint32_t flags;
    };
    struct Case
    {
        const char* name;
        std::vector<Change> changes;
        QStringList queue;
    };
    // Two traces show the less obvious rules. Deletions go to the front: after appends 10..20,
    // deletion 5..7 is placed before them, and deletion 3..4 with flag 1 widens it to 3..7; flag
    // 16 would have kept the two apart. Rewind rows take the minimum: 15, 18 and 12 give 12, but
    // once a rewind to -1 is merged, a later 3 does not raise it again.
    const Case cases[] = {
        { "appends of one reason widen one record",
            { { 10, 12, Measured, Appended, -1, 0 }, { 13, 15, Measured, Appended, -1, 0 },
                { 16, 20, Measured, Appended, -1, 0 } },
            { "10..20 r1 t1 f0 rw-1" } },
        { "an open end opens the record",
            { { 5, 20, Measured, Appended, -1, 0 }, { 21, -1, Measured, Appended, -1, 0 } },
            { "5..-1 r1 t1 f0 rw-1" } },
        { "a first row -1 keeps the set first row",
            { { 5, 20, Measured, Appended, -1, 0 }, { -1, 25, Measured, Appended, -1, 0 } },
            { "5..25 r1 t1 f0 rw-1" } },
        { "a record from the start stays from the start",
            { { -1, 20, Measured, Appended, -1, 0 }, { 3, 25, Measured, Appended, -1, 0 } },
            { "-1..25 r1 t1 f0 rw-1" } },
        { "bit 4 keeps records apart",
            { { 10, 12, Measured, Appended, -1, 0 }, { 13, 15, Measured, Appended, -1, 16 } },
            { "10..12 r1 t1 f0 rw-1", "13..15 r1 t1 f16 rw-1" } },
        { "modified absorbs appended",
            { { 10, 12, Measured, Appended, -1, 0 }, { 11, 11, Measured, Modified, -1, 0 } },
            { "10..12 r1 t3 f0 rw-1" } },
        { "appended does not merge into modified",
            { { 10, 12, Measured, Modified, -1, 0 }, { 13, 15, Measured, Appended, -1, 0 } },
            { "10..12 r1 t3 f0 rw-1", "13..15 r1 t1 f0 rw-1" } },
        { "an attribute record takes any type",
            { { 4, 6, Measured, 5, -1, 0 }, { 7, 9, Measured, Appended, -1, 0 } }, { "4..9 r1 t1 f0 rw-1" } },
        { "another reason is a record of its own",
            { { 10, 12, Measured, Appended, -1, 0 }, { 0, -1, ZData::ReasonUnitChanged, 0, -1, 0 } },
            { "10..12 r1 t1 f0 rw-1", "0..-1 r2 t0 f0 rw-1" } },
        { "a deletion goes before the appends",
            { { 10, 20, Measured, Appended, -1, 0 }, { 5, 7, Measured, Deleted, -1, 0 } },
            { "5..7 r1 t4 f0 rw-1", "10..20 r1 t1 f0 rw-1" } },
        { "deletions merge at the head",
            { { 10, 20, Measured, Appended, -1, 0 }, { 5, 7, Measured, Deleted, -1, 0 },
                { 3, 4, Measured, Deleted, -1, 1 } },
            { "3..7 r1 t4 f1 rw-1", "10..20 r1 t1 f0 rw-1" } },
        { "a deletion with bit 4 does not merge",
            { { 5, 7, Measured, Deleted, -1, 0 }, { 3, 4, Measured, Deleted, -1, 16 } },
            { "3..4 r1 t4 f16 rw-1", "5..7 r1 t4 f0 rw-1" } },
        { "the rewind row takes the earliest",
            { { 10, 20, Measured, Appended, -1, 0 }, { 21, 22, Measured, Appended, 15, 2 },
                { 23, 24, Measured, Appended, 18, 2 }, { 25, 26, Measured, Appended, 12, 2 } },
            { "10..26 r1 t1 f2 rw12" } },
        { "a rewind to -1 rewinds everything",
            { { 10, 20, Measured, Appended, 15, 2 }, { 21, 22, Measured, Appended, -1, 2 },
                { 23, 24, Measured, Appended, 3, 2 } },
            { "10..24 r1 t1 f2 rw-1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bundle, so a record left from the case before could merge with the
        // first change of this one.
        mBundle->mPendingChanges.clear();
        for (const Change& change : c.changes)
            mBundle->QueueChange(
                change.first, change.last, change.reason, change.type, change.rewind, change.flags);
        EXPECT_EQ(Queue(), c.queue);
    }
}

// Three appends that merge are aligned by a single pass and reported by a single event, which is
// the gain of merging them.
TEST_F(ZDataBundleQueueTest, MergedAppendsTakeOnePassAndASuspendedBundleQueuesNothing)
{
    ScriptedUpstreamAdapter& rows = NewRows(10);
    AddInput(rows, false);
    mBundle->QueueChange(0, 9, Measured, Appended);
    // Aligns the first ten rows, so that the appends queued later start right behind the aligned
    // part, at row 10.
    mBundle->ProcessPendingChange();
    ASSERT_EQ(mEvents->Take(), QStringList { "0..9 type 1" });
    // The rows must exist before the pass that aligns them: 21 rows cover the appends up to row
    // 20.
    rows.Fill(21, 2.0, 1.0);
    // Inside this loop rows is a pair of first and last row and hides the adapter of the same
    // name.
    for (auto rows : { std::make_pair(10, 12), std::make_pair(13, 15), std::make_pair(16, 20) })
        mBundle->QueueChange(rows.first, rows.second, Measured, Appended);
    mBundle->ProcessPendingChange();
    EXPECT_EQ(mEvents->Take(), QStringList { "10..20 type 1" });
    EXPECT_TRUE(mBundle->mPendingChanges.empty());

    // While suspended the bundle refuses new changes outright. Records queued before the
    // suspension are a different matter; they stay in the queue.
    mBundle->mSuspended = true;
    mBundle->QueueChange(21, 25, Measured, Appended);
    EXPECT_TRUE(mBundle->mPendingChanges.empty()) << "dropped without trace";
}

// Covers why a deletion must overtake appends that were queued first: both speak of the same row
// numbers, but the appended rows are the ones recorded after the deletion.
TEST_F(ZDataBundleQueueTest, ADeletionIsAppliedBeforeTheAppendsQueuedAheadOfIt)
{
    ScriptedUpstreamAdapter& reference = NewRows(30);
    ScriptedUpstreamAdapter& rows = NewRows(30);
    ZDataInput& input = UseTimeMode(reference, rows);
    // The open end covers all 30 rows, which gives the deletion below something aligned to remove.
    mBundle->QueueChange(0, -1, Measured, Appended);
    mBundle->FlushPendingChanges();
    ASSERT_EQ(mEvents->Take(), QStringList { "0..29 type 1" });

    // Rows 20 on were deleted and five new ones recorded, of other values.
    for (ScriptedUpstreamAdapter* scripted : { &reference, &rows }) {
        // Reference and input are cut and extended alike, because the alignment matches their
        // times. The new rows hold 3t where the old ones held 2t, so a leftover old value shows up
        // at once.
        scripted->mValues.resize(20);
        scripted->mTimes.resize(20);
        for (int t = 20; t < 25; ++t) {
            scripted->mTimes.append(ZDataValue::MakeSet(t));
            scripted->mValues.append(ZDataValue::MakeSet(3.0 * t));
        }
    }
    // Queued in the wrong order on purpose. With the deletion first, 30 aligned rows shrink to 20
    // and grow to 25; applied as queued, the deletion of 20..29 would take the new rows away too.
    mBundle->QueueChange(20, 24, Measured, Appended);
    mBundle->QueueChange(20, 29, Measured, Deleted);
    mBundle->FlushPendingChanges();

    EXPECT_EQ(mEvents->Take(), (QStringList { "20..29 type 4", "20..24 type 1" }));
    EXPECT_EQ(mBundle->AlignedRows(), 25u);
    ASSERT_EQ(input.GetCount(), 25u);
    // Row 19 is the last survivor and holds 38; rows 20 and 24 are the first and last new ones and
    // hold 60 and 72.
    for (uint32_t row : { 19u, 20u, 24u }) {
        ZDataValue value;
        input.GetValue(row, value);
        EXPECT_EQ(value.GetValue(), (row < 20 ? 2.0 : 3.0) * row) << "row " << row;
    }
}

// A completion splits the rows into blocks and raises one data event for each, so 25000 rows
// arrive as two blocks of 10000 and one of 5000.
TEST_F(ZDataBundleQueueTest, CompletingRunsInBlocksWithProgress)
{
    struct Case
    {
        const char* name;
        uint32_t rows;
        bool withProgress;
        bool workspace;
        QStringList progress;
        QStringList reports;
    };
    // The total of 4 for three blocks fits the four "2 1" lines: one step comes before the first
    // block and one follows for each block. The "0 4" line appears only when there is a workspace,
    // and 9999 rows are too few for any progress.
    const Case cases[] = {
        { "three blocks with a workspace", 25000, true, true,
            { "0 4", "1 4", "2 1", "2 1", "2 1", "2 1", "3 0" },
            { "0..9999 type 1", "10000..19999 type 1", "20000..24999 type 1" } },
        { "without a workspace", 25000, true, false, { "1 4", "2 1", "2 1", "2 1", "2 1", "3 0" },
            { "0..9999 type 1", "10000..19999 type 1", "20000..24999 type 1" } },
        { "progress not asked for", 25000, false, true, {},
            { "0..9999 type 1", "10000..19999 type 1", "20000..24999 type 1" } },
        { "too few rows for progress", 9999, true, true, {}, { "0..9998 type 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand for each case. The framework's own SetUp serves the first
        // round only to be torn down, and its final TearDown clears the last case.
        TearDown();
        SetUp();
        // Lives for one round of the loop, so the case without a workspace does not inherit the
        // one from the case before.
        std::unique_ptr<HidingWorkspace> workspace;
        if (c.workspace)
            workspace = std::make_unique<HidingWorkspace>();
        // C++ leaves open which NewRows call runs first. That does not matter here, since both
        // make the same rows.
        UseTimeMode(NewRows(int(c.rows)), NewRows(int(c.rows)));
        // Asks for seven rows more than there are; the completion has to end at the last existing
        // row, 25000 instead of 25007, and not wait for the others.
        mBundle->CompleteAlignment(c.rows + 7, c.withProgress);
        EXPECT_EQ(mEvents->TakeProgress(), c.progress);
        EXPECT_EQ(mEvents->Take(), c.reports);
        EXPECT_EQ(mBundle->AlignedRows(), c.rows);
    }
}

// Cancelling from a progress handler must reach the caller as an exception, but only after the
// progress display has been closed.
TEST_F(ZDataBundleQueueTest, ACancelledCompletionEndsTheProgressDisplayAndThrowsOn)
{
    for (bool withWorkspace : { true, false }) {
        SCOPED_TRACE(withWorkspace ? "with a workspace" : "without");
        TearDown();
        SetUp();
        std::unique_ptr<HidingWorkspace> workspace;
        if (withWorkspace)
            workspace = std::make_unique<HidingWorkspace>();
        // Two million rows that hold no values are enough, since the cancellation comes before any
        // block would read them.
        for (int i = 0; i < 2; ++i) {
            mCountOnlyRows.emplace_back();
            mCountOnlyRows.back().mCount = 2000000;
            AddInput(mCountOnlyRows.back(), false);
        }
        // Set after SetUp, which replaces the log and with it resets this field to -1. The first
        // StepDone comes ahead of the first block, so the cancellation strikes before a row is
        // aligned.
        mEvents->mCancelAtStep = ZData::ZProgressEventArgs::StepDone;
        LogCapture log;
        EXPECT_THROW(mBundle->CompleteAlignment(2000000, true), ProgressCancelException);
        // 2000000 rows in steps of 20000 make 100 steps, and the step before the first block makes
        // 101. The log ends with the "2 1" that cancelled, so no final step 3 follows.
        EXPECT_EQ(mEvents->TakeProgress(),
            withWorkspace ? QStringList({ "0 101", "1 101", "2 1" }) : QStringList({ "1 101", "2 1" }))
            << "100 steps of 20000 rows";
        EXPECT_TRUE(log.Contains("CompleteAlignment canceled"));
        // Exactly one call: the display is closed on the way out of the exception, and not a
        // second time.
        if (workspace)
            EXPECT_EQ(workspace->mHidden, 1);
        EXPECT_TRUE(mEvents->Take().isEmpty()) << "no block ran";
    }
}

// Both loops must end when a pass gets nowhere, whether because the bundle is suspended, the queue
// is empty or the remaining rows cannot be aligned.
TEST_F(ZDataBundleQueueTest, FlushesAndCompletionsEndWhenAPassMakesNoProgress)
{
    // Suspended: no pass starts.
    AddInput(NewRows(5), false);
    // Queued before the suspension, because a suspended bundle would drop the change and leave
    // nothing to test.
    mBundle->QueueChange(0, -1, Measured, Appended);
    mBundle->mSuspended = true;
    mBundle->FlushPendingChanges();
    EXPECT_EQ(mBundle->mPendingChanges.size(), 1u) << "left for when the bundle resumes";
    // The record is thrown away unprocessed so that the next flush really meets an empty queue.
    mBundle->mSuspended = false;
    mBundle->mPendingChanges.clear();

    // Nothing queued.
    mBundle->FlushPendingChanges();
    // Complete here means that nothing is waiting: it holds although the change for the five rows
    // was discarded above.
    EXPECT_TRUE(mBundle->IsAlignmentComplete());

    // The input ends in time at 4.95 while the reference goes on to 9.9: rows from 5.0 on never align.
    TearDown();
    SetUp();
    ScriptedUpstreamAdapter& reference = NewRows(100);
    // Refills the rows with a finer time step: 0.1 puts the last of the 100 reference rows at 9.9,
    // and 0.05 below puts the last input row at 4.95.
    reference.Fill(100, 1.0, 0.1);
    ScriptedUpstreamAdapter& rows = NewRows(100);
    rows.Fill(100, 1.0, 0.05);
    UseTimeMode(reference, rows);
    LogCapture log;
    mBundle->CompleteAlignment(100, false);
    // Reference row 49 lies at 4.9, inside the input's time range, while row 50 at 5.0 lies beyond
    // it, so 50 of the 100 rows align.
    EXPECT_EQ(mBundle->AlignedRows(), 50u);
    // One warning shows that the completion gives up after the first block without gain. A loop
    // that waited for row 100 would never end.
    EXPECT_EQ(log.Count(QtWarningMsg, "a block added no row"), 1);
}

// Guards the edge where the missing range is a single row, 0..0 or 9..9, which a comparison of
// first and last row that is off by one would take for empty.
TEST_F(ZDataBundleQueueTest, CompletionAlignsTheLastRow)
{
    struct Case
    {
        const char* name;
        int rows;
        int alignedBefore;
    };
    const Case cases[] = { { "a one-row bundle", 1, 0 }, { "only the last row missing", 10, 9 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        UseTimeMode(NewRows(c.rows), NewRows(c.rows));
        // With no rows to align beforehand the last row would be 0 - 1 = -1, an open end, and the
        // flush would align everything. For 9 rows the range is 0..8.
        if (c.alignedBefore > 0) {
            mBundle->QueueChange(0, c.alignedBefore - 1, ZData::ReasonUserRequested, 0);
            mBundle->FlushPendingChanges();
            ASSERT_EQ(mBundle->AlignedRows(), uint32_t(c.alignedBefore));
        }
        mBundle->CompleteAlignment(uint32_t(c.rows), false);
        EXPECT_EQ(mBundle->AlignedRows(), uint32_t(c.rows));
    }
}

// A bundle whose inputs are set asks for its rows aligned to the end; a completion of its first rows
// (an export's preview of a long run) aligns those rows in its blocks and leaves the realignment of the
// rest asked for, which the next flush does.
TEST_F(ZDataBundleQueueTest, ACompletionOfTheFirstRowsLeavesTheRestOfAnAskedRealignmentAskedFor)
{
    struct Case
    {
        const char* name;
        uint32_t completed;
        QStringList reports;
        QStringList queueAfter;
    };
    // What remains of the request 0..-1 starts where the completion stopped: 1000 rows done leave
    // 1000..-1. When all 25000 are done, 25000..-1 stays queued although it covers no row, and the
    // flush removes it.
    const Case cases[] = {
        { "the first thousand of 25000 rows", 1000, { "0..999 type 1" }, { "1000..-1 r8 t0 f0 rw-1" } },
        { "the first 15000 in two blocks", 15000, { "0..9999 type 1", "10000..14999 type 1" },
            { "15000..-1 r8 t0 f0 rw-1" } },
        { "every row", 25000, { "0..9999 type 1", "10000..19999 type 1", "20000..24999 type 1" },
            { "25000..-1 r8 t0 f0 rw-1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        UseTimeMode(NewRows(25000), NewRows(25000));
        // The open request must be queued before the completion, which then has to shorten it from
        // the front instead of dropping it or working through all of it.
        mBundle->QueueChange(0, -1, ZData::ReasonUserRequested, 0);
        mBundle->CompleteAlignment(c.completed, false);
        EXPECT_EQ(mEvents->Take(), c.reports);
        EXPECT_EQ(mBundle->AlignedRows(), c.completed);
        EXPECT_EQ(Queue(), c.queueAfter);
        mBundle->FlushPendingChanges();
        EXPECT_EQ(mBundle->AlignedRows(), 25000u) << "the rest is aligned when asked for";
        EXPECT_TRUE(mBundle->mPendingChanges.empty());
    }
}

// Tasks leave the queue in the order they came, one for each call, and a withdrawal equal to one
// already waiting is not added.
TEST_F(ZDataBundleQueueTest, AttributeTasksRunInOrderAndAWithdrawalIsNotQueuedTwice)
{
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    // Builds a task for rows 0..9 unless told otherwise, so two calls with the same code give
    // tasks that are equal in content but are separate objects.
    const auto task = [&token](int32_t code, int32_t first = 0, int32_t last = 9) {
        return std::make_unique<ZUpdateAlignedDataAttributeTaskArgs>(
            token, first, last, code, ZData::ZSelectionEventArgs());
    };
    using Args = ZUpdateAlignedDataAttributeTaskArgs;
    mBundle->QueueAttributeTask(2, task(Args::SelectionRemoved));
    mBundle->QueueAttributeTask(2, task(Args::SelectionRemoved));
    // Differs from the first withdrawal in its last row alone, 10 instead of 9, and that is enough
    // to keep it.
    mBundle->QueueAttributeTask(2, task(Args::SelectionRemoved, 0, 10));
    mBundle->QueueAttributeTask(2, task(Args::SelectionDeactivated));
    mBundle->QueueAttributeTask(1, task(Args::SelectionAdded));
    mBundle->QueueAttributeTask(1, task(Args::SelectionRemoved)); // does not fit its kind
    mBundle->QueueAttributeTask(1,
        std::make_unique<ZUpdateAlignedDataAttributeTaskArgs>(
            token, 0, 9, Args::SelectionUpdated, ZData::ZSelectionUpdatedEventArgs()));
    // Seven tasks were queued and one was dropped. The withdrawal that does not fit its kind still
    // counts; it is sorted out when it runs.
    EXPECT_EQ(mBundle->mTasks.size(), 6u) << "the second equal withdrawal is dropped";

    mBundle->RunAttributeTask();
    EXPECT_EQ(mBundle->mApplied, QStringList { "removed" }) << "one task per tick";
    while (!mBundle->mTasks.empty())
        mBundle->RunAttributeTask();
    // Six tasks leave five entries, since the misfit is taken from the queue without applying
    // anything. The list still includes the "removed" of the first call.
    EXPECT_EQ(mBundle->mApplied, (QStringList { "removed", "removed", "deactivated", "added", "updated" }));
}
