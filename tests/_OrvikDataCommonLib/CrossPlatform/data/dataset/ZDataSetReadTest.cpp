/*
 * Checks what a data set stored in several segments answers when it is read: by row, by
 * independent value, through change events, under a replay limit, as encoded or copied records,
 * and as runs of excluded rows. Times and values are computed from the row index, so a mistake in
 * turning a row into a segment position shows up as a wrong number. Tables of cases drive the same
 * calls over different segment layouts, and shortcuts such as shared reads, record comparison and
 * run search are held against a plain read or a model kept by the test. Listeners have to be
 * attached before the change they are to hear.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/StubReplayControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZChangedRowsRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ZData;

namespace {
// One change event, copied out of its arguments so that it can be examined after the handler has
// returned.
struct HeardRead
{
    // Drawn from one counter for both events of a listener, so comparing two of these numbers
    // tells which event arrived first even when they sit in different lists.
    int order;
    int32_t first;
    int32_t last;
    int32_t type;
    bool fromReplay;
};

// Hears both change events of a data set, numbering them in arrival order.
class ChangeListener : public ZEventHandlerHost
{
public:
    // DataChanged is subscribed through the IDataRead face, so its handler receives an IDataRead&
    // where the other receives a ZDataSet&. The two subscriptions are to separate events; the
    // arrival order the tests check is therefore the order in which the data set raises them.
    explicit ChangeListener(ZDataSet& dataSet)
    {
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &ChangeListener::OnDataSetChanged));
        static_cast<IDataRead&>(dataSet).DataChanged.AddHandler(
            ZTwoArgDelegate(this, &ChangeListener::OnDataChanged));
    }
    void OnDataSetChanged(ZDataSet&, ZDataChangedEventArgs& args) { Record(mDataSet, args); }
    void OnDataChanged(IDataRead&, ZDataChangedEventArgs& args) { Record(mRead, args); }
    void Record(QVector<HeardRead>& list, const ZDataChangedEventArgs& args)
    {
        list.append(
            HeardRead { mNext++, args.mFirstIndex, args.mLastIndex, args.mChangeType, args.mFromReplay });
        // Runs for each event heard, so a test using this listener also checks that none of its
        // changes is flagged as primary, collecting or dependent-only.
        EXPECT_FALSE(args.mPrimary || args.mCollecting || args.mDependentOnly);
    }
    // Leaves mNext running: order numbers keep rising after a clear and mean something only
    // relative to each other.
    void Clear()
    {
        mDataSet.clear();
        mRead.clear();
    }

    // The events heard from DataSetChanged, not a data set; mRead holds those heard from the read
    // face's DataChanged.
    QVector<HeardRead> mDataSet;
    QVector<HeardRead> mRead;
    int mNext = 0;
};

// Holds one data set per test. Tests that need several layouts reset mDataSet before each Build,
// because Build adds to a data set that already exists.
class ZDataSetReadTest : public StagingFolderTest
{
protected:
    // Segments of `sizes` values each; the time of index i is i * step, its value i * 10.
    void Build(const QVector<int>& sizes, double step = 1.0)
    {
        // The data-set index of the segment's first row. With sizes 5, 5, 5 the second segment
        // starts at 5 and gets times 5 to 9 and values 50 to 90, so both series run on unbroken
        // across segments. An empty size leaves it unchanged.
        int start = 0;
        for (int size : sizes) {
            ZDataCache* times = MakeCache(Series(start * step, size, step));
            ZDataCache* values = MakeCache(Series(start * 10.0, size, 10.0));
            // The first size goes in through the constructor, the others through AppendSegment.
            // Mind the argument order: the constructor takes times before values, AppendSegment
            // values before times.
            if (!mDataSet)
                mDataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
                    ZDataSet::IndVarTime, times, values, nullptr);
            else
                mDataSet->AppendSegment(values, times);
            start += size;
        }
    }

    // Asks for count rows and returns the numbers delivered. GetValues writes the delivered number
    // back into count, here the helper's own copy, so the size check also holds for a request cut
    // short at the end: 5 rows asked from row 6 of 8 give count 2 and two values.
    QVector<double> Values(uint32_t first, uint32_t count, uint32_t expectedResult = NoError)
    {
        QVector<ZDataValue> values;
        EXPECT_EQ(mDataSet->GetValues(first, count, values), expectedResult);
        EXPECT_EQ(uint32_t(values.size()), count);
        return Numbers(values);
    }

    std::unique_ptr<ZDataSet> mDataSet;
};

TEST_F(ZDataSetReadTest, ReadsAcrossSegmentBoundaries)
{
    Build({ 5, 5, 5 });
    ASSERT_EQ(mDataSet->GetSegmentCount(), 3);
    EXPECT_EQ(mDataSet->GetCount(), 15u);

    // count is what is asked for; the length of values is what should be delivered, which may be
    // less.
    struct BlockCase
    {
        uint32_t first;
        uint32_t count;
        uint32_t result;
        QVector<double> values;
    };
    // Rows 3 to 7 take two from the first segment and three from the second. Ten rows from row 12
    // are cut to the three that exist and still succeed, as does asking for none. Starting at 15,
    // one past the last row, is an error even for a single row.
    for (const BlockCase& c : { BlockCase { 3, 5, NoError, { 30, 40, 50, 60, 70 } },
             BlockCase { 0, 15, NoError, Series(0, 15, 10) },
             BlockCase { 12, 10, NoError, { 120, 130, 140 } }, BlockCase { 4, 1, NoError, { 40 } },
             BlockCase { 5, 0, NoError, {} }, BlockCase { 15, 1, InvalidIndex, {} } }) {
        // Set again before each read, because the read before has overwritten it with the number
        // delivered.
        uint32_t count = c.count;
        QVector<ZDataValue> values;
        EXPECT_EQ(mDataSet->GetValues(c.first, count, values), c.result) << c.first;
        EXPECT_EQ(Numbers(values), c.values) << c.first;
        QVector<ZDataValue> times;
        count = c.count;
        EXPECT_EQ(mDataSet->GetIndependentValues(c.first, count, times), c.result) << c.first;
        // With a step of 1 the time of a row is a tenth of its value, so the same table serves
        // both sides.
        QVector<double> expectedTimes;
        for (double value : c.values)
            expectedTimes.append(value / 10);
        EXPECT_EQ(Numbers(times), expectedTimes) << c.first;
    }

    // By independent value: a storage position plus the segment's start is the data-set index.
    struct AtCase
    {
        double x;
        uint32_t result;
        uint32_t index;
    };
    // Time 7 sits at position 2 of the second segment, which starts at 5, hence index 7. The match
    // has to be exact: 14.5 lies past the last time and is not found, rather than resolved to row
    // 14.
    for (const AtCase& c : { AtCase { 2, NoError, 2 }, AtCase { 7, NoError, 7 }, AtCase { 14, NoError, 14 },
             AtCase { 14.5, ValueNotFound, NoIndex } }) {
        // Starts at a value other than NoIndex, so the failing case shows that the call itself
        // writes NoIndex.
        uint32_t index = 0;
        ZDataValue value;
        EXPECT_EQ(mDataSet->GetValueAt(ZDataValue::MakeSet(c.x), index, value), c.result) << c.x;
        EXPECT_EQ(index, c.index) << c.x;
        if (c.result == NoError) {
            EXPECT_DOUBLE_EQ(value.GetValue(), c.x * 10) << c.x;
            EXPECT_EQ(mDataSet->GetIndexOf(ZDataValue::MakeSet(c.x)), c.index) << c.x;
        }
    }
    ZDataValue last;
    ASSERT_EQ(mDataSet->GetLastValue(last), NoError);
    EXPECT_DOUBLE_EQ(last.GetValue(), 140);
}

// A segment emptied by deletions, or never filled, holds no index: every read and every index
// mapping passes over it, also after more values are appended.
TEST_F(ZDataSetReadTest, EmptySegmentsAreSkippedByReadsAndIndexes)
{
    // The sizes handed to Build; a 0 makes a segment with neither times nor values.
    struct EmptyCase
    {
        const char* mName;
        QVector<int> mSizes;
    };
    const EmptyCase cases[] = {
        { "empty first", { 0, 5, 5 } },
        { "empty in the middle", { 5, 0, 5 } },
        { "empty last", { 5, 5, 0 } },
        { "several in a row", { 5, 0, 0, 0, 5 } },
        { "empty before and between", { 0, 0, 3, 0, 3, 0 } },
    };
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Without this Build would append to the previous case's segments, with times starting
        // again at 0.
        mDataSet.reset();
        Build(c.mSizes);
        uint32_t n = 0;
        for (int size : c.mSizes)
            n += uint32_t(size);
        // The second round repeats every check with one more row, so the append must have gone
        // where the index mapping finds it whichever segment is empty.
        for (int appended = 0; appended < 2; ++appended) {
            ASSERT_EQ(mDataSet->GetCount(), n);
            EXPECT_EQ(mDataSet->GetUsableCount(), n);
            // Asks for n rows from every start, so each start but 0 is a request cut at the end:
            // with n = 10 and first = 7 three rows come back, and every segment boundary is also
            // tried as a starting point.
            for (uint32_t first = 0; first < n; ++first) {
                EXPECT_EQ(Values(first, n), Series(first * 10.0, int(n - first), 10)) << first;
                uint32_t count = n;
                QVector<ZDataValue> times;
                EXPECT_EQ(mDataSet->GetIndependentValues(first, count, times), NoError) << first;
                EXPECT_EQ(Numbers(times), Series(first, int(n - first))) << first;
                count = n;
                QVector<ZTextValue> texts;
                EXPECT_EQ(mDataSet->GetDisplayValues(first, count, texts), NoError) << first;
                EXPECT_EQ(count, n - first) << first;
                count = n;
                // Starts true so that the expected false must have been written by the call.
                bool allUnset = true;
                EXPECT_EQ(mDataSet->AreValuesUnset(first, count, allUnset), NoError) << first;
                EXPECT_FALSE(allUnset) << first;

                const ZDataValue x = ZDataValue::MakeSet(first);
                uint32_t index = NoIndex;
                ZDataValue value;
                EXPECT_EQ(mDataSet->GetValueAt(x, index, value), NoError) << first;
                EXPECT_EQ(index, first);
                EXPECT_EQ(mDataSet->GetIndexOf(x), first);
                // A time halfway to the next row resolves to the earlier row, also when the next
                // row lies beyond an empty segment, and for the last row when there is no next
                // one.
                EXPECT_EQ(mDataSet->FindIndex(ZDataValue::MakeSet(first + 0.5), false, true), first);
                EXPECT_EQ(mDataSet->FindTimeIndex(x), first);
            }
            ZDataValue last;
            ASSERT_EQ(mDataSet->GetLastValue(last), NoError);
            EXPECT_DOUBLE_EQ(last.GetValue(), (n - 1) * 10.0);
            // Exclusions are asked by data-set index in whichever segment they lie.
            QUuid id;
            // Excludes the last row but one, row 8 when n is 10. The range 8 to 9 then holds both
            // an exclusion and an inclusion, 9 alone has no exclusion, and 8 alone no inclusion.
            ASSERT_EQ(mDataSet->ExcludeRange(id, n - 2, n - 2), NoError);
            EXPECT_TRUE(mDataSet->HasExclusionsIn(n - 2, n - 1));
            EXPECT_FALSE(mDataSet->HasExclusionsIn(n - 1, n - 1));
            EXPECT_FALSE(mDataSet->HasExclusionsIn(0, n - 3));
            EXPECT_TRUE(mDataSet->HasInclusionsIn(n - 2, n - 1));
            EXPECT_FALSE(mDataSet->HasInclusionsIn(n - 2, n - 2));
            // The row must be included again before the next round: n is then 11, and the range 0
            // to n - 3 = 8, expected to be free of exclusions, would contain it.
            ASSERT_EQ(mDataSet->IncludeRange(id, n - 2, n - 2), NoError);
            // Time n and value n * 10 continue the pattern of Build, so the expected series of the
            // next round need no special case.
            ASSERT_EQ(mDataSet->AppendValue(ZDataValue::MakeSet(n), ZDataValue::MakeSet(n * 10.0)), NoError);
            ++n;
        }
    }
}

// Deleting the only value of a middle segment leaves it empty; the values after it stay readable.
TEST_F(ZDataSetReadTest, DeletingTheOnlyValueOfAMiddleSegmentKeepsTheRestReadable)
{
    // Row 5, time 5 and value 50, is all the middle segment has. Once it is deleted, index 5 means
    // the row that was 6, with value 60, and a read from row 4 has to step from 40 straight to 60.
    Build({ 5, 1, 5 });
    ASSERT_EQ(mDataSet->DeleteValueAt(5), NoError);
    ASSERT_EQ(mDataSet->GetCount(), 10u);
    EXPECT_EQ(Values(0, 10), (QVector<double> { 0, 10, 20, 30, 40, 60, 70, 80, 90, 100 }));
    EXPECT_EQ(Values(4, 3), (QVector<double> { 40, 60, 70 }));
    ZDataValue value;
    EXPECT_EQ(mDataSet->GetValue(5, value), NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 60);
}

// A segment whose independent values cannot be read ends the block read there, as the dependent reads do.
TEST_F(ZDataSetReadTest, IndependentBlockReadStopsAtTheFirstFailedSegment)
{
    // The second segment gets three values but no times, so the read can serve rows 0 to 2 and
    // then fails. The third segment's times are readable, but must not be added: time 6 would then
    // stand at position 3, as if it belonged to row 3.
    Build({ 3 });
    mDataSet->AppendSegment(MakeCache(Series(30, 3, 10)), MakeCache({}));
    mDataSet->AppendSegment(MakeCache(Series(60, 3, 10)), MakeCache(Series(6, 3)));
    uint32_t count = 9;
    QVector<ZDataValue> times;
    EXPECT_NE(mDataSet->GetIndependentValues(0, count, times), NoError);
    // A failed read still reports what it delivered: count drops from 9 to 3 and the three times
    // stay in the vector.
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(Numbers(times), (QVector<double> { 0, 1, 2 }));
}

// Whether a data set holds given times answers as a read and a bit-for-bit comparison would: inside
// one stored segment by its records, across segments and with an offset by its reads.
TEST_F(ZDataSetReadTest, HoldsIndependentValuesComparesWhatAReadGivesBitForBit)
{
    Build({ 5, 5, 5 });
    const auto set = [](const QVector<double>& numbers) {
        QVector<ZDataValue> values;
        for (double number : numbers)
            values.append(ZDataValue::MakeSet(number));
        return values;
    };
    // -0.0 equals 0.0 under ==, so this case is told apart only by comparing bits.
    QVector<ZDataValue> negativeZero = set({ 0, 1, 2 });
    negativeZero[0] = ZDataValue::MakeSet(-0.0);
    QVector<ZDataValue> preview = set({ 5, 6, 7 });
    // Same number, different attribute: the flags are part of what is compared.
    preview[2] = ZDataValue(preview[2].GetAttribute() | AttributePreview, 7);
    // Besides plain matches the table has near misses. 12.000000000000002 is the next double above
    // 12. Four times from row 12 would need row 15, which does not exist, so the answer is false
    // even though the three present ones match. An empty list is held by any data set at row 4.
    const struct
    {
        const char* mName;
        uint32_t mFirst;
        QVector<ZDataValue> mValues;
        bool mHeld;
    } cases[] = {
        { "the first segment", 0, set(Series(0, 5)), true },
        { "the second segment from its start", 5, set(Series(5, 5)), true },
        { "the last value", 14, set({ 14 }), true },
        { "across segments", 3, set(Series(3, 5)), true },
        { "across segments, one value apart", 3, set({ 3, 4, 5, 6.5, 7 }), false },
        { "a negative zero for a zero", 0, negativeZero, false },
        { "the same number marked as a preview", 5, preview, false },
        { "one value off in a segment", 10, set({ 10, 11, 12.000000000000002 }), false },
        { "past the last value", 12, set(Series(12, 4)), false },
        { "from past the end", 15, set({ 15 }), false },
        { "nothing", 4, {}, true },
    };
    // Passes the same values in both forms the call takes, as ZDataValue and as stored records of
    // StoredSize bytes each. The two must describe the same rows in the same order, since either
    // may be what gets compared.
    const auto holds = [&](uint32_t first, const QVector<ZDataValue>& values) {
        std::vector<unsigned char> records(size_t(values.size()) * ZDataValue::StoredSize);
        ZDataCache::WriteRecords(records.data(), values.constData(), uint64_t(values.size()));
        return mDataSet->HoldsIndependentValuesFull(first, values, records.data());
    };
    for (const auto& c : cases)
        EXPECT_EQ(holds(c.mFirst, c.mValues), c.mHeld) << c.mName;

    // With an offset the stored records are no longer what a read gives.
    ASSERT_EQ(mDataSet->SetIndependentOffset(0.5, true), NoError);
    // The first row is stored as 0 and read as 0.5. Comparing stored records here would give the
    // opposite answer in both checks.
    EXPECT_TRUE(holds(0, set(Series(0.5, 5)))) << "the read times";
    EXPECT_FALSE(holds(0, set(Series(0, 5)))) << "the stored times";
}

// The change object carries the times read for the first follower. A second request for the same
// rows is answered without touching the time store again, while asking for other rows, or any of
// the writes tried here, leads to a new read.
TEST_F(ZDataSetReadTest, FollowersOfOneChangeShareOneReadOfItsTimesUntilTheDataSetIsWritten)
{
    struct Case
    {
        const char* name;
        std::function<void(ZDataSet&)> between;
        uint32_t secondFirst;
        // Reads of the time store after both requests together: 1 means the second was served from
        // the first, 2 that it read again.
        int reads;
        QVector<double> second;
    };
    // Appending a row leaves rows 3 to 5 as they were, yet a second read is expected: a write ends
    // the sharing whether or not it touched the shared rows. After the replaced time the second
    // answer must be 4.5, not the 4 read earlier.
    const Case cases[] = {
        { "nothing between", nullptr, 3, 1, { 3, 4, 5 } },
        { "other rows asked", nullptr, 2, 2, { 2, 3, 4 } },
        { "a time replaced",
            [](ZDataSet& dataSet) {
                EXPECT_EQ(
                    dataSet.ReplaceValueAt(4, ZDataValue::MakeSet(4.5), ZDataValue::MakeSet(45.0)), NoError);
            },
            3, 2, { 3, 4.5, 5 } },
        { "a row appended",
            [](ZDataSet& dataSet) {
                EXPECT_EQ(dataSet.AppendValue(ZDataValue::MakeSet(6.0), ZDataValue::MakeSet(60.0)), NoError);
            },
            3, 2, { 3, 4, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<ZDataValue> stored;
        for (double t : Series(0, 6))
            stored << ZDataValue::MakeSet(t);
        // The plain pointer is kept beside the one handed to the data set so that mReads can be
        // looked at while the data set is alive.
        auto* times = new CountingCache;
        CacheOf(stored, times);
        ZDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime, times,
            MakeCache(Series(0, 6, 10)), nullptr);
        // Built by hand and never raised. Both requests must pass this same object, since it is
        // what the shared read travels with.
        ZDataChangedEventArgs change(3, 5, ChangeAppended);
        uint32_t count = 3;
        QVector<ZDataValue> first;
        ASSERT_EQ(dataSet.GetChangedIndependentValues(change, 3, count, first), NoError);
        EXPECT_EQ(Numbers(first), (QVector<double> { 3, 4, 5 }));
        if (c.between)
            c.between(dataSet);
        count = 3;
        QVector<ZDataValue> second;
        ASSERT_EQ(dataSet.GetChangedIndependentValues(change, c.secondFirst, count, second), NoError);
        EXPECT_EQ(Numbers(second), c.second);
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(times->mReads, c.reads);
    }
}

namespace {
// Hears an append as the time followers do: takes the changed rows' times through the change, after
// an optional write of its own, and reads them again to compare.
class AppendTimesFollower : public ZEventHandlerHost
{
public:
    // first, which may be empty, is a write made from inside the handler, before the times are
    // asked for.
    AppendTimesFollower(ZDataSet& dataSet, std::function<void(ZDataSet&)> first)
        : mFirst(std::move(first))
    {
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &AppendTimesFollower::OnDataSetChanged));
    }
    void OnDataSetChanged(ZDataSet& dataSet, ZDataChangedEventArgs& args)
    {
        // The write in mFirst announces itself to this same handler while the first call is still
        // running. Returning here keeps it from writing again without end and from overwriting the
        // results; the call is still counted.
        if (mHeard++ > 0)
            return;
        // Noted before mFirst runs, so it tells what the announcement brought rather than what is
        // left after a write.
        mCarried = args.mIndependentsRead != nullptr;
        if (mFirst)
            mFirst(dataSet);
        const uint32_t first = uint32_t(args.mFirstIndex);
        // Both indices are inclusive: rows 3 to 5 make 5 - 3 + 1 = 3.
        mCount = uint32_t(args.mLastIndex - args.mFirstIndex + 1);
        // A count of its own for the comparing read, as the call below writes its result into
        // mCount.
        uint32_t again = mCount;
        mResult = dataSet.GetChangedIndependentValues(args, first, mCount, mTaken);
        EXPECT_EQ(dataSet.GetIndependentValuesFull(first, again, mRead), NoError);
    }
    std::function<void(ZDataSet&)> mFirst;
    int mHeard = 0;
    bool mCarried = false;
    // Starts as a failure, so a handler that never ran cannot pass for a successful read.
    uint32_t mResult = InvalidOperation;
    uint32_t mCount = 0;
    QVector<ZDataValue> mTaken;
    QVector<ZDataValue> mRead;
};

// Compares flags and the bytes of each number. With == a -0.0 would pass for 0.0, and a NaN would
// differ from itself.
bool EqualBitForBit(const QVector<ZDataValue>& a, const QVector<ZDataValue>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const double x = a.at(i).GetValue();
        const double y = b.at(i).GetValue();
        if (a.at(i).GetAttribute() != b.at(i).GetAttribute() || std::memcmp(&x, &y, sizeof x) != 0)
            return false;
    }
    return true;
}
} // namespace

// An append's announcement carries the times it stored where a read would give them back bit for bit;
// either way a follower takes what a read of those rows gives at the time it asks.
TEST_F(ZDataSetReadTest, AFollowerOfAnAppendTakesTheTimesAReadGives)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<ZDataSet>()> make;
        std::function<void(ZDataSet&)> first;
        // Whether the announcement is expected to bring the times along. The follower's result
        // must be right in both cases.
        bool carried;
        QVector<double> times;
    };
    // Returns a maker rather than a data set, so each case gets a fresh one inside the loop. The
    // sizes are captured by copy and outlive the call.
    const auto plain = [](const QVector<int>& sizes) { return [sizes] { return MakeDataSet(sizes); }; };
    // One store serves as both times and values, so whatever is appended has to be the same on
    // both sides.
    const auto shared = [] {
        ZDataCache* both = MakeCache(Series(0, 3));
        return std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, both, both, nullptr);
    };
    const auto withOffset = [plain] {
        std::unique_ptr<ZDataSet> dataSet = plain({ 3 })();
        EXPECT_EQ(dataSet->SetIndependentOffset(0.5, true), NoError);
        return dataSet;
    };
    // Two segments and an offset are the layouts where nothing is carried; the follower still gets
    // 3, 4, 5 by reading. In the last case the times are carried but outdated by the time the
    // follower asks, so row 4 must come back as 4.5.
    const Case cases[] = {
        { "one segment", plain({ 3 }), nullptr, true, { 3, 4, 5 } },
        { "an empty data set", plain({ 0 }), nullptr, true, { 3, 4, 5 } },
        { "two segments", plain({ 2, 1 }), nullptr, false, { 3, 4, 5 } },
        { "an offset on the times", withOffset, nullptr, false, { 3, 4, 5 } },
        { "sides shared", shared, nullptr, true, { 3, 4, 5 } },
        { "a time replaced before the follower asks", plain({ 3 }),
            [](ZDataSet& dataSet) {
                EXPECT_EQ(
                    dataSet.ReplaceValueAt(4, ZDataValue::MakeSet(4.5), ZDataValue::MakeSet(45.0)), NoError);
            },
            true, { 3, 4.5, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZDataSet> dataSet = c.make();
        // 0 for the empty data set and 3 for the others, so the appended rows are checked by
        // growth instead of by a fixed count.
        const uint32_t before = dataSet->GetFullCount();
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        for (double t : { 3.0, 4.0, 5.0 }) {
            // Flags travel with the number.
            times << ZDataValue(ZDataValue::MakeSet(t).GetAttribute() | AttributePreview, t);
            // Comparing with a std::string compares the text, not the pointers. With shared sides
            // the value is the time itself, flags included.
            values << (c.name == std::string("sides shared") ? times.last() : ZDataValue::MakeSet(t * 10));
        }
        AppendTimesFollower follower(*dataSet, c.first);
        ASSERT_EQ(dataSet->AppendValues(times, values), NoError);
        // Two when the follower writes: the append and its own replacement are both announced.
        ASSERT_EQ(follower.mHeard, c.first ? 2 : 1);
        EXPECT_EQ(follower.mCarried, c.carried);
        EXPECT_EQ(follower.mResult, NoError);
        EXPECT_EQ(follower.mCount, 3u);
        EXPECT_EQ(dataSet->GetFullCount(), before + 3);
        EXPECT_EQ(Numbers(follower.mTaken), c.times);
        EXPECT_TRUE(EqualBitForBit(follower.mTaken, follower.mRead));
        // The writing case is left out because its replacement for row 4 is made without the
        // preview flag.
        if (!c.first)
            for (const ZDataValue& taken : follower.mTaken)
                EXPECT_TRUE(taken.HasFlags(AttributePreview));
    }
}

// Two data sets with the same row count are asked about the same change object. The times kept in
// it belong to the first, so the second must read its own, 103 to 105, instead of taking 3 to 5.
TEST_F(ZDataSetReadTest, AChangesSharedReadServesOnlyTheDataSetThatMadeIt)
{
    Build({ 6 });
    ZDataSet twin(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
        MakeCache(Series(100, 6)), MakeCache(Series(0, 6, 10)), nullptr);
    ZDataChangedEventArgs change(3, 5, ChangeAppended);
    uint32_t count = 3;
    QVector<ZDataValue> times;
    ASSERT_EQ(mDataSet->GetChangedIndependentValues(change, 3, count, times), NoError);
    EXPECT_EQ(Numbers(times), (QVector<double> { 3, 4, 5 }));
    count = 3;
    ASSERT_EQ(twin.GetChangedIndependentValues(change, 3, count, times), NoError);
    EXPECT_EQ(Numbers(times), (QVector<double> { 103, 104, 105 }));
    // A request past the end answers what there is, first read or shared.
    for (int round = 0; round < 2; ++round) {
        // Five rows from row 3 reach past the sixth and last row, so three come back. count has to
        // be set again each round because the call lowers it.
        count = 5;
        ASSERT_EQ(mDataSet->GetChangedIndependentValues(change, 3, count, times), NoError);
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(Numbers(times), (QVector<double> { 3, 4, 5 }));
    }
}

// The plain reads see the data set as it stood at the replay time; those named Full or Unlimited
// see all of it. Both kinds are asked about the same rows while the limit holds.
TEST_F(ZDataSetReadTest, ReplayLimitHidesTheLaterValuesFromReplayAwareReads)
{
    Build({ 5, 5, 5 });
    StubReplayControl control;
    mDataSet->BeginReplay(&control);
    // Rows with times up to 7.2 are visible, 0 to 7, which makes 8. The limit falls inside the
    // second segment.
    control.MoveTo(7.2);
    ASSERT_EQ(mDataSet->GetCount(), 8u);
    EXPECT_EQ(mDataSet->GetFullCount(), 15u);

    // Cut at the limit just as at the real end: rows 6 and 7, though 8 to 10 are stored.
    EXPECT_EQ(Values(6, 5), (QVector<double> { 60, 70 }));
    ZDataValue value;
    EXPECT_EQ(mDataSet->GetValue(8, value), InvalidIndex);
    EXPECT_EQ(mDataSet->GetValueFull(12, value), NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 120);
    uint32_t count = 10;
    QVector<ZDataValue> times;
    EXPECT_EQ(mDataSet->GetIndependentValues(5, count, times), NoError);
    EXPECT_EQ(Numbers(times), (QVector<double> { 5, 6, 7 }));
    uint32_t index = 0;
    EXPECT_EQ(mDataSet->GetValueAt(ZDataValue::MakeSet(12), index, value), ValueNotFound);
    EXPECT_EQ(mDataSet->GetValueAtFull(ZDataValue::MakeSet(12), index, value), NoError);
    EXPECT_EQ(index, 12u);
    // Time 13 is stored but hidden. Depending on the first flag the search settles for the last
    // visible row, 7, or reports NoIndex; the unlimited search finds row 13.
    EXPECT_EQ(mDataSet->FindIndex(ZDataValue::MakeSet(13), false, false), 7u);
    EXPECT_EQ(mDataSet->FindIndex(ZDataValue::MakeSet(13), true, false), NoIndex);
    EXPECT_EQ(mDataSet->FindIndexUnlimited(ZDataValue::MakeSet(13), false, false), 13u);
    ASSERT_EQ(mDataSet->GetLastValue(value), NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 70);
    EXPECT_EQ(mDataSet->GetCompletedCount(), 8u);
    mDataSet->EndReplay();
    EXPECT_EQ(mDataSet->GetCount(), 15u);
}

TEST_F(ZDataSetReadTest, FindsTheLastSampleAtOrBeforeATime)
{
    Build({ 5, 5, 5 }, 0.5);
    struct Case
    {
        double time;
        uint32_t index;
    };
    // Times are half the index: 2.2 lies between 2.0 and 2.5, giving row 4. 2.49999999999 counts
    // as having reached 2.5, so the comparison allows for a tiny shortfall. Before the first time
    // there is no row; after the last one the last row answers.
    for (const Case& c : { Case { -1, NoIndex }, Case { 0, 0 }, Case { 2.2, 4 }, Case { 2.5, 5 },
             Case { 2.49999999999, 5 }, Case { 6.9, 13 }, Case { 7, 14 }, Case { 100, 14 } })
        EXPECT_EQ(mDataSet->FindTimeIndex(ZDataValue::MakeSet(c.time)), c.index) << c.time;

    // An evenly spaced time axis answers by arithmetic, rounding halves up.
    auto* times = new ZIntervalCache(0.5);
    // The first time and the count are enough for this store: ten times from 0 in steps of 0.5,
    // none set one by one.
    times->AppendValue(ZDataValue::MakeSet(0));
    times->SetCount(10);
    ZDataSet evenly(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime, times,
        MakeCache(Series(0, 10)), nullptr);
    // 1.25 / 0.5 is 2.5, which rounds up to row 3 at time 1.5, whereas individually stored times
    // would give the row before. -0.1 / 0.5 is -0.2, nearest to 0, yet a time before the first
    // still has no row.
    EXPECT_EQ(evenly.FindTimeIndex(ZDataValue::MakeSet(1.25)), 3u);
    EXPECT_EQ(evenly.FindTimeIndex(ZDataValue::MakeSet(-0.1)), NoIndex);
}

// Every move of the replay time announces what appears or disappears, first to the data set's own
// listeners, then to the read face's.
TEST_F(ZDataSetReadTest, ReplayAnnouncesWhatBecomesVisibleAndHidden)
{
    Build({ 60, 40 });
    ChangeListener listener(*mDataSet);
    StubReplayControl control;
    // Starting a replay neither hides nor announces anything here; the first move of the time
    // does.
    mDataSet->BeginReplay(&control);
    EXPECT_TRUE(listener.mDataSet.isEmpty());
    EXPECT_EQ(mDataSet->GetCount(), 100u);

    // count is the number of rows visible after the move, first and last the inclusive rows
    // announced. A type of 0 stands for no announcement, and first and last are then not looked
    // at.
    struct Step
    {
        double time;
        uint32_t count;
        int32_t first;
        int32_t last;
        int32_t type;
    };
    // Each step starts from the rows the one before left visible. Going from 50 rows to 21 hides
    // 21 to 49; from 21 to 76 shows 21 to 75, one event although the segments meet at row 60.
    // Moves from 20 to 20.3 and from 200 to 300 change no row's visibility and stay silent.
    for (const Step& s : { Step { -1, 0, 0, 99, ChangeDeleted }, Step { 49.5, 50, 0, 49, ChangeAppended },
             Step { 20, 21, 21, 49, ChangeDeleted }, Step { 20.3, 21, -1, -1, 0 },
             Step { 75, 76, 21, 75, ChangeAppended }, Step { 200, 100, 76, 99, ChangeAppended },
             Step { 300, 100, -1, -1, 0 }, Step { 10, 11, 11, 99, ChangeDeleted } }) {
        listener.Clear();
        control.MoveTo(s.time);
        EXPECT_EQ(mDataSet->GetCount(), s.count) << s.time;
        if (s.type == 0) {
            EXPECT_TRUE(listener.mDataSet.isEmpty()) << s.time;
            continue;
        }
        ASSERT_EQ(listener.mDataSet.size(), 1) << s.time;
        ASSERT_EQ(listener.mRead.size(), 1) << s.time;
        const HeardRead& heard = listener.mDataSet.first();
        EXPECT_EQ(heard.first, s.first) << s.time;
        EXPECT_EQ(heard.last, s.last) << s.time;
        EXPECT_EQ(heard.type, s.type) << s.time;
        EXPECT_TRUE(heard.fromReplay) << s.time;
        // Both lists hold one event for the same move; the data set's own listeners must have been
        // told first.
        EXPECT_LT(heard.order, listener.mRead.first().order);
    }

    listener.Clear();
    // The last step left 11 rows visible, so ending the replay announces the return of rows 11 to
    // 99.
    mDataSet->EndReplay();
    ASSERT_EQ(listener.mDataSet.size(), 1);
    EXPECT_EQ(listener.mDataSet.first().first, 11);
    EXPECT_EQ(listener.mDataSet.first().last, 99);
    EXPECT_EQ(listener.mDataSet.first().type, ChangeAppended);
    EXPECT_FALSE(mDataSet->IsReplayActive());
    listener.Clear();
    control.MoveTo(5); // no longer followed
    EXPECT_TRUE(listener.mDataSet.isEmpty());
    EXPECT_EQ(mDataSet->GetCount(), 100u);
}

TEST_F(ZDataSetReadTest, ReplayIgnoresNullControlsSecondStartsAndNonTimeData)
{
    Build({ 10 });
    StubReplayControl control;
    mDataSet->BeginReplay(nullptr);
    EXPECT_FALSE(mDataSet->IsReplayActive());
    mDataSet->BeginReplay(&control);
    mDataSet->BeginReplay(&control);
    ChangeListener listener(*mDataSet);
    control.MoveTo(4);
    EXPECT_EQ(listener.mDataSet.size(), 1); // subscribed once
    // Changes the time without MoveTo, so it is RefreshReplayCount that has to pick it up: rows 0,
    // 1 and 2 are visible at time 2.
    control.mTime = 2;
    mDataSet->RefreshReplayCount();
    EXPECT_EQ(mDataSet->GetCount(), 3u);
    mDataSet->EndReplay();
    // A second end, with no replay left to stop, has to be accepted.
    mDataSet->EndReplay();

    // Its independent variable is not IndVarTime, so a replay time says nothing about its rows and
    // BeginReplay leaves it alone.
    ZDataSet notTime(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, 2, MakeCache(Series(0, 3)),
        MakeCache(Series(0, 3)), nullptr);
    notTime.BeginReplay(&control);
    EXPECT_FALSE(notTime.IsReplayActive());
}

TEST_F(ZDataSetReadTest, InformationQueries)
{
    // Built without any segment: it counts no rows and finds no segment, yet a read of zero rows
    // succeeds, while a read of one row is an invalid index.
    ZDataSet loading(nullptr);
    EXPECT_EQ(loading.GetCount(), 0u);
    EXPECT_EQ(loading.FindSegment(0), nullptr);
    uint32_t count = 0;
    QVector<ZDataValue> values;
    EXPECT_EQ(loading.GetValues(0, count, values), NoError);
    count = 1;
    EXPECT_EQ(loading.GetValues(0, count, values), InvalidIndex);

    Build({ 3, 3 });
    EXPECT_TRUE(mDataSet->IsDependentIncreasing());
    // The argument is a row, not a segment number: row 3 is the first row of the second segment.
    EXPECT_EQ(mDataSet->FindSegment(3)->GetStartIndex(), 3u);
    mDataSet->AppendSegment(MakeCache({}), MakeCache({}));
    EXPECT_TRUE(mDataSet->IsDependentIncreasing()); // an empty last segment is left out
    mDataSet->AppendSegment(MakeCache({ 50, 60 }), MakeCache({ 6, 7 }));
    EXPECT_FALSE(mDataSet->IsDependentIncreasing()); // 50 equals the previous last value
    // The times 0 to 7 do step by one, but that alone is not enough; the positive answer below
    // comes from a store that is defined by its interval.
    EXPECT_FALSE(mDataSet->IsIndependentEvenlySpaced());
    EXPECT_TRUE(mDataSet->IsStandardDataSet());

    auto* first = new ZIntervalCache(0.1);
    // Differs from the first interval by 1e-12, which is already enough for the two segments not
    // to count as one even spacing.
    auto* second = new ZIntervalCache(0.1 + 1e-12);
    ZDataSet spaced(QUuid::createUuid(), 1u, ZDataSet::DataGroupCalibrationRun, false, ZDataSet::IndVarTime,
        first, MakeCache({}), nullptr);
    EXPECT_TRUE(spaced.IsIndependentEvenlySpaced());
    EXPECT_DOUBLE_EQ(spaced.GetIndependentInterval(), 0.1);
    // Without any value there is nothing that increases, so the answer is false rather than true
    // by default.
    EXPECT_FALSE(spaced.IsDependentIncreasing());
    spaced.AppendSegment(MakeCache({}), second);
    EXPECT_FALSE(spaced.IsIndependentEvenlySpaced());
    EXPECT_FALSE(spaced.IsStandardDataSet());
}
// The stored records of a later segment are taken from that segment's own positions.
TEST_F(ZDataSetReadTest, EncodesAndCopiesRangesOfOneSegment)
{
    Build({ 5, 5 });
    char* text = nullptr;
    // Rows 6 to 8 are positions 1 to 3 of the second segment. Using the row as a position would
    // run past that segment's five rows.
    ASSERT_EQ(mDataSet->EncodeValues(6, 3, 0, true, &text), NoError);
    ASSERT_NE(text, nullptr);
    const QByteArray encoded(text);
    // The caller owns the text and releases it with free, after it has been copied into the byte
    // array.
    std::free(text);
    // The base64 length of three 12-byte records: 36 bytes give (144 + 2) / 3 = 48 characters,
    // without padding since 36 divides by 3. The text is two such parts, times first, each decoded
    // on its own.
    const int part = (4 * 12 * 3 + 2) / 3;
    ASSERT_EQ(encoded.size(), 2 * part);
    const QByteArray times = QByteArray::fromBase64(encoded.left(part));
    const QByteArray values = QByteArray::fromBase64(encoded.mid(part));
    ASSERT_EQ(values.size(), 36);
    for (int i = 0; i < 3; ++i) {
        ZDataValue value;
        ZDataValue::ReadRecord(reinterpret_cast<const unsigned char*>(values.constData()) + 12 * i, value);
        EXPECT_DOUBLE_EQ(value.GetValue(), (6 + i) * 10.0);
        ZDataValue::ReadRecord(reinterpret_cast<const unsigned char*>(times.constData()) + 12 * i, value);
        EXPECT_DOUBLE_EQ(value.GetValue(), 6 + i);
    }
    // Rows 3 to 6 lie in two segments, which this call refuses instead of cutting short. Row 10 is
    // past the last row and gives a different error.
    EXPECT_EQ(mDataSet->EncodeValues(3, 4, 0, false, &text), InvalidOperation);
    EXPECT_EQ(mDataSet->EncodeValues(10, 1, 0, false, &text), InvalidIndex);

    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    // The 1 here is a position in the second segment: the copy starts with value 60, row 6, and
    // not with row 1, whose value is 10.
    ASSERT_EQ(mDataSet->CopyRange(1, 3, &independent, &dependent, false), NoError);
    // The copies belong to the caller; the owners are set up before the next assertion can leave
    // the test.
    std::unique_ptr<IDataStorage> ownedIndependent(independent);
    std::unique_ptr<IDataStorage> ownedDependent(dependent);
    ASSERT_EQ(dependent->GetCount(), 3u);
    ZDataValue copied;
    ASSERT_EQ(dependent->GetValueAt(0, copied), NoError);
    EXPECT_DOUBLE_EQ(copied.GetValue(), 60);
    EXPECT_EQ(mDataSet->CopyRange(1, 3, nullptr, &dependent, false), InvalidOperation);
}

TEST_F(ZDataSetReadTest, CopiesAcrossSegmentsTakeTheDataSetsOwnIndices)
{
    Build({ 5, 5 });
    struct Case
    {
        const char* name;
        uint32_t first;
        uint32_t count;
        uint32_t result;
        QVector<double> values;
    };
    // Unlike CopyRange, rows 3 to 6 are copied over the boundary into one storage. A request too
    // long is cut, ten rows from row 8 giving two, but zero rows are an error here although
    // GetValues accepts them.
    const Case cases[] = {
        { "across the seam", 3, 4, NoError, { 30, 40, 50, 60 } },
        { "inside the second segment", 6, 3, NoError, { 60, 70, 80 } },
        { "cut at the last value", 8, 10, NoError, { 80, 90 } },
        { "past the end", 10, 1, InvalidIndex, {} },
        { "nothing asked", 2, 0, InvalidIndex, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        ASSERT_EQ(mDataSet->CopyAcrossSegments(c.first, c.count, &independent, &dependent), c.result);
        if (c.result != NoError)
            continue;
        // Reached only after success, so a failed copy leaves nothing to take ownership of.
        std::unique_ptr<IDataStorage> ownedIndependent(independent);
        std::unique_ptr<IDataStorage> ownedDependent(dependent);
        QVector<ZDataValue> values;
        QVector<ZDataValue> times;
        uint32_t count = dependent->GetCount();
        ASSERT_EQ(dependent->GetValues(0, count, values), NoError);
        ASSERT_EQ(independent->GetValues(0, count, times), NoError);
        EXPECT_EQ(Numbers(values), c.values);
        for (int i = 0; i < times.size(); ++i)
            EXPECT_DOUBLE_EQ(times[i].GetValue(), c.values[i] / 10.0);
    }
}
} // namespace

// The runs of excluded rows found from the stored marks are the runs the values read show: across
// segment boundaries, over an emptied segment, from a row inside a run, up to the last row.
TEST_F(ZDataSetReadTest, ExcludedRunsFoundFromTheMarksAreTheRunsOfTheValuesRead)
{
    // The slow way to the runs, used as the yardstick: reads the values and groups neighbours that
    // carry the exclusion flag. Positions count from the start of the window, so first is added
    // back to get rows.
    const auto runsOfValues = [this](uint32_t first, uint32_t count) {
        QVector<ZDataValue> values;
        EXPECT_EQ(mDataSet->GetValues(first, count, values), NoError);
        QString runs;
        int open = -1;
        // Goes one step past the last value, where excluded is false, so that a run reaching the
        // end of the window is closed too.
        for (int i = 0; i <= values.size(); ++i) {
            const bool excluded = i < values.size() && values[i].HasFlags(AttributeExclusion);
            if (excluded && open < 0)
                open = i;
            if (!excluded && open >= 0) {
                runs += QStringLiteral("%1..%2 ").arg(first + open).arg(first + i - 1);
                open = -1;
            }
        }
        return runs;
    };
    struct Case
    {
        const char* name;
        QVector<QPair<uint32_t, uint32_t>> excluded;
        // The runs over all 15 rows, written out by hand; this keeps the test from resting on the
        // yardstick alone.
        QString all;
    };
    // Exclusions 3 to 5 and 6 to 7 are made separately and lie in different segments, yet must be
    // reported as the single run 3 to 7.
    const Case cases[] = {
        { "none", {}, "" },
        { "over both segment boundaries", { { 4, 12 } }, "4..12 " },
        { "first row, single rows, last row", { { 0, 0 }, { 6, 6 }, { 8, 8 }, { 14, 14 } },
            "0..0 6..6 8..8 14..14 " },
        { "touching at a boundary", { { 3, 5 }, { 6, 7 } }, "3..7 " },
        { "every row", { { 0, 14 } }, "0..14 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDataSet.reset();
        // Segments of rows 0-5, 6-9 and 10-14, and an empty one between the first two.
        Build({ 6, 0, 4, 5 });
        for (const auto& range : c.excluded) {
            QUuid id;
            ASSERT_EQ(mDataSet->ExcludeRange(id, range.first, range.second), NoError);
        }
        ASSERT_EQ(mDataSet->GetCount(), 15u);
        // The window of 6 rows from row 5 starts on the last row of the first segment, passes the
        // empty one and ends on the first row of the last. With rows 4 to 12 excluded it must
        // report 5 to 10: runs are clipped to the window at both ends.
        for (const auto& window : { qMakePair(0u, 15u), qMakePair(5u, 6u), qMakePair(7u, 1u),
                 qMakePair(14u, 1u), qMakePair(2u, 13u) }) {
            // A marker already in the list shows that the call adds to it and does not clear it.
            ZIndexRanges runs { { 99, 99 } };
            ASSERT_EQ(mDataSet->GetExcludedRuns(window.first, window.second, runs), NoError);
            ASSERT_FALSE(runs.isEmpty());
            EXPECT_EQ(runs.takeFirst(), (ZIndexRange { 99, 99 })) << "the runs are appended";
            QString found;
            for (const ZIndexRange& run : qAsConst(runs))
                found += QStringLiteral("%1..%2 ").arg(run.mFirst).arg(run.mLast);
            EXPECT_EQ(found, runsOfValues(window.first, window.second))
                << window.first << "+" << window.second;
            if (window.first == 0 && window.second == 15)
                EXPECT_EQ(found, c.all);
        }
    }

    // Rows that are not all there fail as a short read does; no rows ask for nothing.
    ZIndexRanges runs;
    // The second request has five of its six rows, which a block read would deliver as a shortened
    // success; here the whole request fails. Zero rows succeed even from row 20, past the end.
    EXPECT_EQ(mDataSet->GetExcludedRuns(15, 1, runs), InvalidIndex);
    EXPECT_EQ(mDataSet->GetExcludedRuns(10, 6, runs), InvalidIndex);
    EXPECT_EQ(mDataSet->GetExcludedRuns(20, 0, runs), NoError);
    StubReplayControl control;
    mDataSet->BeginReplay(&control);
    control.MoveTo(7.2);
    EXPECT_EQ(mDataSet->GetExcludedRuns(0, 9, runs), InvalidIndex) << "past the replay's limit";
    ASSERT_EQ(mDataSet->GetExcludedRuns(0, 8, runs), NoError);
    mDataSet->EndReplay();
    // The data set is still that of the last case, with every row excluded, so the run ends at the
    // replay's limit, row 7. Being the sole entry, it also shows that the failed requests above
    // added nothing.
    EXPECT_EQ(runs, (ZIndexRanges { { 0, 7 } }));
}

// Unmarked rows are stepped over several at a time: a run is found wherever it starts or ends against
// those steps, in a long segment, across into the next one, and from a window that starts anywhere.
TEST_F(ZDataSetReadTest, ExcludedRunsAreFoundWhereverTheyFallInLongSegments)
{
    struct Case
    {
        const char* name;
        QVector<QPair<uint32_t, uint32_t>> excluded;
    };
    // The segments are rows 0 to 44 and 45 to 74. Rows 7 and 8 lie on either side of a step of
    // eight and must come out as one run, while 15 and 17 stay apart because of row 16; 40 to 50
    // crosses the segment boundary.
    const Case cases[] = {
        { "none", {} },
        { "single rows around steps of eight", { { 7, 7 }, { 8, 8 }, { 15, 15 }, { 17, 17 } } },
        { "a run over a step", { { 6, 9 } } },
        { "runs of exactly eight", { { 8, 15 }, { 24, 31 } } },
        { "a run into the next segment", { { 40, 50 } } },
        { "the last rows of both segments", { { 44, 44 }, { 74, 74 } } },
        { "every row", { { 0, 74 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDataSet.reset();
        Build({ 45, 30 });
        // The test's own record of which rows are excluded, so the expected runs do not depend on
        // another read of the data set.
        QVector<bool> marked(75, false);
        for (const auto& range : c.excluded) {
            QUuid id;
            ASSERT_EQ(mDataSet->ExcludeRange(id, range.first, range.second), NoError);
            for (uint32_t i = range.first; i <= range.second; ++i)
                marked[int(i)] = true;
        }
        // Windows that start off a multiple of eight shift where the steps fall. The one of 8 rows
        // from row 9 cuts the run 8 to 15 to 9 to 15; the one from row 44 starts on the first
        // segment's last row.
        for (const auto& window :
            { qMakePair(0u, 75u), qMakePair(3u, 40u), qMakePair(9u, 8u), qMakePair(44u, 31u) }) {
            QString expected;
            int open = -1;
            for (uint32_t i = window.first; i <= window.first + window.second; ++i) {
                // The range check must come first: for the window of all 75 rows the closing step
                // has i = 75, one past the end of marked.
                const bool excluded = i < window.first + window.second && marked[int(i)];
                if (excluded && open < 0)
                    open = int(i);
                if (!excluded && open >= 0) {
                    expected += QStringLiteral("%1..%2 ").arg(open).arg(i - 1);
                    open = -1;
                }
            }
            // New for each window, because the call appends to what the list already holds.
            ZIndexRanges runs;
            ASSERT_EQ(mDataSet->GetExcludedRuns(window.first, window.second, runs), NoError);
            QString found;
            for (const ZIndexRange& run : qAsConst(runs))
                found += QStringLiteral("%1..%2 ").arg(run.mFirst).arg(run.mLast);
            EXPECT_EQ(found, expected) << window.first << "+" << window.second;
        }
    }
}
