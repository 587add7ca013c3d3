/*
 * Checks a cache that holds one window of a data set's values, at most 100000 when read, and lets
 * edits wait there until they are written back. The tests follow a value from the data set into
 * the window, through searches, inserts, replacements and appends, and back by a flush, a window
 * move, growth past the limit or destruction. Where the result matters they read the data set
 * directly and compare it with a plain list edited the same way. The window's base, the remembered
 * last value and the position of the last search hit carry over from call to call, so the order of
 * calls on one cache is part of what is tested.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace ZData;

namespace {
// Builds data sets whose times equal their values, so a write-back that put a value and its time
// at different indexes shows up as a mismatch when AllValues compares the two.
class DataSetCacheTest : public StagingFolderTest
{
protected:
    // A data set whose values (and times) are first, first + step, ...
    std::unique_ptr<ZDataSet> MakeSeries(uint32_t count, double first = 0.0, double step = 1.0)
    {
        // One list feeds two separate caches, one for the times and one for the values. The true
        // passed below stands where MakeDataSet passes its readOnly, yet the cache's write-backs
        // are expected to succeed.
        QVector<ZDataValue> values;
        values.reserve(int(count));
        for (double value : Series(first, int(count), step))
            values.append(ZDataValue::MakeSet(value));
        return std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, true,
            ZDataSet::IndVarTime, CacheOf(values), CacheOf(values), nullptr);
    }

    // Reads past the cache, straight from the data set, so edits that still wait in a cache are
    // not in the result. Flush first when they should be. The checks are EXPECT and not ASSERT
    // because a fatal assertion can only be used in a function that returns void.
    static QVector<double> AllValues(ZDataSet& dataSet)
    {
        uint32_t count = dataSet.GetFullCount();
        QVector<ZDataValue> values;
        QVector<ZDataValue> times;
        // The second read gets its own count, so a change the first call makes to its argument
        // cannot alter how many times are asked for.
        uint32_t timeCount = count;
        EXPECT_EQ(dataSet.GetValuesFull(0, count, values), NoError);
        EXPECT_EQ(dataSet.GetIndependentValuesFull(0, timeCount, times), NoError);
        // The loop runs over the values but indexes the times too, so both reads must have
        // returned equally many.
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(values.at(i).GetValue(), times.at(i).GetValue()) << "at " << i;
        return Numbers(values);
    }
};

TEST_F(DataSetCacheTest, ReadsEqualDirectReadsAroundTheWindow)
{
    const std::unique_ptr<ZDataSet> dataSet = MakeSeries(250000, 0.0, 0.5);
    struct Case
    {
        uint32_t index;
        uint32_t base;
    };
    // The window starts 50000 before the index read and is then clipped to the data set. Index
    // 120000 gives 70000; index 49999 would start below zero and gives 0; index 249999 would give
    // 199999, but the last full window starts at 250000 - 100000 = 150000.
    const Case cases[] = {
        { 0, 0 },
        { 49999, 0 },
        { 50000, 0 },
        { 99999, 49999 },
        { 100000, 50000 },
        { 120000, 70000 },
        { 199999, 149999 },
        { 200000, 150000 },
        { 249999, 150000 },
    };
    for (const Case& c : cases) {
        // A new cache per case makes the window depend on this one read and not on where the case
        // before left it.
        DataSetCache cache(dataSet.get());
        ZDataValue cached;
        ZDataValue direct;
        ASSERT_EQ(cache.GetDataAtIndex(c.index, cached), NoError) << c.index;
        ASSERT_EQ(dataSet->GetValueFull(c.index, direct), NoError);
        EXPECT_EQ(cached.GetValue(), direct.GetValue()) << c.index;
        EXPECT_EQ(cache.GetBase(), c.base) << c.index;
        // Near either end the window is shifted, not shortened, so it is full even for index 0 and
        // index 249999.
        EXPECT_EQ(cache.GetWindowCount(), DataSetCache::WindowSize) << c.index;
        // A read inside the window keeps it where it is.
        ASSERT_EQ(cache.GetDataAtIndex(c.base + DataSetCache::WindowSize - 1, cached), NoError);
        EXPECT_EQ(cached.GetValue(), (c.base + DataSetCache::WindowSize - 1) * 0.5);
        EXPECT_EQ(cache.GetBase(), c.base) << c.index;
    }

    DataSetCache cache(dataSet.get());
    // The output starts as a set value, which makes it visible that a failed read clears it and
    // does not leave the old content.
    ZDataValue out = ZDataValue::MakeSet(1.0);
    EXPECT_EQ(cache.GetDataAtIndex(NoIndex, out), InvalidIndex);
    EXPECT_TRUE(out.IsUnset());
    // The capture starts after the NoIndex read, so the message searched for can only come from
    // the read one past the end, index 250000 of 250000 values.
    LogCapture log;
    out = ZDataValue::MakeSet(1.0);
    EXPECT_EQ(cache.GetDataAtIndex(250000, out), InvalidIndex);
    EXPECT_TRUE(out.IsUnset());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("DataSetCache::GetDataAtIndex: Index is not in cache, index = 250000, "
                                    "base index = 150000, end index = 249999, cache size = 100000")));
}

TEST_F(DataSetCacheTest, InsertsBeforeInsideAndAfterTheWindowKeepEveryOtherValue)
{
    // Even numbers; the odd ones go in at their sorted places.
    const std::unique_ptr<ZDataSet> dataSet = MakeSeries(300000, 0.0, 2.0);
    QVector<double> expected = Series(0.0, 300000, 2.0);
    DataSetCache cache(dataSet.get());
    ZDataValue value;
    // Index 200000 puts the window over indexes 150000 to 249999, which hold 300000 to 499998. The
    // inserts below are chosen by that range.
    ASSERT_EQ(cache.GetDataAtIndex(200000, value), NoError);
    ASSERT_EQ(cache.GetBase(), 150000u);

    // Applies one insert to the plain list and to the cache at the same index. For 21.0 there are
    // eleven even numbers below it, 0 to 20, so the index is 11. The index is taken before the
    // list changes, because inserting invalidates the iterator. A failed ASSERT leaves only the
    // lambda, not the test.
    const auto insert = [&](double odd) {
        const auto at = std::lower_bound(expected.begin(), expected.end(), odd);
        const uint32_t index = uint32_t(at - expected.begin());
        expected.insert(at, odd);
        ASSERT_EQ(cache.InsertAt(index, ZDataValue::MakeSet(odd)), NoError) << odd;
        ZDataValue read;
        ASSERT_EQ(cache.GetDataAtIndex(index, read), NoError);
        EXPECT_EQ(read.GetValue(), odd);
        // The count includes inserts that still wait in the window, so later indexes must already
        // allow for them.
        EXPECT_EQ(cache.GetCount(), uint32_t(expected.size()));
    };
    insert(400001.0); // inside the loaded window
    insert(400003.0);
    // The two odd values inserted so far exist only in the window. If it moved to index 11 without
    // a write-back they would be lost, and the comparison at the end would miss them.
    insert(21.0); // before it: the window moves and writes back first
    insert(500001.0); // after it
    insert(599997.0); // before the last value
    ASSERT_EQ(cache.Append(ZDataValue::MakeSet(600001.0)), NoError);
    expected.push_back(600001.0);
    // The last value is known without a flush, although the data set itself has not received it
    // yet.
    EXPECT_EQ(cache.GetLastValue().GetValue(), 600001.0);
    ASSERT_EQ(cache.Flush(), NoError);
    EXPECT_EQ(cache.GetWindowCount(), 0u);
    EXPECT_EQ(AllValues(*dataSet), expected);
}

TEST_F(DataSetCacheTest, AWindowThatGrowsPastItsLimitIsWrittenBackAtOnce)
{
    const std::unique_ptr<ZDataSet> dataSet = MakeSeries(1000);
    DataSetCache cache(dataSet.get());
    QVector<double> expected = Series(0.0, 1000);
    // The number of appends is chosen so that loaded and appended values together come to exactly
    // FlushAt with the last pass. A write-back on an earlier pass would show as well, because the
    // appends after it would leave values in the window.
    for (uint32_t i = 0; i < DataSetCache::FlushAt - 1000; ++i) {
        ASSERT_EQ(cache.Append(ZDataValue::MakeSet(1000.0 + i)), NoError);
        expected.push_back(1000.0 + i);
    }
    // 1000 values loaded and 109001 appended: the window reached the limit and went to the data set.
    EXPECT_EQ(cache.GetWindowCount(), 0u);
    EXPECT_FALSE(cache.HasPendingValues());
    EXPECT_EQ(dataSet->GetFullCount(), uint32_t(expected.size()));
    EXPECT_EQ(cache.GetCount(), uint32_t(expected.size()));
    EXPECT_EQ(AllValues(*dataSet), expected);
    // Destroying a cache writes back what waits.
    {
        DataSetCache last(dataSet.get());
        ASSERT_EQ(last.Append(ZDataValue::MakeSet(1e6)), NoError);
        // The appended value is still only in the second cache here, so the data set's count has
        // not moved; it grows by one when the block ends.
        EXPECT_EQ(dataSet->GetFullCount(), uint32_t(expected.size()));
    }
    EXPECT_EQ(dataSet->GetFullCount(), uint32_t(expected.size() + 1));
}

TEST_F(DataSetCacheTest, SearchesScanOnFromTheLastHitThenBisect)
{
    const std::unique_ptr<ZDataSet> dataSet = MakeSeries(300000);
    DataSetCache cache(dataSet.get());
    // The cases share one cache and run in order, since whether a search scans or bisects depends
    // on the hit before it. Reordering them changes the expected bases.
    struct Case
    {
        double value;
        uint32_t start;
        uint32_t index;
        bool found;
        bool atEnd;
        // Where the window stands afterwards: a scan leaves it, a bisection moves it around the value.
        uint32_t base;
    };
    // A bisection centres the window on the index it finds: 150201 - 50000 = 100201. The fifth
    // value lies only two places past its start, but the hit before it came from a bisection, so
    // it is bisected too and the base becomes 100203. The last three are settled at the data set's
    // end and leave the window alone. The last one differs from 299999 by about 1e-10, within the
    // tolerance of 1e-9, so it counts as found and not as following the end.
    const Case cases[] = {
        { 150000.5, 150000, 150001, false, false, 100001 }, // no earlier hit: bisect
        { 150050.5, 150001, 150051, false, false, 100001 }, // 50 values on: scan
        { 150070.0, 150051, 150070, true, false, 100001 }, // found by the scan
        { 150200.5, 150070, 150201, false, false, 100201 }, // not within 100 values: bisect
        { 150202.5, 150201, 150203, false, false, 100203 }, // the last hit was far: bisect
        { 299999.0, 0, 299999, true, false, 100203 }, // the last value
        { 300000.5, 0, 300000, false, true, 100203 }, // after it
        { 299999.0 + 1e-10, 0, 299999, true, false, 100203 }, // the last one within the tolerance
    };
    for (const Case& c : cases) {
        // Both flags start as the opposite of what is expected, so a search that did not set them
        // would fail the case.
        bool found = !c.found;
        bool atEnd = !c.atEnd;
        uint32_t error = NoError;
        // What a merge asks before it reads a tail window: the search's answer, told without a read.
        EXPECT_EQ(cache.FollowsLastValue(ZDataValue::MakeSet(c.value), 1e-9), c.atEnd) << c.value;
        EXPECT_EQ(cache.FindInsertPosition(ZDataValue::MakeSet(c.value), c.start, 1e-9, found, atEnd, error),
            c.index)
            << c.value;
        EXPECT_EQ(error, NoError);
        EXPECT_EQ(found, c.found) << c.value;
        EXPECT_EQ(atEnd, c.atEnd) << c.value;
        EXPECT_EQ(cache.GetBase(), c.base) << c.value;
    }

    // A found value takes the searched value's preview mark.
    ZDataValue marked = ZDataValue::MakeSet(12.0);
    marked.AddFlags(AttributePreview);
    bool found = false;
    bool atEnd = false;
    uint32_t error = NoError;
    EXPECT_EQ(cache.FindInsertPosition(marked, 0, 1e-9, found, atEnd, error), 12u);
    ZDataValue read;
    ASSERT_EQ(cache.GetDataAtIndex(12, read), NoError);
    EXPECT_TRUE(read.HasFlags(AttributePreview));

    const std::unique_ptr<ZDataSet> empty = MakeSeries(0);
    DataSetCache emptyCache(empty.get());
    // With no values there is no position to give, so the answer is NoIndex and not 0. For the
    // same reason nothing can follow a last value, and FollowsLastValue says false.
    EXPECT_EQ(emptyCache.FindInsertPosition(ZDataValue::MakeSet(1.0), 0, 1e-9, found, atEnd, error), NoIndex);
    EXPECT_FALSE(emptyCache.FollowsLastValue(ZDataValue::MakeSet(1.0), 1e-9));
}

TEST_F(DataSetCacheTest, ATailWindowStartsBeforeTheValueAndIsCappedAtTheWindowSize)
{
    const std::unique_ptr<ZDataSet> dataSet = MakeSeries(300000, 0.0, 2.0);
    struct Case
    {
        double value;
        uint32_t base;
    };
    // The base is the index of the last value below the one given, unless that leaves more than a
    // full window. For 599990.5 that is 599990 at 599990 / 2 = 299995, so five values are loaded.
    // For 10.0 it would be index 4, and the cap makes it 300000 - 100000 = 200000, which leaves
    // 10.0 itself outside the window.
    const Case cases[] = {
        { 599990.5, 299995 }, // from the last value below it
        { 599992.0, 299995 }, // an equal value is not below
        { 1e9, 299999 }, // past the end: the last value alone
        { 10.0, 200000 }, // far back: the last full window
    };
    for (const Case& c : cases) {
        DataSetCache cache(dataSet.get());
        ASSERT_EQ(cache.LoadTail(ZDataValue::MakeSet(c.value)), NoError) << c.value;
        EXPECT_EQ(cache.GetBase(), c.base) << c.value;
        EXPECT_EQ(cache.GetWindowCount(), 300000 - c.base) << c.value;
    }
    const std::unique_ptr<ZDataSet> empty = MakeSeries(0);
    DataSetCache emptyCache(empty.get());
    // Loading the tail of an empty data set is no error, and the cache can be appended to straight
    // afterwards.
    ASSERT_EQ(emptyCache.LoadTail(ZDataValue::MakeSet(1.0)), NoError);
    ASSERT_EQ(emptyCache.Append(ZDataValue::MakeSet(1.0)), NoError);
    ASSERT_EQ(emptyCache.Flush(), NoError);
    EXPECT_EQ(AllValues(*empty), QVector<double> { 1.0 });
}

TEST_F(DataSetCacheTest, MergesAtTheTailSearchTheTailWindowWithoutMovingIt)
{
    // Even numbers; blocks of odd ones interleave with the last of them, as a recording's do.
    const std::unique_ptr<ZDataSet> dataSet = MakeSeries(300000, 0.0, 2.0);
    QVector<double> expected = Series(0.0, 300000, 2.0);
    DataSetCache cache(dataSet.get());
    // Merges one ascending block the way a caller would: load the tail for its first value, search
    // for each value from the last index, then append or insert whatever was not found. The block
    // must be sorted, because the tail window starts just before its first value and the searches
    // only go forward from there.
    const auto merge = [&](const std::vector<double>& block) {
        ASSERT_EQ(cache.LoadTail(ZDataValue::MakeSet(block.front())), NoError);
        const uint32_t base = cache.GetBase();
        // No hint exists for the first value of a block; from the second on, the index just
        // answered is the hint.
        uint32_t start = NoIndex;
        for (double odd : block) {
            bool found = false;
            bool atEnd = false;
            uint32_t error = NoError;
            const ZDataValue value = ZDataValue::MakeSet(odd);
            const uint32_t index = cache.FindInsertPosition(value, start, 1e-9, found, atEnd, error);
            ASSERT_EQ(error, NoError) << odd;
            // The plain list gives the expected index, found and atEnd. These are compared before
            // the insert below, which invalidates the iterator.
            const auto at = std::lower_bound(expected.begin(), expected.end(), odd);
            ASSERT_EQ(index, uint32_t(at - expected.begin())) << odd;
            EXPECT_EQ(found, at != expected.end() && *at == odd) << odd;
            EXPECT_EQ(atEnd, at == expected.end()) << odd;
            // The window has to stay put for the whole block, since moving it would mean a
            // write-back and a new read in the middle of a merge.
            EXPECT_EQ(cache.GetBase(), base) << odd;
            start = index;
            // A value that is already there moves the hint but is not stored twice. In the first
            // block this happens to 599990.0, an even number.
            if (found)
                continue;
            expected.insert(at, odd);
            ASSERT_EQ(atEnd ? cache.Append(value) : cache.InsertAt(index, value), NoError) << odd;
        }
        // The flush empties the window, so the next block's LoadTail starts from the data set with
        // this block in it.
        ASSERT_EQ(cache.Flush(), NoError);
    };
    // Later blocks fall between values merged earlier: 600000.0 goes between 599999.0 and
    // 600001.0, and 600005.0 is appended. Twelve of the thirteen values are new.
    merge({ 599981.0, 599983.0, 599990.0, 599991.0, 599999.0, 600001.0 });
    merge({ 599985.0, 599995.0, 599997.0, 600003.0 });
    merge({ 600000.0, 600002.0, 600005.0 });
    EXPECT_EQ(cache.GetCount(), uint32_t(expected.size()));
    EXPECT_EQ(AllValues(*dataSet), expected);

    // A value before the tail still finds its place: the window moves there.
    bool found = false;
    bool atEnd = false;
    uint32_t error = NoError;
    ASSERT_EQ(cache.LoadTail(ZDataValue::MakeSet(599999.5)), NoError);
    // The even numbers 0 to 1000 are 501 values, so 1001.0 belongs at index 501. Centring there
    // would start the window below zero, hence base 0.
    EXPECT_EQ(
        cache.FindInsertPosition(ZDataValue::MakeSet(1001.0), NoIndex, 1e-9, found, atEnd, error), 501u);
    EXPECT_FALSE(found);
    EXPECT_EQ(cache.GetBase(), 0u);
}

TEST_F(DataSetCacheTest, ABlockAppendLeavesTheDataSetAsSingleAppendsDo)
{
    // Pending inserts in the window, then a block longer than a write-back, from an offset in it.
    QVector<ZDataValue> block;
    for (double value : Series(1000.0, 120000, 1.0))
        block.append(ZDataValue::MakeSet(value));
    // Builds the same data set twice, once with a single block append and once value by value, so
    // the two results can be compared as a whole. It returns a value, which is why its checks are
    // EXPECT and not ASSERT.
    const auto fill = [&](bool atOnce) {
        std::unique_ptr<ZDataSet> dataSet = MakeSeries(150000, 0.0, 0.005);
        DataSetCache cache(dataSet.get());
        // The series steps by 0.005, so 0.0475 sorts between 0.045 at index 9 and 0.05 at index
        // 10. Both this insert and the 999.0 must reach the data set ahead of the block.
        EXPECT_EQ(cache.InsertAt(10, ZDataValue::MakeSet(0.0475)), NoError);
        EXPECT_EQ(cache.Append(ZDataValue::MakeSet(999.0)), NoError);
        if (atOnce) {
            // The 3 is the index in the block to start from, so 120000 - 3 = 119997 values are
            // added, the same ones the loop appends.
            EXPECT_EQ(cache.AppendValues(block, 3), NoError);
        } else {
            for (int i = 3; i < block.size(); ++i)
                EXPECT_EQ(cache.Append(block.at(i)), NoError);
        }
        EXPECT_EQ(cache.GetCount(), 150000u + 2u + 119997u);
        EXPECT_EQ(cache.GetLastValue().GetValue(), block.last().GetValue());
        EXPECT_EQ(cache.Flush(), NoError);
        return AllValues(*dataSet);
    };
    const QVector<double> single = fill(false);
    ASSERT_EQ(single.size(), 150000 + 2 + 119997);
    EXPECT_EQ(single.at(10), 0.0475);
    // The 150000 original values and the one inserted at index 10 fill indexes 0 to 150000, so
    // 999.0 comes next and the block after it.
    EXPECT_EQ(single.at(150001), 999.0);
    EXPECT_TRUE(fill(true) == single);

    // Nothing from past the end; a data set that cannot be written answers as a write-back does.
    const std::unique_ptr<ZDataSet> small = MakeSeries(5);
    DataSetCache unchanged(small.get());
    EXPECT_EQ(unchanged.AppendValues(block, block.size()), NoError);
    EXPECT_EQ(unchanged.GetCount(), 5u);
    ZDataSet unloaded(nullptr);
    DataSetCache failing(&unloaded);
    EXPECT_EQ(failing.AppendValues(block, 0), InvalidOperation);
    // The block is not kept for another try: after the error the cache counts nothing.
    EXPECT_EQ(failing.GetCount(), 0u);
}

// Writes to the data set while it announces a change, once.
class WriterOnChange : public ZEventHandlerHost
{
public:
    WriterOnChange(ZDataSet& dataSet, std::function<void(ZDataSet&)> write)
        : mWrite(std::move(write))
    {
        // The data set calls back into this object, so the object must stay at the same address
        // while it is subscribed.
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &WriterOnChange::OnChanged));
    }

private:
    void OnChanged(ZDataSet& dataSet, ZDataChangedEventArgs&)
    {
        // The stored function is cleared before it is called. It changes the data set, and if that
        // is announced too, the nested call finds nothing to run and does not recurse. An empty
        // function, as in the cases without a follower, skips the call as well.
        if (mWrite)
            std::exchange(mWrite, nullptr)(dataSet);
    }
    std::function<void(ZDataSet&)> mWrite;
};

TEST_F(DataSetCacheTest, ABlockAppendKnowsTheDataSetsEndAsItIsAfterTheAnnouncement)
{
    struct Case
    {
        const char* name;
        double offset;
        std::function<void(ZDataSet&)> onChange;
        uint32_t count;
        double last;
        // Values of a second segment after the first one's five; none for no second segment.
        QVector<double> secondSegment = {};
        bool twoSegments = false;
        // Flags on the block's last value, which the end keeps.
        uint32_t lastFlags = 0;
    };
    // The series holds 0 to 4 and the block 5, 6 and 7, hence 8 values with 7.0 last. An offset of
    // 100 is added on reading, so the end reads 107.0. With a second segment of two the count is 5
    // + 2 + 3 = 10. The followers pass different numbers for time and value, 8.0 and 80.0 or 7.0
    // and 70.0, so the expected end shows that the cache holds values and not times.
    const Case cases[] = {
        { "nothing else", 0.0, nullptr, 8, 7.0 },
        { "values read with an offset", 100.0, nullptr, 8, 107.0 },
        { "a second segment takes the block", 0.0, nullptr, 10, 7.0, { 20.0, 21.0 }, true },
        { "an empty second segment takes the block", 0.0, nullptr, 8, 7.0, {}, true },
        { "the last value a preview", 0.0, nullptr, 8, 7.0, {}, false, AttributePreview },
        { "a preview read with an offset", 100.0, nullptr, 8, 107.0, {}, false, AttributePreview },
        { "a follower appends", 0.0,
            [](ZDataSet& dataSet) {
                EXPECT_EQ(dataSet.AppendValue(ZDataValue::MakeSet(8.0), ZDataValue::MakeSet(80.0),
                              ZDataSet::EditPolicy::Forced),
                    NoError);
            },
            9, 80.0 },
        { "a follower replaces the last value", 0.0,
            [](ZDataSet& dataSet) {
                EXPECT_EQ(dataSet.ReplaceValueAt(7, ZDataValue::MakeSet(7.0), ZDataValue::MakeSet(70.0),
                              ZDataSet::EditPolicy::Forced),
                    NoError);
            },
            8, 70.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ZDataSet> dataSet = MakeSeries(5);
        if (c.offset != 0.0) {
            ASSERT_EQ(dataSet->SetDependentOffset(c.offset, true), NoError);
        }
        if (c.twoSegments) {
            QVector<ZDataValue> second;
            for (double value : c.secondSegment)
                second.append(ZDataValue::MakeSet(value));
            dataSet->AppendSegment(CacheOf(second), CacheOf(second));
        }
        DataSetCache cache(dataSet.get());
        // The writer has to subscribe before the block is appended, as it acts on the change that
        // append announces. The count of 9 expected without any flush shows that the block reaches
        // the data set within AppendValues.
        WriterOnChange writer(*dataSet, c.onChange);
        QVector<ZDataValue> block;
        for (double value : Series(5.0, 3))
            block.append(ZDataValue::MakeSet(value));
        // The flags are added to the attribute the value already has, so a case with no flags
        // leaves it as it was.
        block.last() = ZDataValue(block.last().GetAttribute() | c.lastFlags, block.last().GetValue());
        ASSERT_EQ(cache.AppendValues(block, 0), NoError);
        EXPECT_EQ(cache.GetCount(), c.count);
        EXPECT_EQ(cache.GetLastValue().GetValue(), c.last);
        // The cache's idea of the end is also held against the data set's own answer, attribute
        // included, which catches a remembered value that lacks the offset, the preview flag or
        // the follower's change.
        ZDataValue last;
        ASSERT_EQ(dataSet->GetLastValueFull(last), NoError);
        EXPECT_EQ(cache.GetLastValue().GetValue(), last.GetValue());
        EXPECT_EQ(cache.GetLastValue().GetAttribute(), last.GetAttribute());
    }
}

TEST_F(DataSetCacheTest, AFoundRunIsSkippedOnlyWhereEachSearchWouldFindTheNextValue)
{
    // 0, 1, ..., 99; each block starts with a hit that the runs go on from.
    const std::unique_ptr<ZDataSet> dataSet = MakeSeries(100);
    // Builds a block from plain numbers and marks the one at previewAt. The default of -1 matches
    // no index, so nothing is marked.
    const auto values = [](std::initializer_list<double> numbers, int previewAt = -1) {
        QVector<ZDataValue> out;
        for (double number : numbers) {
            out.append(ZDataValue::MakeSet(number));
            if (out.size() - 1 == previewAt)
                out.last().AddFlags(AttributePreview);
        }
        return out;
    };
    struct Case
    {
        const char* name;
        QVector<ZDataValue> block;
        // How many values after the first are skipped, and the index of the last stored value the
        // run reached.
        int run;
        uint32_t end;
    };
    // A run goes on only while the next block value equals the next stored one. In 10, 12, 13 the
    // stored value after 10 is 11, so nothing is skipped. A marked 12 stops the run at 11, because
    // the search has to pass the mark on to the stored value. The run also stops at 98 and leaves
    // 99, the data set's last value, to the search.
    const Case cases[] = {
        { "the values that follow", values({ 10, 11, 12, 13 }), 3, 13 },
        { "a value between two", values({ 10, 11, 11.5, 12 }), 1, 11 },
        { "a value skipped over", values({ 10, 12, 13 }), 0, 10 },
        { "a repeated value", values({ 10, 10, 11 }), 0, 10 },
        { "a preview flag to take", values({ 10, 11, 12 }, 2), 1, 11 },
        { "the last value", values({ 97, 98, 99 }), 1, 98 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSetCache cache(dataSet.get());
        ASSERT_EQ(cache.LoadTail(c.block.first()), NoError);
        bool found = false;
        bool atEnd = false;
        uint32_t error = NoError;
        uint32_t start = cache.FindInsertPosition(c.block.first(), NoIndex, 1e-9, found, atEnd, error);
        ASSERT_TRUE(found);
        // A second search from the hit puts the hint where the linear scan is used.
        const ZDataValue& again = c.block.first();
        ASSERT_EQ(cache.FindInsertPosition(again, start, 1e-9, found, atEnd, error), start);
        // The run starts at block index 1, as the first value has been found already, and moves
        // start forward with each value it skips.
        const int run = cache.SkipFoundRun(c.block, 1, start, 1e-9);
        EXPECT_EQ(run, c.run);
        EXPECT_EQ(start, c.end);
        // What is left is found by the search itself, where the run stopped.
        if (run + 1 < c.block.size()) {
            const ZDataValue& next = c.block.at(run + 1);
            const uint32_t index = cache.FindInsertPosition(next, start, 1e-9, found, atEnd, error);
            const double number = next.GetValue();
            // The stored values equal their indexes, so the expected position is the number
            // rounded up: 11.5 gives 12, not found, and 12 gives 12, found. Subtracting the
            // tolerance keeps a whole number from being rounded past itself.
            EXPECT_EQ(index, uint32_t(std::ceil(number - 1e-9)));
            EXPECT_EQ(found, number == std::floor(number));
        }
    }
}

TEST_F(DataSetCacheTest, AFlushEmptiesTheWindowAndWritesBackOnlyWhatChanged)
{
    struct Case
    {
        const char* name;
        std::function<void(DataSetCache&)> before;
        QVector<double> values;
    };
    // The replace and append cases load nothing first, so those calls must bring in the window
    // themselves. The last case flushes twice, and the second flush must not take the empty window
    // for an emptied data set.
    const Case cases[] = {
        { "nothing read", nullptr, { 0, 1, 2, 3 } },
        { "a window read", [](DataSetCache& cache) { EXPECT_EQ(cache.Load(0), NoError); }, { 0, 1, 2, 3 } },
        { "a value replaced",
            [](DataSetCache& cache) { EXPECT_EQ(cache.ReplaceAt(1, ZDataValue::MakeSet(1.5)), NoError); },
            { 0, 1.5, 2, 3 } },
        { "a value appended",
            [](DataSetCache& cache) { EXPECT_EQ(cache.Append(ZDataValue::MakeSet(4.0)), NoError); },
            { 0, 1, 2, 3, 4 } },
        { "a window emptied by a flush before",
            [](DataSetCache& cache) {
                EXPECT_EQ(cache.Load(0), NoError);
                EXPECT_EQ(cache.Flush(), NoError);
            },
            { 0, 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ZDataSet> dataSet = MakeSeries(4);
        DataSetCache cache(dataSet.get());
        if (c.before)
            c.before(cache);
        EXPECT_EQ(cache.Flush(), NoError);
        EXPECT_EQ(cache.GetWindowCount(), 0u);
        // NoIndex tells a cache without a window from one whose window starts at index 0.
        EXPECT_EQ(cache.GetBase(), NoIndex);
        EXPECT_FALSE(cache.HasPendingValues());
        EXPECT_EQ(AllValues(*dataSet), c.values);
        EXPECT_EQ(cache.GetCount(), uint32_t(c.values.size()));
        // The last value must still be answered after the window is gone.
        EXPECT_EQ(cache.GetLastValue().GetValue(), c.values.last());
        // A window read afterwards starts from the data set as written.
        ZDataValue value;
        EXPECT_EQ(cache.GetDataAtIndex(1, value), NoError);
        EXPECT_EQ(value.GetValue(), c.values.at(1));
    }
}

TEST_F(DataSetCacheTest, AFailedWriteBackEmptiesTheCacheAndAnswersTheError)
{
    // A data set made for loading has no segment to write into.
    ZDataSet unloaded(nullptr);
    DataSetCache cache(&unloaded);
    // The append succeeds because it only puts the value in the window; the missing segment
    // matters first when the flush tries to write.
    ASSERT_EQ(cache.Append(ZDataValue::MakeSet(1.0)), NoError);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(cache.Flush(), InvalidOperation);
    // The value that could not be written is dropped along with the window, so nothing is pending
    // and the cache's count falls back to that of the data set, which is zero.
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_TRUE(cache.GetLastValue().IsUnset());
    EXPECT_EQ(cache.GetWindowCount(), 0u);
    EXPECT_FALSE(cache.HasPendingValues());
}
} // namespace
