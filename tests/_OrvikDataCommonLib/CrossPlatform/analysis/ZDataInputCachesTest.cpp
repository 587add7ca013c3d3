/*
 * Checks the two stores a data input keeps between its reader and its upstream. Aligned rows are
 * appended to a write cache, reach the aligned cache when it is flushed, and are read back as
 * values of their own or as references to upstream rows. The read window holds a stretch of
 * upstream rows in memory, and an adapter that counts reads shows whether a request was met from
 * it. In the prepared upstream data the value of a row is its row number, so a value read back
 * tells which row it came from.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/CountingReadAdapter.h"
#include "tests/support/analysis/RecordingInputOwner.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"
#include "tests/support/data/AppendRows.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <limits>
#include <memory>

namespace {
constexpr uint32_t UpstreamRows = 30000;

// An input whose caches live on a disk that holds only so many bytes.
class SmallDiskInput : public ZDataInput
{
public:
    explicit SmallDiskInput(int64_t limit)
        : ZDataInput(nullptr)
        , mLimit(limit)
    {
    }
    // Not owned: it points to the file handed to the input, stays null until the input asks for
    // one, and must not be used after the input has let go of that file.
    LimitedMappedFile* mFile = nullptr;

protected:
    std::unique_ptr<IMappedFile> CreateCacheFile() override
    {
        auto file = std::make_unique<LimitedMappedFile>(mLimit);
        // The address is noted before ownership leaves with the return value, so that a test can
        // change the limit later.
        mFile = file.get();
        return file;
    }

private:
    int64_t mLimit;
};

QVector<ZDataValue> AllRows(ZDataInput& input)
{
    // The count is passed on by reference and may come back smaller. An empty input gives an empty
    // vector without a read.
    uint32_t count = input.GetCount();
    QVector<ZDataValue> rows;
    if (count > 0)
        input.GetValues(0, count, rows);
    return rows;
}

// The flag makes the value itself the row's content, even when the row is appended together with
// an upstream index.
ZDataValue Literal(double value)
{
    ZDataValue literal = ZDataValue::MakeSet(value);
    literal.AddFlags(ZData::AttributeLiteralRow);
    return literal;
}

class ZDataInputCachesTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mUpstream.Fill(UpstreamRows, 1.0, 0.01);
    }
    void TearDown() override
    {
        // The input goes before the repository is torn down, since it may still be connected to a
        // source in there.
        mInput.reset();
        RepositoryTest::TearDown();
    }

    // An input over the scripted rows (value i at time 0.01 i), aligned into one cache.
    void Align(ZDataInput& input)
    {
        // The upstream must outlive the input. A test's local input does end before this fixture's
        // member is destroyed.
        input.AddUpstreamAdapter(&mUpstream);
        input.EnableAlignedCache(false);
    }

    static double ValueAt(ZDataInput& input, uint32_t row)
    {
        ZDataValue value;
        // A failed read gives NaN, which equals nothing, so the comparison in the test fails
        // instead of passing by chance.
        return input.GetValue(row, value) == ZData::NoError ? value.GetValue()
                                                            : std::numeric_limits<double>::quiet_NaN();
    }

    // A measurement with one run of v = i at t = 0.01 i, read through an input whose chain counts the
    // reads that reach the run.
    ZDataInput& WindowedInput(uint32_t rows)
    {
        WatchedMeasurement* source = Register(1007, QStringLiteral("position"));
        mRun = source->Add(1);
        AppendRows(*mRun, rows, 0.01);
        // The source is connected first and the counter added after it, so that the counter sees
        // the reads the input sends on to the run.
        mInput = std::make_unique<ZDataInput>(&mOwner);
        mInput->SetDataConnection(source, mRun->GetID(), false);
        mCounter = new CountingReadAdapter;
        mInput->AddUpstreamAdapter(mCounter);
        return *mInput;
    }

    ScriptedUpstreamAdapter mUpstream;
    RecordingInputOwner mOwner;
    // This and the counter are null until WindowedInput has run.
    ZDataSet* mRun = nullptr;
    CountingReadAdapter* mCounter = nullptr;
    std::unique_ptr<ZDataInput> mInput;
};
} // namespace

TEST_F(ZDataInputCachesTest, TheWriteCacheFlushesAtTenThousandRowsAndOnRequest)
{
    ZDataInput input(nullptr);
    Align(input);
    EXPECT_EQ(input.GetCount(), 0u) << "an aligned input reads its cache, not the upstream";
    for (int32_t row = 0; row < 10000; ++row)
        ASSERT_EQ(input.AppendAlignedRow(ZDataValue::MakeSet(0.0), row), uint32_t(ZData::NoError));
    // The aligned row count covers flushed rows. Ten thousand rows fill the write cache without
    // flushing it, so the count is still 0; row 10000 finds the cache full and causes the flush.
    EXPECT_EQ(input.GetAlignedRowCount(), 0u);
    ASSERT_EQ(input.AppendAlignedRow(ZDataValue::MakeSet(0.0), 10000), uint32_t(ZData::NoError));
    EXPECT_EQ(input.GetAlignedRowCount(), 10000u) << "the full write cache is flushed before the next row";
    EXPECT_EQ(input.FlushWriteCache(), uint32_t(ZData::NoError));
    EXPECT_EQ(input.GetAlignedRowCount(), 10001u);
    EXPECT_EQ(input.GetCount(), 10001u);
    // Row 10000 was the one left waiting. It refers to upstream row 10000, whose value is 10000.
    EXPECT_EQ(ValueAt(input, 10000), 10000.0);
}

// The write cache starts small and grows as rows come: every row written before, across and after each
// growth and each flush of a full cache reads back in its place, by either append.
TEST_F(ZDataInputCachesTest, RowsWrittenAcrossTheGrowthOfTheWriteCacheReadBackInTheirPlaces)
{
    const int first = ZDataInput::FirstWriteCacheRows;
    const int full = ZDataInput::WriteCacheRows;
    // The counts lie just below, at and just above the first size and the full size, where an
    // index wrong by one would lose or shift a row; the last one passes through two full flushes
    // and begins to fill the cache again.
    const int counts[]
        = { 1, first - 1, first, first + 1, 2 * first + 1, full - 1, full, full + 1, 2 * full + first + 3 };
    for (int count : counts) {
        ZDataInput input(nullptr);
        Align(input);
        for (int row = 0; row < count; ++row) {
            // Every third row a literal value, the others a reference to the upstream row.
            const uint32_t written = row % 3 == 1 ? input.AppendCachedValue(Literal(-row))
                                                  : input.AppendAlignedRow(ZDataValue::MakeSet(0.0), row);
            ASSERT_EQ(written, uint32_t(ZData::NoError)) << count << " rows, row " << row;
        }
        // Counts the waiting rows as well as the flushed ones, so it matches the appends before a
        // flush is asked for.
        EXPECT_EQ(input.GetWrittenAlignedRowCount(), uint32_t(count));
        // A full cache is flushed before the row after it.
        EXPECT_EQ(input.GetAlignedRowCount(), uint32_t((count - 1) / full * full)) << count << " rows";
        ASSERT_EQ(input.FlushWriteCache(), uint32_t(ZData::NoError));
        const QVector<ZDataValue> rows = AllRows(input);
        ASSERT_EQ(rows.size(), count);
        // Literal rows hold the negative of their row number, so a literal read as a reference, or
        // the reverse, shows in the sign: row 4 has to read -4 and row 5 has to read 5.
        for (int row = 0; row < count; ++row)
            ASSERT_EQ(rows[row].GetValue(), row % 3 == 1 ? -row : row) << count << " rows, row " << row;
    }
}

// Literal rows hold their value, references read the upstream's row when they are read, and the
// reads that look a row up by its key have nothing to find in aligned rows.
TEST_F(ZDataInputCachesTest, AlignedRowsHoldValuesOrReferToUpstreamRows)
{
    ZDataInput input(nullptr);
    Align(input);
    // An index of 0 or more makes the row a reference and its own value is ignored, so this reads
    // 7, not 1.5. With -1 the row holds its value, 2.5. The literal flag wins over index 9 and
    // gives 3.5. An unset value with -1 is an empty row that reads as 0.
    input.AppendAlignedRow(ZDataValue::MakeSet(1.5), 7);
    input.AppendAlignedRow(ZDataValue::MakeSet(2.5), -1);
    input.AppendAlignedRow(Literal(3.5), 9);
    input.AppendAlignedRow(ZDataValue(), -1);
    input.AppendAlignedRow(ZDataValue::MakeSet(0.0), 6);
    input.FlushWriteCache();
    // Changed after the flush: the last row reads 40 and not 6, because a reference is followed at
    // the time of the read.
    mUpstream.mValues[6] = ZDataValue::MakeSet(40.0);

    const QVector<double> expected { 7.0, 2.5, 3.5, 0.0, 40.0 };
    QVector<double> read;
    for (const ZDataValue& row : AllRows(input))
        read.append(row.GetValue());
    EXPECT_EQ(read, expected);
    ZDataValue value;
    uint32_t index = 0;
    EXPECT_EQ(input.GetValueAt(ZDataValue::MakeSet(0.07), index, value), uint32_t(ZData::InvalidOperation));
    EXPECT_EQ(input.MapValue(ZDataValue::MakeSet(1.0), value), uint32_t(ZData::InvalidOperation));
    ASSERT_EQ(input.GetLastValue(value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 40.0);
    // Five rows were appended, so 4 is the last valid row number.
    EXPECT_EQ(input.GetValue(5, value), uint32_t(ZData::InvalidIndex));

    bool empty = false;
    // Row 3 was appended without a value and is empty. The range that starts at row 2 holds the
    // literal 3.5 and is not.
    ASSERT_EQ(input.IsInputRangeEmpty(3, 1, empty), uint32_t(ZData::NoError));
    EXPECT_TRUE(empty);
    ASSERT_EQ(input.IsInputRangeEmpty(2, 2, empty), uint32_t(ZData::NoError));
    EXPECT_FALSE(empty);

    struct Search
    {
        const char* mWhat;
        int32_t mFound;
        int32_t mExpected;
    };
    // Only rows 0 and 4 are references, to upstream rows 7 and 6. A search passes over the others,
    // row 2 included, although it was appended with index 9: forward from row 1 it stops at row 4,
    // and backward from row 3 at row 0. A start past the end finds nothing forward, while backward
    // it begins at the last row.
    const Search searches[] = {
        { "row referring to upstream row 6", input.FindAlignedRowOfIndex(6), 4 },
        { "row referring to upstream row 8", input.FindAlignedRowOfIndex(8), -1 },
        { "reference at or after row 1", input.GetReferencedIndexNearRow(1, true), 6 },
        { "reference at or before row 3", input.GetReferencedIndexNearRow(3, false), 7 },
        { "reference after the last row", input.GetReferencedIndexNearRow(9, true), -1 },
        { "reference before a row past the end", input.GetReferencedIndexNearRow(9, false), 6 },
    };
    for (const Search& search : searches)
        EXPECT_EQ(search.mFound, search.mExpected) << search.mWhat;
}

TEST_F(ZDataInputCachesTest, TruncationDropsTheRowsAfterARowAndKeepsTheRowsWaiting)
{
    struct Case
    {
        int32_t mRow;
        uint32_t mResult;
        QVector<double> mLeft;
    };
    // Rows 0 to 4 are flushed, and the two with values 10 and 11 are waiting. -1 drops the flushed
    // rows, 2 keeps rows 0 to 2, and the last row, a row past it or -2 changes nothing. These all
    // answer NoError, so the result code does not tell whether rows were dropped.
    const Case cases[] = {
        { -1, ZData::NoError, { 10, 11 } },
        { -2, ZData::NoError, { 0, 1, 2, 3, 4, 10, 11 } },
        { 4, ZData::NoError, { 0, 1, 2, 3, 4, 10, 11 } },
        { 9, ZData::NoError, { 0, 1, 2, 3, 4, 10, 11 } },
        { 2, ZData::NoError, { 0, 1, 2, 10, 11 } },
    };
    for (const Case& c : cases) {
        // Declared before the input, so it is destroyed after the input that reads it.
        ScriptedUpstreamAdapter upstream;
        upstream.Fill(20, 1.0, 0.01);
        ZDataInput input(nullptr);
        input.AddUpstreamAdapter(&upstream);
        input.EnableAlignedCache(false);
        for (int32_t row = 0; row < 5; ++row)
            input.AppendAlignedRow(ZDataValue(), row);
        input.FlushWriteCache();
        // These two stay in the write cache, behind the point where the truncation cuts, and must
        // follow directly on the rows that are kept.
        input.AppendAlignedRow(ZDataValue(), 10);
        input.AppendAlignedRow(ZDataValue(), 11);

        EXPECT_EQ(input.TruncateAlignedRows(c.mRow), c.mResult) << "row " << c.mRow;
        input.FlushWriteCache();
        QVector<double> left;
        for (const ZDataValue& row : AllRows(input))
            left.append(row.GetValue());
        EXPECT_EQ(left, c.mLeft) << "row " << c.mRow;
        // Seven values mean that nothing was cut. After a cut the row numbering must close up:
        // cutting at 2 leaves five rows, so the last written row is 4.
        if (c.mLeft.size() < 7)
            EXPECT_EQ(input.GetLastWrittenRow(), c.mLeft.size() - 1) << "row " << c.mRow;
    }
}

// With a separate target the bundle builds a new alignment while readers see the old one.
TEST_F(ZDataInputCachesTest, ASeparateTargetIsSeenOnlyOnceSwapped)
{
    ZDataInput input(nullptr);
    Align(input);
    input.AppendAlignedRow(ZDataValue(), 1);
    input.FlushWriteCache();

    // From here on appends go to a second cache, while reads stay with the first.
    input.EnableAlignedCache(true);
    EXPECT_TRUE(input.HasSeparateTargetCache());
    for (int32_t row : { 5, 6, 7 })
        input.AppendAlignedRow(ZDataValue(), row);
    input.FlushWriteCache();
    // The aligned row count follows the cache being written and GetCount the one being read, so
    // the two may differ until the swap.
    EXPECT_EQ(input.GetAlignedRowCount(), 3u);
    EXPECT_EQ(input.GetCount(), 1u) << "readers still see the old alignment";
    input.SwapAlignedCaches();
    EXPECT_EQ(input.GetCount(), 3u);
    // The third row of the new alignment refers to upstream row 7.
    EXPECT_EQ(ValueAt(input, 2), 7.0);
    EXPECT_EQ(input.GetAlignedRowCount(), 0u) << "the next alignment starts empty";

    // Back to one cache, read and written; asking again keeps it and forgets its rows.
    input.EnableAlignedCache(false);
    EXPECT_FALSE(input.HasSeparateTargetCache());
    input.AppendAlignedRow(ZDataValue(), 8);
    input.FlushWriteCache();
    // With one cache for both uses, the count for readers and the count for writers have to agree.
    EXPECT_EQ(input.GetCount(), input.GetAlignedRowCount());
    input.EnableAlignedCache(false);
    EXPECT_TRUE(input.HasAlignedCache());
    EXPECT_EQ(input.GetCount(), 0u);

    // Without an aligned cache the input passes reads on to its upstream again, so the count
    // returns to the 30000 upstream rows.
    input.DisableAlignedCache();
    EXPECT_FALSE(input.HasAlignedCache());
    EXPECT_EQ(input.GetCount(), UpstreamRows);
}

// A refused flush keeps nothing half written: it answers the failure, logs a warning, and the aligned
// rows start again, so that once the disk has room the same rows land at the same row numbers.
TEST_F(ZDataInputCachesTest, ARefusedFlushResetsTheAlignedRowsWhichAreWrittenAgainLater)
{
    constexpr uint32_t Rows = 25000;
    mUpstream.Fill(15000, 1.0, 0.01);
    // Room for the reservation and the first flush, not for the second.
    SmallDiskInput input(200000);
    Align(input);
    ScriptedUpstreamAdapter healthyUpstream;
    healthyUpstream.Fill(15000, 1.0, 0.01);
    // The reference for the comparison at the end: it receives the same rows but its cache file
    // has no limit set by the test.
    ZDataInput healthy(nullptr);
    healthy.AddUpstreamAdapter(&healthyUpstream);
    healthy.EnableAlignedCache(false);
    // The rows wrap around the 15000 upstream rows: append 15000 refers to row 0 again, and append
    // 20000 to row 5000.
    auto rowOf = [](uint32_t i) { return int32_t(i % 15000); };

    LogCapture log;
    uint32_t refused = ZData::NoError;
    uint32_t refusedAt = 0;
    // Stops at the first refusal. Row 10000 sets off the first flush, which fits; row 20000 finds
    // the cache full again, and its append returns the failure of the second flush.
    for (uint32_t i = 0; i < Rows && refused == ZData::NoError; ++i) {
        refused = input.AppendAlignedRow(ZDataValue(), rowOf(i));
        refusedAt = i;
    }
    EXPECT_EQ(refused, uint32_t(ZData::FileSystemError));
    EXPECT_EQ(refusedAt, 20000u) << "the second flush is refused";
    // The first ten thousand rows are gone too, although their flush succeeded. A writer therefore
    // has to start again from its first row and cannot carry on at the refused one.
    EXPECT_EQ(input.GetAlignedRowCount(), 0u);
    EXPECT_EQ(input.GetLastWrittenRow(), -1);
    EXPECT_EQ(log.Count(QtWarningMsg,
                  QStringLiteral("ZDataInput::_FlushWriteCache failed to write to storage buffer: error = "
                                 "FileSystemError(9)")),
        1);

    ASSERT_NE(input.mFile, nullptr);
    // The limit is lifted on the file the input already uses, so the recovery is tested on the
    // same input and not on a new one.
    input.mFile->SetLimit(std::numeric_limits<int64_t>::max());
    for (uint32_t i = 0; i < Rows; ++i) {
        ASSERT_EQ(input.AppendAlignedRow(ZDataValue(), rowOf(i)), uint32_t(ZData::NoError)) << i;
        ASSERT_EQ(healthy.AppendAlignedRow(ZDataValue(), rowOf(i)), uint32_t(ZData::NoError));
    }
    ASSERT_EQ(input.FlushWriteCache(), uint32_t(ZData::NoError));
    healthy.FlushWriteCache();
    EXPECT_EQ(input.GetCount(), Rows);
    // Compares the whole content with the input that had no failure, so rows left over from the
    // refused attempt, or shifted by it, would show.
    EXPECT_EQ(AllRows(input), AllRows(healthy));
}

TEST_F(ZDataInputCachesTest, TheReadWindowStartsAHundredRowsBeforeTheRowAskedFor)
{
    ZDataInput& input = WindowedInput(UpstreamRows);
    ASSERT_TRUE(input.IsUsingReadWindow());
    struct Case
    {
        uint32_t mRow;
        uint32_t mStart;
    };
    // Row 5000 loads from 4900 and row 25000 from 24900. Row 50 does not have a hundred rows
    // before it, and its window starts at the row itself, not at 0.
    for (const Case& c : { Case { 50, 50 }, Case { 5000, 4900 }, Case { 25000, 24900 } }) {
        // Empties the window so that the case has to load its own; otherwise a row still in memory
        // would leave the recorded first row unchanged.
        input.ClearReadBuffers();
        ZDataValue value;
        ASSERT_EQ(input.GetWindowedData(c.mRow, value), uint32_t(ZData::NoError));
        EXPECT_EQ(value.GetValue(), double(c.mRow));
        EXPECT_EQ(mCounter->mLastFirstRow.load(), c.mStart) << "row " << c.mRow;
    }

    // Every row of the window, and the first and last times once read, come from memory.
    const int reads = mCounter->mReads;
    // The last case left a window that starts at 24900. It reaches the end of the data, 5100 rows
    // on, and its times are in memory along with its values.
    for (uint32_t row = 24900; row < UpstreamRows; ++row) {
        ZDataValue value;
        ZDataValue time;
        ASSERT_EQ(input.GetWindowedData(row, value), uint32_t(ZData::NoError));
        ASSERT_EQ(input.GetWindowedIndependentData(row, time), uint32_t(ZData::NoError));
        ASSERT_EQ(value.GetValue(), double(row));
        ASSERT_DOUBLE_EQ(time.GetValue(), 0.01 * row);
    }
    EXPECT_EQ(mCounter->mReads, reads);
    ZDataValue first;
    ZDataValue last;
    // The first time belongs to row 0, far outside the window, so it may cost a read the first
    // time; the repeated calls below must not.
    ASSERT_EQ(input.GetFirstIndependentData(first), uint32_t(ZData::NoError));
    ASSERT_EQ(input.GetLastIndependentData(last), uint32_t(ZData::NoError));
    EXPECT_EQ(first.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(last.GetValue(), 299.99);
    const int kept = mCounter->mReads;
    input.GetFirstIndependentData(first);
    input.GetLastIndependentData(last);
    EXPECT_EQ(mCounter->mReads, kept);

    ZDataValue value;
    EXPECT_EQ(input.GetWindowedData(UpstreamRows, value), uint32_t(ZData::InvalidIndex));
}

TEST_F(ZDataInputCachesTest, LookupsByTimeSearchTheWindowAndReloadItOutsideItsRange)
{
    ZDataInput& input = WindowedInput(UpstreamRows);
    ZDataValue value;
    // Loads the window from row 24900, which covers the times 249.00 to 299.99.
    input.GetWindowedData(25000, value);
    struct Case
    {
        const char* mWhat;
        double mKey;
        uint32_t mResult;
        uint32_t mRow;
        bool mReloads;
    };
    // The order matters: the first three keys lie inside the window loaded above, and the last one
    // moves it. Time 250.005 falls between rows 25000 and 25001 and is a miss that needs no
    // reload, while 10.0 is row 1000 and lies before the window.
    const Case cases[] = {
        { "halfway between two rows", 250.005, ZData::ValueNotFound, 0, false },
        { "within 1e-9 of a row", 250.0 + 5e-10, ZData::NoError, 25000, false },
        { "the window's last row", 299.99, ZData::NoError, 29999, false },
        { "before the window", 10.0, ZData::NoError, 1000, true },
    };
    for (const Case& c : cases) {
        const int reads = mCounter->mReads;
        // Starts as no row, so a successful lookup that failed to report its row would be noticed.
        uint32_t row = ZData::NoIndex;
        EXPECT_EQ(input.GetWindowedDataAtIndependentValue(ZDataValue::MakeSet(c.mKey), row, value), c.mResult)
            << c.mWhat;
        if (c.mResult == ZData::NoError) {
            EXPECT_EQ(row, c.mRow) << c.mWhat;
            EXPECT_EQ(value.GetValue(), double(c.mRow)) << c.mWhat;
        }
        EXPECT_EQ(mCounter->mReads > reads, c.mReloads) << c.mWhat;
    }
    // The reload for row 1000 again begins a hundred rows earlier.
    EXPECT_EQ(mCounter->mLastFirstRow.load(), 900u);
}

// Appended rows keep the window and forget only the last time; any other change empties the window
// and the rows waiting in the write cache.
TEST_F(ZDataInputCachesTest, OnlyAppendedRowsKeepTheWindow)
{
    ZDataInput& input = WindowedInput(200);
    ZDataValue value;
    input.GetWindowedData(150, value);
    input.GetLastIndependentData(value);
    int reads = mCounter->mReads;
    // The run had rows 0 to 199, so the new one is row 200, at time 0.01 x 200 = 2.0. That makes
    // the remembered last time, 1.99, out of date while the rows in the window stay right.
    mRun->AppendValue(ZDataValue::MakeSet(2.0), ZDataValue::MakeSet(200.0));
    input.GetWindowedData(149, value);
    EXPECT_EQ(mCounter->mReads, reads);
    ASSERT_EQ(input.GetLastIndependentData(value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 2.0);
    EXPECT_GT(mCounter->mReads, reads);

    input.EnableAlignedCache(false);
    input.AppendAlignedRow(ZDataValue(), 3);
    // Asked for again before the reads are counted, so the window is loaded whatever switching the
    // aligned cache on did to it.
    input.GetWindowedData(149, value);
    reads = mCounter->mReads;
    // Row 10 lies well before the window, which starts near row 50. The change still empties it,
    // so a change is not compared with the range held in memory.
    mRun->SetValueAt(10, ZDataValue(), ZDataValue::MakeSet(-1.0));
    // There is nothing left to write: the waiting reference to row 3 went with the change, so the
    // flush leaves the aligned row count at 0.
    input.FlushWriteCache();
    EXPECT_EQ(input.GetAlignedRowCount(), 0u);
    input.GetWindowedData(149, value);
    EXPECT_GT(mCounter->mReads, reads);
}
