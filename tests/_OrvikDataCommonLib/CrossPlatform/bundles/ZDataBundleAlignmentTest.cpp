/*
 * Checks how a bundle aligns the rows of its inputs, by row index or against the times of a
 * reference input. Scripted adapters or recorded runs supply the rows, a change is queued on the
 * bundle, and an alignment pass works the queue off. The tests then compare three results: the
 * number of aligned rows, the values each input shows, and the row ranges announced by the
 * bundle's change event. Most checks share one fixture, which some tests tear down and set up
 * again for each case. The last test instead drives two bundles over the same recorded runs and
 * compares what they stored.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/bundles/AlignmentTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
// "first..last type" per bundle-data-changed event.
class ReportLog : public ZEventHandlerHost
{
public:
    // The delegate is bound to this object's address, so the log has to stay in place while it is
    // subscribed. The fixture therefore holds it by pointer and creates it after the bundle.
    explicit ReportLog(ZData::IDataBundle& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ReportLog::OnChanged));
    }
    // Hands out the lines and leaves the log empty, so each expectation sees just the events since
    // the previous call. Without the exchange, a second check in the same test would also see the
    // first pass's lines.
    QStringList Take() { return std::exchange(mLines, QStringList()); }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        mLines
            << QStringLiteral("%1..%2 type %3").arg(args.mFirstRow).arg(args.mLastRow).arg(args.mChangeType);
    }
};

// Rows at the given times with v = 2 t.
void FillTimes(ScriptedUpstreamAdapter& rows, const std::vector<double>& times)
{
    // The old rows are replaced, not extended, so a caller that feeds rows in portions passes the
    // whole series up to now. Nothing is announced here; the test queues the change or sends the
    // notice itself.
    rows.mValues.clear();
    rows.mTimes.clear();
    for (double t : times) {
        rows.mTimes.append(ZDataValue::MakeSet(t));
        rows.mValues.append(ZDataValue::MakeSet(2 * t));
    }
}

// Each time is a product, not a running sum, so row i gets the same double whatever the count.
// Series of growing length therefore share an identical beginning, which the tests that refill
// their rows block by block rely on.
std::vector<double> Times(int count, double period)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(i * period);
    return times;
}

// Holds one bundle, its event log, an optional outside time reference and the scripted rows. A
// test usually adds rows and inputs, calls Queue, runs a pass and then reads AlignedRows, Column
// and the log.
class ZDataBundleAlignmentTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mBundle = std::make_unique<AlignmentTestBundle>();
        mReports = std::make_unique<ReportLog>(*mBundle);
    }
    // The order matters: the log goes before the bundle it listens to, and the bundle before the
    // reference it points to. The scripted rows are kept, so tests that call this between cases
    // merely collect more of them.
    void TearDown() override
    {
        mReports.reset();
        mBundle.reset();
        mReference.reset();
        RepositoryTest::TearDown();
    }

    // References returned earlier stay valid when more rows are added, because a list does not
    // move its elements. A vector could reallocate and leave the inputs with dangling adapter
    // pointers.
    ScriptedUpstreamAdapter& NewRows()
    {
        mRows.emplace_back();
        return mRows.back();
    }
    // An input of the bundle over scripted rows (none: unconnected).
    ZDataInput& AddInput(ScriptedUpstreamAdapter* rows, bool timeAligned = false, bool separateTarget = false)
    {
        ZDataInput& input = *mBundle->GetInputAt(mBundle->AddInput(ZDataToken()));
        if (rows)
            input.AddUpstreamAdapter(rows);
        // The time passes need this; the index tests leave it off. With separateTarget the aligned
        // rows are built apart from the ones being read, which the burst test depends on.
        if (timeAligned) {
            input.SetTimeAligned(true);
            input.EnableAlignedCache(separateTarget);
        }
        return input;
    }
    // The time reference, outside the bundle's inputs: row i at time i period.
    ScriptedUpstreamAdapter& UseReference(const std::vector<double>& times)
    {
        ScriptedUpstreamAdapter& rows = NewRows();
        FillTimes(rows, times);
        mReference = std::make_unique<ZDataInput>(nullptr);
        mReference->AddUpstreamAdapter(&rows);
        // The bundle gets a plain pointer while the fixture keeps ownership, so mReference has to
        // live as long as the bundle uses it.
        mBundle->mTimeReference = mReference.get();
        return rows;
    }
    // With last at -1 the change names no end, and the pass goes as far as the available rows
    // allow. A last row of 0 or more, as in the user's request 0 to 4, bounds the pass.
    void Queue(int32_t first = 0, int32_t last = -1, int32_t reason = ZData::ReasonMeasurementDataChanged,
        int32_t type = ZData::ChangeAppended)
    {
        // As an input's data change does.
        mBundle->mAlignmentComplete = false;
        mBundle->QueueChange(first, last, reason, type);
    }
    // Time passes until the queue is empty (at most the bound).
    int AlignAllByTime(bool interleaved, bool limit = true, int bound = 1000)
    {
        // Returns the number of passes run. The bound turns a queue that never drains into failed
        // expectations afterwards instead of a test that hangs.
        int slices = 0;
        while (!mBundle->mPendingChanges.empty() && slices < bound) {
            // Unsliced, as when the alignment is completed at once: the slices have a test of their own.
            mBundle->mSliceBudget = 1e9;
            mBundle->AlignByTime(interleaved, limit);
            ++slices;
        }
        return slices;
    }
    // The input's rows as the bundle shows them.
    static std::vector<double> Column(ZDataInput& input)
    {
        // Reads up to the last written row, not up to the count, since an input can hold a further
        // row that still waits for the others. With nothing written the last row is -1 and the
        // result is empty. An unset value becomes NaN, so later values keep their row positions.
        std::vector<double> values;
        for (int32_t row = 0; row <= input.GetLastWrittenRow(); ++row) {
            ZDataValue value;
            input.GetValue(row, value);
            values.push_back(value.IsSet() ? value.GetValue() : NAN);
        }
        return values;
    }

    std::list<ScriptedUpstreamAdapter> mRows; // outlive the inputs
    // Members are destroyed in reverse order of declaration, so the log, the bundle, the reference
    // and the rows go in the same order as in TearDown. Keep that order when adding members.
    std::unique_ptr<ZDataInput> mReference;
    std::unique_ptr<AlignmentTestBundle> mBundle;
    std::unique_ptr<ReportLog> mReports;
};

// NaN never equals itself, so plain vector equality would fail on every gap. Pointwise passes each
// pair as a tuple, and also requires equal lengths. Values that are not gaps must match exactly,
// without a tolerance.
MATCHER(SameOrBothGaps, "")
{
    const double a = std::get<0>(arg);
    const double b = std::get<1>(arg);
    return (std::isnan(a) && std::isnan(b)) || a == b;
}
} // namespace

TEST_F(ZDataBundleAlignmentTest, IndexPassAlignsTheRowsEveryInputHas)
{
    struct Case
    {
        const char* name;
        std::vector<int> rows; // -1: an unconnected input
        bool limit;
        // Expected count of rows that every input has; it does not grow when the limit is off.
        uint32_t aligned;
        std::vector<int> lastWritten;
        QStringList reports;
    };
    // With 5, 8 and 12 rows the inputs share rows 0 to 4, so 5 rows are aligned either way. With
    // the limit each input stops at row 4; without it each is written to its own end, 4, 7 and 11,
    // and the report reaches the longest one. An unconnected input counts as having no rows, so
    // nothing is aligned, yet without the limit its neighbour is still written.
    const Case cases[] = {
        { "with limit", { 5, 8, 12 }, true, 5, { 4, 4, 4 }, { "0..4 type 1" } },
        { "without limit", { 5, 8, 12 }, false, 5, { 4, 7, 11 }, { "0..11 type 1" } },
        { "unconnected, limit", { 5, -1 }, true, 0, { -1, -1 }, {} },
        { "unconnected, no limit", { 5, -1 }, false, 0, { 4, -1 }, { "0..4 type 1" } },
        { "no inputs", {}, true, 0, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp before the body, so the pair is called in this
        // order. The framework's own TearDown then matches the last SetUp here.
        TearDown();
        SetUp();
        std::vector<ZDataInput*> inputs;
        for (int rows : c.rows) {
            ScriptedUpstreamAdapter* scripted = nullptr;
            if (rows >= 0) {
                scripted = &NewRows();
                scripted->Fill(uint32_t(rows), 1.0, 1.0);
            }
            inputs.push_back(&AddInput(scripted));
        }
        Queue();
        // The pass takes its work from the queue, so the change has to be queued first.
        mBundle->AlignByIndex(c.limit);
        EXPECT_EQ(mBundle->AlignedRows(), c.aligned);
        std::vector<int> lastWritten;
        for (ZDataInput* input : inputs)
            lastWritten.push_back(input->GetLastWrittenRow());
        EXPECT_EQ(lastWritten, c.lastWritten);
        EXPECT_EQ(mReports->Take(), c.reports);
        EXPECT_TRUE(mBundle->mPendingChanges.empty()) << "an index pass finishes its change";
        EXPECT_TRUE(mBundle->IsAlignmentComplete());
    }
}

// Three inputs of 20 rows are aligned, then the second is cut to 9 rows and the third grows to 25.
// The next report starts at row 8, the last row the cut input still has, and runs to row 24, the
// last row of the longest. The aligned count falls to the shortest input's 9 rows.
TEST_F(ZDataBundleAlignmentTest, AnIndexReportStartsWhereACutInputNowEnds)
{
    std::vector<ScriptedUpstreamAdapter*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(&NewRows());
        rows.back()->Fill(20, 1.0, 1.0);
        AddInput(rows.back());
    }
    Queue();
    mBundle->AlignByIndex(false);
    EXPECT_EQ(mReports->Take(), QStringList { "0..19 type 1" });
    rows[1]->Fill(9, 1.0, 1.0);
    rows[2]->Fill(25, 1.0, 1.0);
    Queue();
    mBundle->AlignByIndex(false);
    EXPECT_EQ(mReports->Take(), QStringList { "8..24 type 1" });
    EXPECT_EQ(mBundle->AlignedRows(), 9u);
}

TEST_F(ZDataBundleAlignmentTest, TimePassesHoldRowsGapsAndInterpolatedValues)
{
    const double gap = NAN;
    struct Case
    {
        const char* name;
        bool interleaved;
        std::vector<double> half; // second input's times
        uint32_t aligned;
        std::vector<double> halfColumn;
    };
    // The reference has times 0 to 9 and the second input ends at 8, so rows 0 to 8 are aligned
    // and row 9 waits. At time 3 the interleaved pass finds no row and leaves a gap, while the
    // interpolated pass takes the middle of 4 at time 2 and 8 at time 4, which is 6.
    const Case cases[] = {
        // Rows at times the reference lacks (3.5) do not appear; beyond the last time (8) waits.
        { "interleaved", true, { 0, 2, 3.5, 4, 6, 8 }, 9, { 0, gap, 4, gap, 8, gap, 12, gap, 16 } },
        { "interpolated", false, { 0, 2, 4, 6, 8 }, 9, { 0, 2, 4, 6, 8, 10, 12, 14, 16 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        UseReference(Times(10, 1.0));
        ScriptedUpstreamAdapter& full = NewRows();
        FillTimes(full, Times(10, 1.0));
        ScriptedUpstreamAdapter& half = NewRows();
        FillTimes(half, c.half);
        ZDataInput& fullInput = AddInput(&full, true);
        ZDataInput& halfInput = AddInput(&half, true);
        Queue();
        AlignAllByTime(c.interleaved);
        EXPECT_EQ(mBundle->AlignedRows(), c.aligned);
        EXPECT_EQ(Column(fullInput), (std::vector<double> { 0, 2, 4, 6, 8, 10, 12, 14, 16 }))
            << "limited to the rows every input has";
        EXPECT_THAT(Column(halfInput), testing::Pointwise(SameOrBothGaps(), c.halfColumn));
        EXPECT_EQ(mReports->Take(), QStringList { "0..8 type 1" });

        // The input gets to the reference's last time: the next pass aligns that row.
        half.mTimes.append(ZDataValue::MakeSet(9));
        half.mValues.append(ZDataValue::MakeSet(18));
        // Queued from row 9 on, so the report must name that one row and not the nine aligned
        // before. Its value is 2 times 9, now found as a row in both modes.
        Queue(9);
        AlignAllByTime(c.interleaved);
        EXPECT_EQ(mBundle->AlignedRows(), 10u);
        EXPECT_EQ(Column(halfInput).back(), 18.0);
        EXPECT_EQ(mReports->Take(), QStringList { "9..9 type 1" });
    }
}

// A run recorded into a bundle interleaved by time: its private time input gets each block of merged
// times as the inputs get their rows. Each block aligns its own rows, once, whichever notice comes
// first; times changed inside the aligned rows align again from the first changed row only.
TEST_F(ZDataBundleAlignmentTest, TheRunsTimesAppendedAlignOnlyTheirRows)
{
    struct Case
    {
        const char* name;
        bool timesFirst;
    };
    const Case cases[] = { { "times first", true }, { "inputs first", false } };
    constexpr int Block = 500;
    constexpr int Blocks = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ScriptedUpstreamAdapter& times = NewRows();
        ScriptedUpstreamAdapter& sound = NewRows();
        ScriptedUpstreamAdapter& power = NewRows();
        // The bundle owns its time input, and deletes it.
        auto* timeInput = new ZDataInput(nullptr);
        timeInput->AddUpstreamAdapter(&times);
        mBundle->mTimeInput = timeInput;
        // The same input is both the bundle's own time input and its reference, so a notice about
        // it is a notice about the reference's times.
        mBundle->mTimeReference = timeInput;
        ZDataInput& soundInput = AddInput(&sound, true);
        ZDataInput& powerInput = AddInput(&power, true);
        int64_t reported = 0;
        for (int block = 0; block < Blocks; ++block) {
            const int first = block * Block;
            const int last = first + Block - 1;
            const std::vector<double> now = Times(last + 1, 0.01);
            // The rows are refilled before the notice goes out, so the bundle finds them when it
            // handles the change. In block 1 the notice covers rows 500 to 999, while the series
            // passed to FillTimes runs from row 0.
            const auto tellTimes = [&] {
                FillTimes(times, now);
                ZData::ZDataChangedEventArgs appended(first, last, ZData::ChangeAppended);
                mBundle->OnInputDataChanged(*timeInput, appended);
            };
            if (c.timesFirst)
                tellTimes();
            for (auto* input : { &soundInput, &powerInput }) {
                FillTimes(input == &soundInput ? sound : power, now);
                ZData::ZDataChangedEventArgs appended(first, last, ZData::ChangeAppended);
                mBundle->OnInputDataChanged(*input, appended);
            }
            if (!c.timesFirst)
                tellTimes();
            // Checked before the pass empties the queue. A change that starts before the block, or
            // one flagged to rewind, would align rows of earlier blocks again.
            for (const ZPendingChange& change : mBundle->mPendingChanges) {
                EXPECT_GE(change.mFirstRow, first) << "block " << block;
                EXPECT_EQ(change.mFlags & ZPendingChange::FlagRewind, 0u) << "block " << block;
            }
            AlignAllByTime(true);
            ASSERT_EQ(mBundle->AlignedRows(), uint32_t(last + 1));
            // Each line is cut back into its range: "500..999 type 1" yields 500 and 999, which is
            // 500 rows because both ends count.
            for (const QString& line : mReports->Take()) {
                const QStringList rows = line.section(QLatin1Char(' '), 0, 0).split(QStringLiteral(".."));
                reported += rows.at(1).toInt() - rows.at(0).toInt() + 1;
            }
        }
        // Six blocks of 500 rows give 3000. A larger sum means some rows were announced twice, a
        // smaller one that some were not announced.
        EXPECT_EQ(reported, int64_t(Block) * Blocks) << "rows reported per recorded row: more than one";
        const std::vector<double> column = Column(powerInput);
        ASSERT_EQ(column.size(), size_t(Block * Blocks));
        for (size_t row = 0; row < column.size(); ++row)
            ASSERT_DOUBLE_EQ(column[row], 2 * 0.01 * double(row)) << "row " << row;

        // Times of the last block changed: the rows from the first changed one align again.
        const int changed = Block * Blocks - 200;
        // The changed row is 3000 - 200 = 2800, inside the last block, which began at row 2500.
        // The report must start at 2800, neither at the block's first row nor at row 0.
        ZData::ZDataChangedEventArgs modified(changed, Block * Blocks - 1, ZData::ChangeModified);
        mBundle->OnInputDataChanged(*timeInput, modified);
        ASSERT_FALSE(mBundle->mPendingChanges.empty());
        EXPECT_EQ(mBundle->mPendingChanges.front().mFirstRow, changed);
        AlignAllByTime(true);
        EXPECT_EQ(mReports->Take(),
            QStringList { QStringLiteral("%1..%2 type 1").arg(changed).arg(Block * Blocks - 1) });
        // The notice claims a change, but the stored times are the same, so aligning rows 2800 to
        // 2999 again must give back exactly the column read before.
        EXPECT_EQ(Column(powerInput), column);
    }
}

TEST_F(ZDataBundleAlignmentTest, TimePassEdges)
{
    // Without inputs every row of the reference is aligned.
    UseReference(Times(6, 1.0));
    Queue();
    AlignAllByTime(false);
    EXPECT_EQ(mBundle->AlignedRows(), 6u);
    EXPECT_EQ(mReports->Take(), QStringList { "0..5 type 1" });

    // A user's request aligns up to its own last row.
    TearDown();
    SetUp();
    UseReference(Times(10, 1.0));
    ScriptedUpstreamAdapter& rows = NewRows();
    FillTimes(rows, Times(10, 1.0));
    AddInput(&rows, true);
    // The reference and the input both have ten rows, so the request's own end at row 4 is what
    // stops the pass after five. The request is queued with type 0 and still reported as type 1.
    Queue(0, 4, ZData::ReasonUserRequested, 0);
    AlignAllByTime(true);
    EXPECT_EQ(mBundle->AlignedRows(), 5u);
    EXPECT_EQ(mReports->Take(), QStringList { "0..4 type 1" });
}

TEST_F(ZDataBundleAlignmentTest, BurstFramesAreAnnouncedOnceWhenEveryInputFinished)
{
    UseReference(Times(5, 1.0));
    ScriptedUpstreamAdapter& rows = NewRows();
    FillTimes(rows, Times(5, 1.0));
    // The separate target keeps the new frame apart from the rows that can be read, so the count
    // can stay 0 while the segment is open.
    ZDataInput& input = AddInput(&rows, true, true);
    mBundle->mBurstMode = 1;
    mBundle->mAllInputsSegmentFinished = false;
    Queue();
    AlignAllByTime(true);
    EXPECT_TRUE(mReports->Take().isEmpty()) << "a segment is open";
    EXPECT_EQ(input.GetCount(), 0u) << "the frame is built out of sight";

    // The second pass needs both the finished state and a frame-complete change in the queue. The
    // single report then covers the whole frame, rows 0 to 4, and the five rows become readable.
    mBundle->mAllInputsSegmentFinished = true;
    Queue(0, -1, ZData::ReasonMeasurementDataChanged, ZData::ChangeFrameComplete);
    AlignAllByTime(true);
    EXPECT_EQ(mReports->Take(), QStringList { "0..4 type 8" });
    EXPECT_EQ(input.GetCount(), 5u) << "the finished frame became the one read";
}

TEST_F(ZDataBundleAlignmentTest, AFailedInterpolationLeavesAGapAndTheRowsInStep)
{
    UseReference(Times(10, 1.0));
    ScriptedUpstreamAdapter& full = NewRows();
    FillTimes(full, Times(10, 1.0));
    ScriptedUpstreamAdapter& single = NewRows();
    FillTimes(single, { 5 }); // one row: nothing before it can be extrapolated
    ZDataInput& fullInput = AddInput(&full, true);
    ZDataInput& singleInput = AddInput(&single, true);
    Queue();
    AlignAllByTime(false);
    // The single row lies at time 5. Rows 0 to 4 have no earlier row to work from and become gaps,
    // row 5 is found with value 10, and row 6 lies past that input's end and waits. So rows 0 to
    // 5, six in all, are aligned.
    EXPECT_EQ(mBundle->AlignedRows(), 6u);
    EXPECT_EQ(singleInput.GetCount(), 6u) << "one entry per reference row";
    EXPECT_EQ(fullInput.GetCount(), 7u)
        << "the row that waits for the other input is kept, not written twice";
    const double gap = NAN;
    EXPECT_THAT(Column(singleInput),
        testing::Pointwise(SameOrBothGaps(), std::vector<double> { gap, gap, gap, gap, gap, 10 }));
    // The full input holds seven entries, but its last written row is 5, so the column ends with 2
    // times 5. A skipped gap in the other input would have shifted rows against each other.
    EXPECT_EQ(Column(fullInput).back(), 10.0) << "the values stay with their times";
}

TEST_F(ZDataBundleAlignmentTest, RandomRatesAlignToTheReferencesTimes)
{
    // The fixed seed makes each run draw the same rates and batches, so a failure can be repeated.
    std::mt19937 random(68);
    std::uniform_real_distribution<double> rate(1.0, 1000.0);
    std::uniform_int_distribution<int> batch(1, 40);
    for (int round = 0; round < 6; ++round) {
        for (bool interleaved : { true, false }) {
            SCOPED_TRACE(
                testing::Message() << "round " << round << (interleaved ? " interleaved" : " interpolated"));
            TearDown();
            SetUp();
            const double seconds = 0.25;
            std::vector<double> periods;
            for (int i = 0; i < 3; ++i)
                periods.push_back(1.0 / rate(random));
            // Two extra rows put the last time beyond 0.25 s and leave at least two rows even at
            // the slowest rate: at 1 row per second there are 0 + 2 rows, at times 0 and 1.
            std::vector<std::vector<double>> times;
            for (double period : periods)
                times.push_back(Times(int(seconds / period) + 2, period));
            // The reference is the first input's clock.
            ScriptedUpstreamAdapter& reference = UseReference({});
            std::vector<ScriptedUpstreamAdapter*> rows;
            std::vector<ZDataInput*> inputs;
            for (int i = 0; i < 3; ++i) {
                rows.push_back(&NewRows());
                inputs.push_back(&AddInput(rows.back(), true));
            }
            // Feed every input its rows in random batches, aligning after each.
            std::vector<size_t> fed(3, 0);
            while (fed[0] < times[0].size() || fed[1] < times[1].size() || fed[2] < times[2].size()) {
                for (size_t i = 0; i < 3; ++i) {
                    // The minimum stops each input at its own end, so one that finishes early
                    // keeps its full series while the others are still being fed.
                    fed[i] = std::min(times[i].size(), fed[i] + size_t(batch(random)));
                    FillTimes(
                        *rows[i], std::vector<double>(times[i].begin(), times[i].begin() + long(fed[i])));
                }
                // The reference gets exactly the rows fed to the first input, so it never runs
                // ahead of it. Queueing from row 0 after each batch also makes the passes cope
                // with rows aligned earlier.
                FillTimes(reference, std::vector<double>(times[0].begin(), times[0].begin() + long(fed[0])));
                Queue(0);
                AlignAllByTime(interleaved);
            }
            const uint32_t aligned = mBundle->AlignedRows();
            ASSERT_GT(aligned, 0u);
            for (int i = 0; i < 3; ++i) {
                // The count may exceed the aligned rows, as an input can hold a row that waits for
                // a slower one. The last written row may not, because the passes are limited.
                ASSERT_GE(inputs[size_t(i)]->GetCount(), aligned);
                ASSERT_EQ(inputs[size_t(i)]->GetLastWrittenRow(), int32_t(aligned) - 1);
                for (uint32_t row = 0; row < aligned; ++row) {
                    ZDataValue value;
                    inputs[size_t(i)]->GetValue(row, value);
                    // Values are linear in time, so found and interpolated rows alike must be
                    // twice the reference's time, up to rounding. Interleaved passes may leave a
                    // gap where an input has no row at that time.
                    const double expected = 2 * times[0][row];
                    if (interleaved && value.IsUnset())
                        continue;
                    ASSERT_TRUE(value.IsSet()) << "input " << i << " row " << row;
                    EXPECT_NEAR(value.GetValue(), expected, 1e-12) << "input " << i << " row " << row;
                }
            }
        }
    }
}

namespace {
// A recorded column: a time and a value per row, NaN times stored unset; the values' flags, when given.
struct Recorded
{
    std::vector<double> times;
    std::vector<double> values;
    // Empty means no flags at all; otherwise it needs one entry per row.
    std::vector<uint32_t> flags;
};

// Values are computed from the regular times. A test that shifts the times afterwards leaves the
// values as they were, so a row taken from the wrong place can show up in its value.
Recorded Steady(int rows, double start, double period, const std::function<double(double)>& value)
{
    Recorded column;
    for (int i = 0; i < rows; ++i) {
        const double t = start + i * period;
        column.times.push_back(t);
        column.values.push_back(value(t));
    }
    return column;
}

double Twice(double t)
{
    return 2 * t;
}

// Each input's aligned rows as stored, attribute and the value's bits, and its last written row.
std::vector<std::vector<std::pair<uint32_t, uint64_t>>> StoredRows(AlignmentTestBundle& bundle)
{
    std::vector<std::vector<std::pair<uint32_t, uint64_t>>> inputs;
    for (int i = 0; i < bundle.GetInputCount(); ++i) {
        ZDataInput& input = *bundle.GetInputAt(i);
        uint32_t count = input.GetCount();
        QVector<ZDataValue> values;
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(input.GetValues(0, count, values), uint32_t(ZData::NoError));
        std::vector<std::pair<uint32_t, uint64_t>> rows;
        for (const ZDataValue& value : qAsConst(values)) {
            const double number = value.GetValue();
            uint64_t bits = 0;
            // Comparing bits lets a NaN equal the same NaN and tells 0.0 from -0.0, neither of
            // which a comparison of doubles does.
            std::memcpy(&bits, &number, sizeof bits);
            rows.emplace_back(value.GetAttribute(), bits);
        }
        // An extra entry after the rows carries the last written row, so a difference there is
        // found by the same comparison.
        rows.emplace_back(uint32_t(input.GetLastWrittenRow()), 0);
        inputs.push_back(rows);
    }
    return inputs;
}

// Where two bundles' stored rows first differ; empty when they do not.
std::string FirstDifference(AlignmentTestBundle& a, AlignmentTestBundle& b)
{
    const auto left = StoredRows(a);
    const auto right = StoredRows(b);
    if (left.size() != right.size())
        return "input counts differ";
    for (size_t i = 0; i < left.size(); ++i) {
        // Sizes are compared first, so the row loop can index both sides. The counts in the
        // message include the extra entry: six stored rows read as 7.
        if (left[i].size() != right[i].size())
            return "input " + std::to_string(i) + ": " + std::to_string(left[i].size()) + " rows against "
                + std::to_string(right[i].size());
        for (size_t r = 0; r < left[i].size(); ++r) {
            if (left[i][r] != right[i][r])
                return "input " + std::to_string(i) + " row " + std::to_string(r);
        }
    }
    return {};
}
} // namespace

// Aligning a block of rows per input through its read window writes, row for row, what aligning one
// row of every input at a time writes: found rows as references, gaps, interpolated values, rows
// before an input's first time (extrapolated), rows waiting at an input's end, unset times and NaN
// values, windows moving and the write cache filling mid-block, data arriving in batches.
TEST_F(ZDataBundleAlignmentTest, BlocksOfRowsAlignAsRowByRow)
{
    const double nan = NAN;
    Recorded withHoles = Steady(12500, 0.0, 0.001, Twice);
    // Times and values lose the same range, so the pairs stay matched. Rows 5000 to 6999 are taken
    // out, leaving no times from 5.0 to just under 7.0.
    withHoles.times.erase(withHoles.times.begin() + 5000, withHoles.times.begin() + 7000);
    withHoles.values.erase(withHoles.values.begin() + 5000, withHoles.values.begin() + 7000);
    Recorded nanValues = Steady(12500, 0.0, 0.0015, Twice);
    // The times stay valid and the values are stored as set although they are NaN, which is a
    // different case from an unset value.
    for (size_t i = 0; i < nanValues.values.size(); i += 997)
        nanValues.values[i] = nan;
    Recorded unsetTime = Steady(12500, 0.0, 0.001, Twice);
    unsetTime.times[8345] = nan;
    Recorded repeated = Steady(12500, 0.0, 0.001, Twice);
    // Rows 300, 4300, 8300 and 12300 take over the time of the row before. Starting at 300 keeps
    // the index i - 1 valid.
    for (size_t i = 300; i < repeated.times.size(); i += 4000)
        repeated.times[i] = repeated.times[i - 1];
    // Times off the reference's by about the tolerance, on either side of it, and values marked as
    // previews or as literal rows here and there.
    Recorded nearTolerance = Steady(12000, 0.0, 0.001, Twice);
    const double offsets[] = { 0.0, 0.5e-9, 0.999e-9, 1e-9, 1.001e-9, 2e-9, -0.999e-9, -1.001e-9 };
    // In each run of 97 rows the first 60 stay exact and the others take an offset by row number:
    // row 60 gets 1.001e-9 and row 62 gets -0.999e-9. The offsets are far smaller than the 0.001
    // between rows, so the times still rise.
    for (size_t i = 0; i < nearTolerance.times.size(); ++i)
        nearTolerance.times[i] += i % 97 < 60 ? 0.0 : offsets[i % 8];
    Recorded flagged = Steady(6001, 0.0, 0.002, Twice);
    flagged.flags.resize(flagged.times.size(), 0);
    // Every seventh row is flagged, by turns: 0 and 14 as literal rows, 7 and 21 as previews. Both
    // kinds must come through the alignment the same way in both bundles.
    for (size_t i = 0; i < flagged.flags.size(); i += 7)
        flagged.flags[i] = i % 2 ? ZData::AttributePreview : ZData::AttributeLiteralRow;
    // Near zero a difference of times can be the tolerance exactly: 1e-9 against 0 is no match.
    Recorded exactReference = Steady(3000, -2000.0, 1.0, Twice);
    // With start -2000 and period 1, row 2000 is the one at time 0.
    exactReference.times[2000] = 1e-9;
    const Recorded exactInput = Steady(3000, -2000.0, 1.0, Twice);
    std::mt19937 random(124);
    std::uniform_real_distribution<double> jitter(0.0002, 0.0018);
    Recorded uneven;
    // Steps between 0.2 and 1.8 ms rarely meet the reference's times. The sine makes an
    // interpolated value depend on which two rows were used, which a straight line would hide.
    for (double t = 0.0; t < 12.5; t += jitter(random)) {
        uneven.times.push_back(t);
        uneven.values.push_back(std::sin(t));
    }
    struct Case
    {
        const char* name;
        std::vector<Recorded> columns; // the first is the time reference's
        bool referenceOutside; // the reference is no input of the bundle
        // Number of portions in which the rows are appended, with an alignment after each.
        int batches;
    };
    const Case cases[] = {
        { "same, half and uneven rates",
            { Steady(12000, 0.0, 0.001, Twice), Steady(12000, 0.0, 0.001, Twice),
                Steady(6001, 0.0, 0.002, Twice), uneven },
            false, 1 },
        { "late start, early end, a hole",
            { Steady(12000, 0.0, 0.001, Twice), Steady(5000, 3.0005, 0.001, Twice),
                Steady(8000, 0.0, 0.001, Twice), withHoles },
            false, 1 },
        { "NaN values, an unset time, repeated times",
            { repeated, nanValues, unsetTime, Steady(12000, 0.0, 0.001, Twice) }, false, 1 },
        { "times about the tolerance off, flagged values",
            { Steady(12000, 0.0, 0.001, Twice), nearTolerance, flagged, Steady(3000, 0.0, 0.004, Twice) },
            false, 3 },
        { "a time the tolerance off", { exactReference, exactInput }, false, 1 },
        { "batches, the reference outside",
            { Steady(6000, 0.0, 0.001, Twice), Steady(3001, 0.0, 0.002, Twice),
                Steady(4500, 0.0004, 0.0013, Twice), Steady(6000, 0.0, 0.001, Twice) },
            true, 23 },
    };
    for (const Case& c : cases) {
        for (bool interleaved : { true, false }) {
            for (bool limit : { true, false }) {
                SCOPED_TRACE(testing::Message()
                    << c.name << (interleaved ? ", interleaved" : ", interpolated")
                    << (limit ? ", limited" : ", unlimited"));
                TearDown();
                SetUp();
                std::vector<ZDataSet*> runs;
                std::vector<WatchedMeasurement*> sources;
                // Both bundles read these same runs, so the way of aligning is the one thing in
                // which they differ.
                for (size_t i = 0; i < c.columns.size(); ++i) {
                    sources.push_back(Register(1007, QStringLiteral("column %1").arg(i)));
                    runs.push_back(sources.back()->Add(1));
                }
                std::unique_ptr<AlignmentTestBundle> bundles[2];
                std::unique_ptr<ReportLog> reports[2];
                std::unique_ptr<ZDataInput> outside[2];
                for (int b = 0; b < 2; ++b) {
                    bundles[b] = std::make_unique<AlignmentTestBundle>();
                    bundles[b]->mAlignsInBlocks = b == 0;
                    reports[b] = std::make_unique<ReportLog>(*bundles[b]);
                    // With the reference outside, the first column is skipped here and connected
                    // to its own input below.
                    for (size_t i = c.referenceOutside ? 1 : 0; i < c.columns.size(); ++i) {
                        ZDataInput& input = *bundles[b]->GetInputAt(bundles[b]->AddInput(ZDataToken()));
                        input.SetDataConnection(sources[i], runs[i]->GetID(), false);
                        // The block path reads through this window, so without it the comparison
                        // would not exercise what it is meant to.
                        ASSERT_TRUE(input.IsUsingReadWindow());
                        input.SetTimeAligned(true);
                        input.EnableAlignedCache(false);
                    }
                    if (c.referenceOutside) {
                        outside[b] = std::make_unique<ZDataInput>(nullptr);
                        outside[b]->SetDataConnection(sources[0], runs[0]->GetID(), false);
                        bundles[b]->mTimeReference = outside[b].get();
                    } else {
                        bundles[b]->mTimeReference = bundles[b]->GetInputAt(0);
                    }
                }
                std::vector<size_t> fed(c.columns.size(), 0);
                for (int batch = 1; batch <= c.batches; ++batch) {
                    for (size_t i = 0; i < c.columns.size(); ++i) {
                        const Recorded& column = c.columns[i];
                        // Multiplying before dividing spreads the remainder and makes the last
                        // portion end exactly at the size. For 3001 rows in 23 batches the ends
                        // are 130, 260 and so on up to 3001.
                        const size_t to = column.times.size() * size_t(batch) / size_t(c.batches);
                        QVector<ZDataValue> times;
                        QVector<ZDataValue> values;
                        for (size_t r = fed[i]; r < to; ++r) {
                            times.append(std::isnan(column.times[r]) ? ZDataValue()
                                                                     : ZDataValue::MakeSet(column.times[r]));
                            values.append(ZDataValue(
                                ZDataValue::StateSet | (column.flags.empty() ? 0u : column.flags[r]),
                                column.values[r]));
                        }
                        fed[i] = to;
                        ASSERT_EQ(runs[i]->AppendValues(times, values), uint32_t(ZData::NoError));
                    }
                    for (auto& bundle : bundles) {
                        bundle->mAlignmentComplete = false;
                        bundle->QueueChange(
                            0, -1, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
                        for (int slices = 0; !bundle->mPendingChanges.empty() && slices < 100; ++slices) {
                            bundle->mSliceBudget = 1e9;
                            bundle->AlignByTime(interleaved, limit);
                        }
                    }
                    // Compared after each batch, so a divergence is reported with the batch in
                    // which it began; the stored rows are compared once at the end.
                    ASSERT_EQ(bundles[0]->mLastAlignedRow, bundles[1]->mLastAlignedRow) << "batch " << batch;
                }
                // Rows once written stay: the last batch's rows hold every batch's.
                EXPECT_EQ(FirstDifference(*bundles[0], *bundles[1]), "");
                // Two bundles that aligned nothing would also be equal, so a minimum shows that
                // rows really were compared. It also takes in row 2000, where the exact tolerance
                // case lies.
                EXPECT_GT(bundles[0]->AlignedRows(), 2000u);
                EXPECT_EQ(reports[0]->Take(), reports[1]->Take());
                // Released by hand because the arrays would otherwise be destroyed in reverse
                // order of declaration, the outside reference first, while a bundle still points
                // to it.
                for (int b = 0; b < 2; ++b) {
                    reports[b].reset();
                    bundles[b].reset();
                    outside[b].reset();
                }
            }
        }
    }
}
