/*
 * Checks three caches that compute their values from a rule instead of storing each one: evenly
 * spaced times, a model range and plain indexes. The tests read values through the common storage
 * interface and search for numbers on, between and beyond the steps. Save and Load through an XML
 * element must give the same values back, and an interval cache turned into a ZDataCache must hold
 * the same numbers and exclusions.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/data/DataValues.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {
QVector<double> Doubles(IDataStorage& storage)
{
    QVector<double> result;
    for (uint32_t i = 0; i < storage.GetCount(); ++i) {
        ZDataValue value;
        storage.GetValueAt(i, value);
        result.append(value.GetValue());
    }
    return result;
}

void ExpectNear(const QVector<double>& actual, const QVector<double>& expected)
{
    // A difference in size ends this function before the loop could read past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

template <typename Storage> std::unique_ptr<Storage> Reloaded(Storage& storage)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    storage.Save(element);
    // The new storage starts from its defaults, so whatever equals the source afterwards came
    // through the element.
    auto loaded = std::make_unique<Storage>();
    loaded->Load(element);
    return loaded;
}

// The first value gives the start and SetCount adds the rest by the rule: 0, 0.05, 0.1, 0.15.
ZIntervalCache FourTimes()
{
    ZIntervalCache cache(0.05);
    cache.AppendValue(Value(0));
    cache.SetCount(4);
    return cache;
}

TEST(ZIntervalCacheTest, AnswersFromTheRule)
{
    ZIntervalCache cache = FourTimes();
    ExpectNear(Doubles(cache), { 0, 0.05, 0.1, 0.15 });
    EXPECT_EQ(cache.FindValue(Value(0.1)), 2u);
    // 0.125 lies at 2.5 steps, so it has no index of its own. The nearest index is 2 rounded down
    // and 3 rounded up.
    EXPECT_EQ(cache.FindValue(Value(0.125)), ZData::NoIndex);
    EXPECT_EQ(cache.FindNearestIndex(Value(0.125), false, false), 2u);
    EXPECT_EQ(cache.FindNearestIndex(Value(0.125), true, false), 3u);
    // 1e30 lies 2e31 steps away, far beyond a 32-bit index, and NaN has no position at all. Both
    // must be answered before a conversion to an index.
    EXPECT_EQ(cache.FindNearestIndex(Value(1e30), false, false), ZData::NoIndex);
    EXPECT_EQ(cache.FindNearestIndex(Value(NAN), false, false), ZData::NoIndex);
    bool exact = true;
    // 0.2 would be the fifth value, so its sorted position is the count, 4, and not an exact hit.
    EXPECT_EQ(cache.FindSortedPosition(Value(0.2), exact), 4u);
    EXPECT_FALSE(exact);
    EXPECT_EQ(cache.FindSortedPosition(Value(0.1), exact), 2u);
    EXPECT_TRUE(exact);

    // Taking out index 1 alone would leave a gap that no start and interval describe. Deleting
    // from the front, here indexes 0 and 1, just moves the start to 0.1.
    EXPECT_EQ(cache.DeleteRange(1, 1), ZData::InvalidOperation);
    EXPECT_EQ(cache.DeleteRange(0, 1), ZData::NoError);
    ExpectNear(Doubles(cache), { 0.1, 0.15 });

    // With an interval of 0 a search would divide by zero, so even the stored value 3 is not
    // found.
    ZIntervalCache flat(0.0);
    flat.AppendValue(Value(3));
    EXPECT_EQ(flat.FindValue(Value(3)), ZData::NoIndex);
    EXPECT_EQ(flat.FindSortedPosition(Value(3), exact), ZData::NoIndex);
    EXPECT_EQ(flat.ExtendToValue(Value(5), false), ZData::InvalidValue);
}

TEST(ZIntervalCacheTest, ExtendMarksPreviewsAndKeepsFlagsThroughSave)
{
    ZIntervalCache cache = FourTimes();
    // 0.3 lies 6 steps from the start, so the count becomes 7 and indexes 4 to 6 are previews.
    EXPECT_EQ(cache.ExtendToValue(Value(0.3), true), ZData::NoError);
    EXPECT_EQ(cache.GetCount(), 7u);
    EXPECT_EQ(cache.GetCommittedCount(), 4u);
    ZDataValue value;
    cache.GetValueAt(5, value);
    EXPECT_TRUE(value.HasFlags(ZData::AttributePreview));
    EXPECT_EQ(cache.ExtendToValue(Value(-1), true), ZData::InvalidValue);

    QVector<ZSelectionChangeRecord> changes;
    EXPECT_EQ(cache.ExcludeRange(1, 1, changes), ZData::NoError);
    cache.SetEpsilon(1e-6);

    auto loaded = Reloaded(cache);
    EXPECT_EQ(loaded->GetCount(), 7u);
    EXPECT_EQ(loaded->GetCommittedCount(), 4u);
    EXPECT_EQ(loaded->GetEpsilon(), 1e-6);
    EXPECT_EQ(loaded->GetSignificantDigits(), 2);
    EXPECT_TRUE(loaded->HasExclusionsIn(1, 1));
    ExpectNear(Doubles(*loaded), Doubles(cache));

    uint32_t first = 0, last = 0;
    loaded->DropPreview(first, last);
    EXPECT_EQ(first, 4u);
    EXPECT_EQ(last, 6u);
    EXPECT_EQ(loaded->GetCount(), 4u);
}

TEST(ZIntervalCacheTest, MaterializedCacheHoldsTheSameValues)
{
    // A ZDataCache keeps its values in a file, so this test needs a staging folder. It is declared
    // before the caches and so outlives them.
    QTemporaryDir staging;
    SetStagingDir(QDir(staging.path()));
    CreateStagingSubfolders();

    ZIntervalCache cache = FourTimes();
    QVector<ZSelectionChangeRecord> changes;
    // The second argument is a count here, not a last index: one value is excluded, starting at
    // index 2.
    cache.ExcludeRange(2, 1, changes);
    std::unique_ptr<ZDataCache> numbers = cache.MaterializeIntervalCache();
    ASSERT_TRUE(numbers);
    ExpectNear(Doubles(*numbers), Doubles(cache));
    EXPECT_TRUE(numbers->HasExclusionsIn(2, 2));
    EXPECT_FALSE(numbers->HasExclusionsIn(0, 1));
    EXPECT_EQ(numbers->GetEpsilon(), cache.GetEpsilon());
}

TEST(ZModelRangeCacheTest, RangesFromTheirForms)
{
    struct Case
    {
        const char* name;
        ZModelRangeCache range;
        QVector<double> values;
    };
    // The type of the third argument picks the form: a double is an increment, an unsigned number
    // counts steps. The increasing range stops at 9, short of its end, while the decreasing one
    // closes with its end 0 in place of 1. Zero steps leave the end value alone.
    const Case cases[] = {
        { "increment", ZModelRangeCache(0, 10, 3.0), { 0, 3, 6, 9 } },
        { "steps", ZModelRangeCache(0, 10, 4u), { 0, 2.5, 5, 7.5, 10 } },
        { "two values", ZModelRangeCache(0, 10), { 0, 10 } },
        { "decreasing", ZModelRangeCache(10, 0, -3.0), { 10, 7, 4, 0 } },
        { "zero steps", ZModelRangeCache(2, 10, 0u), { 10 } },
        { "zero increment", ZModelRangeCache(0, 10, 0.0), { 0, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const and reading takes a non-const storage, so each case works on a copy.
        ZModelRangeCache range = c.range;
        ExpectNear(Doubles(range), c.values);
        // Saving keeps the end-is-last flag, so every form reads back alike.
        ExpectNear(Doubles(*Reloaded(range)), c.values);
    }

    // Older documents lack the flag: it is inferred.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    ZModelRangeCache twoValues(0, 10);
    twoValues.Save(element);
    element.removeAttribute(QStringLiteral("ModelRangeCacheEndIsLast"));
    ZModelRangeCache loaded;
    loaded.Load(element);
    ExpectNear(Doubles(loaded), { 0, 10 });
}

TEST(ZModelRangeCacheTest, SearchesNeverDivideByZero)
{
    ZModelRangeCache range(0, 10, 3.0);
    // 6.2 need not lie on a step: it finds the value 6 at index 2.
    EXPECT_EQ(range.FindValue(Value(6.2)), 2u);
    EXPECT_EQ(range.FindValue(Value(11)), ZData::NoIndex);
    EXPECT_EQ(range.FindNearestIndex(Value(4), true, true), 2u);
    EXPECT_EQ(range.FindNearestIndex(Value(100), false, true), ZData::NoIndex);
    EXPECT_EQ(range.FindValueUnbounded(Value(-1e300)), ZData::NoIndex);

    // A range of two values has no increment to divide by, so its ends are compared directly. 5
    // lies between them and has no index, not even a nearest one.
    ZModelRangeCache twoValues(0, 10);
    EXPECT_EQ(twoValues.FindValue(Value(10)), 1u);
    EXPECT_EQ(twoValues.FindValue(Value(0)), 0u);
    EXPECT_EQ(twoValues.FindValue(Value(5)), ZData::NoIndex);
    EXPECT_EQ(twoValues.FindNearestIndex(Value(5), true, true), ZData::NoIndex);

    // The append is accepted but changes nothing: the range still has the 4 values its rule gives.
    EXPECT_EQ(range.AppendValue(Value(1)), ZData::NoError);
    EXPECT_EQ(range.GetCount(), 4u);
    EXPECT_EQ(range.AppendText(ZTextValue()), ZData::InvalidOperation);
}

TEST(ZIndexCacheTest, IndexesAreTheirOwnValues)
{
    ZIndexCache cache(3);
    EXPECT_EQ(cache.FindValue(Value(2)), 2u);
    EXPECT_EQ(cache.FindValue(Value(2.5)), ZData::NoIndex);
    EXPECT_EQ(cache.FindValue(ZDataValue()), ZData::NoIndex);
    // 2.5 rounds up to 3, one past the last index. That is a valid answer unless the result must
    // lie in range.
    EXPECT_EQ(cache.FindNearestIndex(Value(2.5), true, false), 3u);
    EXPECT_EQ(cache.FindNearestIndex(Value(2.5), true, true), ZData::NoIndex);
    EXPECT_EQ(cache.FindNearestIndex(Value(-3), false, false), ZData::NoIndex);
    EXPECT_EQ(cache.FindNearestIndex(Value(1e300), false, false), ZData::NoIndex);
    // A value must equal its index, so 1.5 cannot be written at index 1.
    EXPECT_EQ(cache.SetValueAt(1, Value(1.5)), ZData::InvalidValue);
    EXPECT_EQ(cache.ExtendToValue(Value(9), false), ZData::NoError);
    EXPECT_EQ(cache.GetCount(), 10u);
    EXPECT_EQ(cache.InsertValue(0xFFFFFFFFu, Value(1)), ZData::StorageBufferOverflow);
    EXPECT_EQ(cache.ExtendToValue(Value(-2), false), ZData::InvalidValue);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    // The count alone describes this cache, so an element with nothing but the size loads 7
    // values.
    element.setAttribute(QStringLiteral("DataCacheDataSize"), QStringLiteral("7"));
    ZIndexCache loaded;
    loaded.Load(element);
    EXPECT_EQ(loaded.GetCount(), 7u);
    EXPECT_EQ(Reloaded(cache)->GetCount(), 10u);
}
} // namespace
