/*
 * Checks the cache that keeps its values as 12-byte records in a file mapped into memory. Tests
 * write through the various append, insert, set and delete calls and compare the result with plain
 * lists, with a second cache filled value by value, or with the bytes of the file. Others save a
 * cache, give up its file and load it again, or replace the mapped file by one that refuses to
 * grow, to map or to write. Errors must come back as result codes while the values already stored
 * stay readable, unless the file itself was cut.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/data/DataValues.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
using ZDataCacheTest = StagingFolderTest;

// Reserve(0) already creates the file. EXPECT is used because ASSERT cannot leave a function that
// returns a value.
std::unique_ptr<ZDataCache> CacheWith(const QVector<double>& values, bool keepTrailingUnset = false)
{
    auto cache = std::make_unique<ZDataCache>(keepTrailingUnset);
    EXPECT_TRUE(cache->Reserve(0));
    for (const double value : values)
        EXPECT_EQ(cache->AppendValue(Value(value)), ZData::NoError);
    return cache;
}

// Unset values become NaN. NaN equals nothing, itself included, so a list with gaps cannot be
// compared by == and its gaps need isnan.
QVector<double> DoublesOrNaN(IDataStorage& storage)
{
    QVector<double> result;
    for (uint32_t i = 0; i < storage.GetCount(); ++i) {
        ZDataValue value;
        storage.GetValueAt(i, value);
        result.append(value.IsSet() ? value.GetValue() : NAN);
    }
    return result;
}

// The element describes the cache while the numbers stay in the value file. A test that loads the
// element later must therefore keep that file with SetOwnsFile(false).
QDomElement SavedElement(QDomDocument& document, IDataStorage& storage)
{
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    storage.Save(element);
    return element;
}

TEST_F(ZDataCacheTest, NewCacheMakesItsFileInTheDataFolder)
{
    QString path;
    {
        ZDataCache cache(false);
        // A new cache starts with a tolerance of 2 to the power of -52, the spacing of doubles
        // just above 1.
        EXPECT_EQ(cache.GetEpsilon(), std::ldexp(1.0, -52));
        ASSERT_TRUE(cache.Reserve(0));
        path = cache.GetFullPath();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Z_[0-9a-f]{8,}_[0-9]+\\.tmp$"))
                        .match(cache.GetFileName())
                        .hasMatch());
        EXPECT_EQ(cache.GetSavedName(), QStringLiteral("data/") + cache.GetFileName());
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(DataFolder()).absoluteFilePath());
        // A reservation of 0 still gives room for 1,000 records of 12 bytes.
        EXPECT_EQ(QFileInfo(path).size(), 12000);
    }
    // The cache owned its file, so leaving the block removed it.
    EXPECT_FALSE(QFileInfo::exists(path));

    ZDataCache kept(false);
    // Five records need 60 bytes, but the smallest file is used all the same.
    ASSERT_TRUE(kept.Reserve(5));
    EXPECT_EQ(kept.GetCapacityBytes(), 12000u);
    // Without ownership, closing leaves the file in place.
    kept.SetOwnsFile(false);
    path = kept.GetFullPath();
    kept.Close(false);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ZDataCacheTest, AppendsGrowTheFileAndReadBack)
{
    ZDataCache cache(false);
    const uint32_t count = 100000;
    for (uint32_t i = 0; i < count; ++i)
        ASSERT_EQ(
            cache.AppendValue(Value(i * 0.5, i % 7 == 0 ? ZData::AttributePreview : 0)), ZData::NoError);
    EXPECT_EQ(cache.GetCount(), count);
    // Each seventh value from 0 on is a preview: 14,286 of the 100,000, which leaves 85,714
    // committed.
    EXPECT_EQ(cache.GetCommittedCount(), count - (count + 6) / 7);
    EXPECT_GE(QFileInfo(cache.GetFullPath()).size(), int64_t(count) * 12);

    // The count goes in as the number wanted and comes back as the number read: 10 are asked for,
    // 4 are left.
    uint32_t n = 10;
    QVector<ZDataValue> block;
    ASSERT_EQ(cache.GetValues(count - 4, n, block), ZData::NoError);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(block.last().GetValue(), (count - 1) * 0.5);

    // A failed read must also clear the value passed in, so the old 1 cannot be taken for a
    // result.
    ZDataValue value = Value(1);
    EXPECT_EQ(cache.GetValueAt(count, value), ZData::InvalidIndex);
    EXPECT_TRUE(value.IsUnset());
    EXPECT_EQ(cache.GetValues(count, n, block), ZData::InvalidIndex);

    const double doubles[] = { 1, 99, 2, 99, 3 };
    // A stride of 2 takes 1, 2 and 3 and skips each 99. The flag 0x20000 joins the set state 0x1,
    // which reads back as 0x20001.
    EXPECT_EQ(cache.AppendDoubles(doubles, doubles + 5, 3, 2, 0x20000), ZData::NoError);
    ASSERT_EQ(cache.GetValueAt(count + 2, value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), 3.0);
    EXPECT_EQ(value.GetAttribute(), 0x20001u);
    // Five doubles at a stride of 2 hold three values, so a count of 2 does not fit and is
    // refused.
    EXPECT_EQ(cache.AppendDoubles(doubles, doubles + 5, 2, 2, 0), ZData::InvalidValue);
}

TEST_F(ZDataCacheTest, SearchesOnIncreasingValues)
{
    auto cache = CacheWith({ 1, 2, 3 });
    cache->SetEpsilon(1e-9);
    struct Case
    {
        double value;
        bool roundUp, inRange;
        uint32_t nearest;
    };
    // Rounding down from 10 gives the last index, while rounding up finds nothing in range. Below
    // the first value it is the other way round: rounding down finds nothing and rounding up gives
    // 0. 2 + 1e-10 counts as 2 because it lies within the tolerance.
    const Case cases[] = {
        { 2.5, false, false, 1 },
        { 2.5, true, false, 2 },
        { 10, false, false, 2 },
        { 10, true, true, ZData::NoIndex },
        { 0.5, false, false, ZData::NoIndex },
        { 0.5, true, true, 0 },
        { 2 + 1e-10, false, true, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(cache->FindNearestIndex(Value(c.value), c.roundUp, c.inRange), c.nearest) << c.value;

    bool exact = true;
    // The position is where the value would have to be inserted: 2.5 goes before the 3 at index 2.
    EXPECT_EQ(cache->FindSortedPosition(Value(2.5), exact), 2u);
    EXPECT_FALSE(exact);
    EXPECT_EQ(cache->FindSortedPosition(Value(2 + 1e-10), exact), 1u);
    EXPECT_TRUE(exact);
    EXPECT_TRUE(cache->IsIncreasing());

    // Two equal neighbours already break the strict order these searches need, so they answer
    // NoIndex even for a value that is there.
    auto flat = CacheWith({ 1, 1, 2 });
    EXPECT_EQ(flat->FindSortedPosition(Value(1), exact), ZData::NoIndex);
    EXPECT_EQ(flat->FindNearestIndex(Value(1), false, false), ZData::NoIndex);
    EXPECT_FALSE(flat->IsIncreasing());
    EXPECT_EQ(flat->GetMonotony(), ZDataCache::MonotonyNone);
}

// FindValue answers the first value within the tolerance, whether the axis is searched by halving
// (increasing, also as appends go on) or scanned (an append that breaks the order).
TEST_F(ZDataCacheTest, FindsAValueWhileAppendsKeepOrBreakTheOrder)
{
    auto cache = CacheWith({ 0, 1, 2 });
    cache->SetEpsilon(1e-9);
    EXPECT_EQ(cache->FindValue(Value(1)), 1u);
    EXPECT_EQ(cache->GetMonotony(), ZDataCache::MonotonyIncreasing);
    ASSERT_EQ(cache->AppendValues({ Value(3), Value(4) }), ZData::NoError);
    EXPECT_EQ(cache->GetMonotony(), ZDataCache::MonotonyIncreasing) << "appended in order";
    EXPECT_EQ(cache->FindValue(Value(4 + 1e-10)), 4u);
    EXPECT_EQ(cache->FindValue(Value(3.5)), ZData::NoIndex);
    ASSERT_EQ(cache->AppendValue(Value(1)), ZData::NoError);
    EXPECT_NE(cache->GetMonotony(), ZDataCache::MonotonyIncreasing);
    EXPECT_EQ(cache->FindValue(Value(1)), 1u) << "the first of the two";
    EXPECT_EQ(cache->FindValue(Value(4)), 4u);
    // 1.5 is within 0.6 of both 1 and 2, so a search by halving that stops at its first hit could
    // answer 2.
    auto close = CacheWith({ 0, 1, 2, 3 });
    close->SetEpsilon(0.6);
    EXPECT_EQ(close->FindValue(Value(1.5)), 1u) << "the first within the tolerance";
}

// A column filled from empty in rising order (a calculation's times, written block by block) is known
// as increasing from its writes: searching it never first reads every row it holds.
TEST_F(ZDataCacheTest, AColumnFilledInRisingOrderIsKnownAsIncreasingFromItsWrites)
{
    // Ten values from 0 end at 0.009, so a block that starts at 1 continues the rising order.
    const auto rising = [](int count, double from) {
        QVector<ZDataValue> values;
        for (int i = 0; i < count; ++i)
            values.append(Value(from + 0.001 * i));
        return values;
    };
    struct Case
    {
        const char* name;
        // Returns the first result that is not NoError, so a failed write shows as such and not as
        // a wrong order.
        std::function<uint32_t(ZDataCache&)> fill;
        int32_t monotony;
    };
    const Case cases[] = {
        { "one value", [](ZDataCache& cache) { return cache.AppendValue(Value(1)); },
            ZDataCache::MonotonyIncreasing },
        { "a block appended", [&](ZDataCache& cache) { return cache.AppendValues(rising(10, 0)); },
            ZDataCache::MonotonyIncreasing },
        { "a small block and a large one written at the end",
            [&](ZDataCache& cache) {
                const uint32_t first = cache.InsertValues(0, rising(10, 0));
                return first != ZData::NoError ? first : cache.InsertValues(10, rising(5000, 1));
            },
            ZDataCache::MonotonyIncreasing },
        { "a large block that falls back",
            [&](ZDataCache& cache) {
                QVector<ZDataValue> values = rising(5000, 0);
                // A single value that falls back inside a block of 5,000 must be enough to lose
                // the known order, so the whole block has to be looked at.
                values[4000] = Value(-1);
                return cache.InsertValues(0, values);
            },
            ZDataCache::MonotonyUnknown },
        { "a repeated value",
            [](ZDataCache& cache) {
                return cache.AppendValues({ Value(1), Value(1) });
            },
            ZDataCache::MonotonyUnknown },
        { "an unset first value",
            [](ZDataCache& cache) {
                return cache.AppendValues({ ZDataValue(), Value(1) });
            },
            ZDataCache::MonotonyUnknown },
        { "a block written before the last rows",
            [&](ZDataCache& cache) {
                // The rows 0 to 0.002 go before 5 to 5.009, so the column still rises. The writes
                // leave that open and do not claim it.
                const uint32_t first = cache.AppendValues(rising(10, 5));
                return first != ZData::NoError ? first : cache.InsertValues(0, rising(3, 0));
            },
            ZDataCache::MonotonyUnknown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZDataCache cache(false);
        cache.SetEpsilon(1e-9);
        ASSERT_TRUE(cache.Reserve(0));
        ASSERT_EQ(c.fill(cache), ZData::NoError);
        // Read before the searches below, so it shows what the writes alone made known.
        EXPECT_EQ(cache.GetMonotony(), c.monotony);
        // Whatever the writes made known, a search answers as a look at every row would.
        for (uint32_t index : { 0u, cache.GetCount() / 2, cache.GetCount() - 1 }) {
            ZDataValue stored;
            ASSERT_EQ(cache.GetValueAt(index, stored), ZData::NoError);
            // A plain scan gives the first row within the tolerance. With the repeated value 1,
            // both rows must be found as row 0.
            uint32_t first = 0;
            for (uint32_t i = 0; i < cache.GetCount(); ++i) {
                ZDataValue other;
                cache.GetValueAt(i, other);
                if (other.IsSet() && std::fabs(other.GetValue() - stored.GetValue()) <= 1e-9) {
                    first = i;
                    break;
                }
            }
            // An unset row has no number to search for and is left out.
            if (stored.IsSet())
                EXPECT_EQ(cache.FindValue(stored), first) << index;
        }
    }
}

TEST_F(ZDataCacheTest, OffsetIsAddedOnReadOnly)
{
    // The file holds 1 and 2, and the offset 5 makes them read as 6 and 7. Searches take the value
    // as it is read.
    auto cache = CacheWith({ 1, 2 });
    cache->SetOffset(5);
    EXPECT_EQ(DoublesOrNaN(*cache), (QVector<double> { 6, 7 }));
    EXPECT_EQ(cache->FindValue(Value(6)), 0u);

    // Copies keep the stored values, so writing them back never adds the offset again.
    QVector<ZDataValue> stored;
    uint32_t n = 2;
    ASSERT_EQ(cache->GetStoredValues(0, n, stored), ZData::NoError);
    ASSERT_EQ(cache->SetValues(0, stored), ZData::NoError);
    EXPECT_EQ(DoublesOrNaN(*cache), (QVector<double> { 6, 7 }));

    cache->SetEpsilon(1e-6);
    std::unique_ptr<IDataStorage> copy = cache->Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(DoublesOrNaN(*copy), (QVector<double> { 6, 7 }));
    EXPECT_EQ(copy->GetOffset(), 5.0);
    EXPECT_EQ(copy->GetEpsilon(), 1e-6);
    // The clone has a file of its own, so a write to one cannot reach the other.
    EXPECT_NE(static_cast<ZDataCache*>(copy.get())->GetFullPath(), cache->GetFullPath());
}

TEST_F(ZDataCacheTest, EditsKeepCountsAndTrimTrailingUnset)
{
    auto cache = CacheWith({ 1, 2 });
    // Inserting at 5 into two values fills indexes 2 to 4 with unset ones, which gives a count of
    // 6.
    EXPECT_EQ(cache->InsertValue(5, Value(9)), ZData::NoError);
    EXPECT_EQ(cache->GetCount(), 6u);
    EXPECT_TRUE(std::isnan(DoublesOrNaN(*cache)[3]));

    // Unsetting the last value also drops the unset ones before it, back to the last set value at
    // index 1.
    EXPECT_EQ(cache->SetValueAt(5, ZDataValue()), ZData::NoError);
    EXPECT_EQ(DoublesOrNaN(*cache), (QVector<double> { 1, 2 }));

    // With trailing unset values kept, the same edit leaves the count alone.
    auto kept = CacheWith({ 1, 2, 3 }, true);
    EXPECT_EQ(kept->SetValueAt(2, ZDataValue()), ZData::NoError);
    EXPECT_EQ(kept->GetCount(), 3u);

    EXPECT_EQ(cache->InsertValues(1, { Value(7), Value(8) }), ZData::NoError);
    EXPECT_EQ(DoublesOrNaN(*cache), (QVector<double> { 1, 7, 8, 2 }));
    // The end of the range is cut to the last value, but a start past the end is an error, as the
    // next two calls show.
    EXPECT_EQ(cache->DeleteRange(1, 100), ZData::NoError);
    EXPECT_EQ(DoublesOrNaN(*cache), (QVector<double> { 1 }));
    EXPECT_EQ(cache->DeleteRange(3, 1), ZData::InvalidIndex);
    EXPECT_EQ(cache->DeleteAt(1), ZData::InvalidIndex);
    EXPECT_EQ(cache->AppendTexts({}), ZData::InvalidOperation);
}

TEST_F(ZDataCacheTest, PreviewAndExclusionFlags)
{
    ZDataCache cache(false);
    const uint32_t flags[]
        = { 0, ZData::AttributePreview, ZData::AttributePreview, 0, ZData::AttributePreview };
    for (int i = 0; i < 5; ++i)
        cache.AppendValue(Value(i, flags[i]));
    EXPECT_EQ(cache.GetCommittedCount(), 2u);

    uint32_t first = 0, last = 0;
    // Each call drops the first run of previews and reports the indexes it had before the removal.
    // After rows 1 and 2 are gone, the last preview has moved from 4 to 2, which is what the
    // second call reports.
    cache.DropPreview(first, last);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(last, 2u);
    cache.DropPreview(first, last);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(last, 2u);
    EXPECT_EQ(DoublesOrNaN(cache), (QVector<double> { 0, 3 }));
    EXPECT_EQ(cache.GetCommittedCount(), 2u);

    cache.AppendValue(Value(4, ZData::AttributePreview));
    cache.CommitPreview(first, last);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(cache.GetCommittedCount(), 3u);

    ZDataCache excluded(false);
    const uint32_t exclusion[] = { 0, ZData::AttributeExclusion, 0, 0 };
    for (int i = 0; i < 4; ++i)
        excluded.AppendValue(Value(i, exclusion[i]));
    QVector<ZSelectionChangeRecord> changes;
    // The arguments are a start and a count. Index 1 is excluded already, so the changes are
    // reported as the runs around it.
    EXPECT_EQ(excluded.ExcludeRange(0, 4, changes), ZData::NoError);
    EXPECT_EQ(changes, (QVector<ZSelectionChangeRecord> { { 1, 0, 0 }, { 1, 2, 3 } }));
    EXPECT_FALSE(excluded.HasInclusionsIn(0, 3));
    changes.clear();
    // The count of 100 is cut to the three values left. Index 0 is not touched, so the cache still
    // has an exclusion.
    EXPECT_EQ(excluded.IncludeRange(1, 100, changes), ZData::NoError);
    EXPECT_EQ(changes, (QVector<ZSelectionChangeRecord> { { 2, 1, 3 } }));
    EXPECT_TRUE(excluded.HasExclusions());
    EXPECT_EQ(excluded.ExcludeRange(4, 1, changes), ZData::InvalidIndex);
}

TEST_F(ZDataCacheTest, ReopensWithTheSameValues)
{
    QDomDocument document;
    QDomElement element;
    {
        auto cache = CacheWith({ 1.5, 2.5, 3.5 });
        cache->AppendValue(Value(4.5, ZData::AttributePreview));
        cache->SetOffset(0.25);
        cache->SetEpsilon(1e-7);
        element = SavedElement(document, *cache);
        // Leaving the block destroys the cache, and its file has to survive for the load below.
        cache->SetOwnsFile(false);
    }
    EXPECT_EQ(element.attribute(QStringLiteral("DataCacheDataSize")), QStringLiteral("4"));

    // The stored name may come with backslashes from another platform.
    element.setAttribute(
        QStringLiteral("FileName"), element.attribute(QStringLiteral("FileName")).replace('/', '\\'));
    ZDataCache reopened;
    reopened.Load(element);
    // The offset comes back from the element and is added to the stored 1.5 to 4.5 on reading.
    EXPECT_EQ(DoublesOrNaN(reopened), (QVector<double> { 1.75, 2.75, 3.75, 4.75 }));
    EXPECT_EQ(reopened.GetEpsilon(), 1e-7);
    EXPECT_EQ(reopened.GetCommittedCount(), 3u);
    EXPECT_FALSE(reopened.IsFailed());
    EXPECT_EQ(reopened.AppendValue(Value(9)), ZData::NoError);

    // A missing tolerance loads as 1e-8, not as the much smaller default of a new cache.
    element.removeAttribute(QStringLiteral("CacheEpsilon"));
    element.setAttribute(QStringLiteral("DataCacheDataSize"), QStringLiteral("4000000000"));
    // The first cache has to let go of the file and keep it on disk before another one can load
    // it.
    reopened.SetOwnsFile(false);
    reopened.Close(false);
    ZDataCache clamped;
    clamped.Load(element);
    EXPECT_EQ(clamped.GetEpsilon(), 1e-8);
    // The file holds 1,000 elements: the saved count is cut to them.
    EXPECT_EQ(clamped.GetCount(), uint32_t(QFileInfo(clamped.GetFullPath()).size() / 12));
}

TEST_F(ZDataCacheTest, HostileFileNamesLoadEmptyAndTouchNothingOutside)
{
    const QString victim = mOutside.filePath(QStringLiteral("victim.tmp"));
    // 24 bytes are two whole records, matching the count in the elements below, so a wrongly
    // opened file would load two values instead of none.
    WriteFile(victim, QByteArray(24, 'v'));
    const QString rootVictim = mStaging.filePath(QStringLiteral("root.tmp"));
    WriteFile(rootVictim, QByteArray(24, 'r'));
    const QString outside = OutsideFolderName();

    // The names try parent folders with both separators, absolute paths, other folders, a
    // sub-folder and no file name at all. Just a plain file directly in the data folder would be
    // accepted.
    const QString names[] = {
        QStringLiteral("data/../../%1/victim.tmp").arg(outside),
        QStringLiteral("..\\%1\\victim.tmp").arg(outside),
        QStringLiteral("data\\..\\..\\%1\\victim.tmp").arg(outside),
        victim,
        QStringLiteral("C:\\victim.tmp"),
        QStringLiteral("root.tmp"),
        QStringLiteral("data/../root.tmp"),
        QStringLiteral("images/victim.tmp"),
        QStringLiteral("data/sub/victim.tmp"),
        QStringLiteral("data/"),
        QString(),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        {
            // The cache is destroyed at the end of this block, so the checks after it also cover
            // what closing does to the files.
            QDomDocument document;
            QDomElement element = document.createElement(QStringLiteral("Storage"));
            element.setAttribute(QStringLiteral("FileName"), name);
            element.setAttribute(QStringLiteral("DataCacheDataSize"), QStringLiteral("2"));
            ZDataCache cache;
            cache.Load(element);
            EXPECT_EQ(cache.GetCount(), 0u);
            EXPECT_FALSE(cache.HasStorage());
            // The cache works on with a file of its own.
            EXPECT_EQ(cache.AppendValue(Value(1)), ZData::NoError);
            EXPECT_EQ(
                QFileInfo(cache.GetFullPath()).absolutePath(), QFileInfo(DataFolder()).absoluteFilePath());
        }
        EXPECT_EQ(ReadFile(victim), QByteArray(24, 'v'));
        EXPECT_EQ(ReadFile(rootVictim), QByteArray(24, 'r'));
    }
    // Each cache removed the file it made for itself, so nothing is left over.
    EXPECT_TRUE(QDir(DataFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(ZDataCacheTest, LinkedValueFileIsRefused)
{
    const QString victim = mOutside.filePath(QStringLiteral("victim.tmp"));
    WriteFile(victim, QByteArray(24, 'v'));
    // The name is a plain one in the data folder, so it is the link itself that has to be noticed
    // when the file is opened.
    ASSERT_TRUE(QFile::link(victim, DataFile(QStringLiteral("link.tmp"))));

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    element.setAttribute(QStringLiteral("FileName"), QStringLiteral("data/link.tmp"));
    element.setAttribute(QStringLiteral("DataCacheDataSize"), QStringLiteral("2"));
    {
        ZDataCache cache;
        cache.Load(element);
        EXPECT_EQ(cache.GetCount(), 0u);
        // The append goes to a new file. Written through the link, it would change the 24 bytes
        // outside.
        EXPECT_EQ(cache.AppendValue(Value(1)), ZData::NoError);
    }
    EXPECT_EQ(ReadFile(victim), QByteArray(24, 'v'));
    EXPECT_TRUE(QFileInfo(DataFile(QStringLiteral("link.tmp"))).isSymLink());
}

TEST_F(ZDataCacheTest, TwoCachesNeverShareOneFile)
{
    QDomDocument document;
    auto first = CacheWith({ 1, 2 });
    // The first cache stays open here, so its file is in use when the second one loads the same
    // name.
    QDomElement element = SavedElement(document, *first);
    {
        ZDataCache second;
        second.Load(element);
        EXPECT_EQ(second.GetCount(), 0u);
        EXPECT_EQ(second.AppendValue(Value(5)), ZData::NoError);
        EXPECT_NE(second.GetFullPath(), first->GetFullPath());
    }
    // The second cache is gone by now. Neither its append nor its end may have touched the first
    // one's file.
    EXPECT_EQ(DoublesOrNaN(*first), (QVector<double> { 1, 2 }));
    EXPECT_TRUE(QFileInfo::exists(first->GetFullPath()));
}

TEST_F(ZDataCacheTest, FullDiskIsAReportedErrorAndKeepsTheValues)
{
    ZDataCache cache(false);
    // The cache owns the file object. The plain pointer is kept to read its call count and is
    // valid while the cache lives.
    auto* file = new LimitedMappedFile(20000);
    cache.SetMappedFile(std::unique_ptr<IMappedFile>(file));
    ASSERT_TRUE(cache.Reserve(0));
    uint32_t result = ZData::NoError;
    uint32_t appended = 0;
    while ((result = cache.AppendValue(Value(appended))) == ZData::NoError)
        ++appended;
    EXPECT_EQ(result, ZData::FileSystemError);
    // The first 12,000 bytes hold 1,000 records and 20,000 bytes hold at most 1,666, so the error
    // has to come between the two.
    EXPECT_GE(appended, 1000u);
    EXPECT_LE(uint64_t(appended) * 12, 20000u);
    EXPECT_TRUE(cache.IsFailed());
    EXPECT_EQ(cache.GetCount(), appended);
    ZDataValue last;
    ASSERT_EQ(cache.GetValueAt(appended - 1, last), ZData::NoError);
    EXPECT_EQ(last.GetValue(), double(appended - 1));
    EXPECT_TRUE(QFileInfo::exists(cache.GetFullPath()));

    // Later growth fails at once, without touching the file again.
    const int calls = file->mResizeCalls;
    EXPECT_EQ(cache.AppendValue(Value(0)), ZData::FileSystemError);
    EXPECT_EQ(file->mResizeCalls, calls);
}

// A small file growing by small appends goes to 256 KiB at once; the growth then doubles and adds at
// most 64 MiB to a large file; a block larger than the doubled file gets just its room.
TEST_F(ZDataCacheTest, ValueFilesGrowByDoublingUpToLargeSteps)
{
    constexpr uint64_t KiB = uint64_t(1) << 10;
    constexpr uint64_t MiB = uint64_t(1) << 20;
    const struct
    {
        uint64_t capacity, needed, grown;
    } cases[] = {
        { 0, 12, 12000 },
        { 0, 24012, 24012 },
        { 12000, 12012, 256 * KiB },
        { 256 * KiB, 256 * KiB + 12, 512 * KiB },
        { 12000, 24012, 24012 },
        { 12000, 120012, 120012 },
        { 48 * MiB, 48 * MiB + 12, 96 * MiB },
        { 96 * MiB, 96 * MiB + 12, 160 * MiB },
        { 12000, 300 * MiB, 300 * MiB },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZStorageCacheBase::GrownCapacity(c.capacity, c.needed, 12), c.grown)
            << c.capacity << " bytes grown for " << c.needed;
}

// Blocks of odd and even sizes store the same bytes, and count the same previews, as their values one
// by one: attribute words and numbers of every kind, each record after one of either parity; and
// blocks read back give the values read one by one.
TEST_F(ZDataCacheTest, BlocksStoreTheBytesOfTheirValuesOneByOne)
{
    ZDataCache inBlocks(false);
    ZDataCache oneByOne(false);
    ASSERT_TRUE(inBlocks.Reserve(0));
    ASSERT_TRUE(oneByOne.Reserve(0));
    const double numbers[] = { -0.0, 1e-310, -123.456, 7e300, std::nan("") };
    int made = 0;
    // The blocks start at rows 0, 1, 3, 6, 13, 21, 22, 27 and 91, so both odd and even sizes
    // follow both kinds of start. Together they make 124 rows.
    for (const int size : { 1, 2, 3, 7, 8, 1, 5, 64, 33 }) {
        QVector<ZDataValue> block;
        for (int i = 0; i < size; ++i, ++made) {
            // The running number goes into the bits from 16 up, so neighbouring records differ in
            // their attribute words. One row in four is unset but still carries a number.
            const uint32_t attribute = (made % 3 == 0 ? ZData::AttributePreview : 0u) | uint32_t(made) << 16
                | (made % 4 == 1 ? ZDataValue::StateUnset : ZDataValue::StateSet);
            block.append(ZDataValue(attribute, numbers[made % 5] + (made % 5 == 4 ? 0.0 : made)));
            ASSERT_EQ(oneByOne.AppendValue(block.last()), ZData::NoError);
        }
        ASSERT_EQ(inBlocks.AppendValues(block), ZData::NoError);
    }
    ASSERT_EQ(inBlocks.GetUsedBytes(), uint64_t(made) * ZDataValue::StoredSize);
    // Equal sizes must be certain first, as the comparison below reads as many bytes from the
    // second cache as the first one holds.
    ASSERT_EQ(inBlocks.GetUsedBytes(), oneByOne.GetUsedBytes());
    EXPECT_TRUE(std::equal(inBlocks.GetBasePointer(), inBlocks.GetBasePointer() + inBlocks.GetUsedBytes(),
        oneByOne.GetBasePointer()));
    EXPECT_EQ(inBlocks.GetCommittedCount(), oneByOne.GetCommittedCount());
    EXPECT_EQ(inBlocks.GetCount(), oneByOne.GetCount());
    // Read back in blocks of either parity from starts of either parity, the values are those read
    // one by one, bit for bit.
    const auto bits = [](const ZDataValue& value) {
        const double number = value.GetValue();
        uint64_t word = 0;
        std::memcpy(&word, &number, sizeof word);
        return std::make_pair(value.GetAttribute(), word);
    };
    // The last start is row 121, so 200 wanted values are cut to 3.
    for (const uint32_t first : { 0u, 1u, 6u, 97u, uint32_t(made) - 3 }) {
        for (const uint32_t wanted : { 1u, 2u, 5u, 64u, 200u }) {
            // Needs its own copy, because the call overwrites it with the number of values read.
            uint32_t count = wanted;
            QVector<ZDataValue> values;
            ASSERT_EQ(inBlocks.GetValues(first, count, values), ZData::NoError);
            ASSERT_EQ(count, std::min(wanted, uint32_t(made) - first));
            ASSERT_EQ(values.size(), int(count));
            for (uint32_t i = 0; i < count; ++i) {
                ZDataValue one;
                ASSERT_EQ(oneByOne.GetValueAt(first + i, one), ZData::NoError);
                EXPECT_EQ(bits(values[int(i)]), bits(one)) << "row " << first + i << " of " << first;
            }
        }
    }
}

// The values of several ranges of another cache come after the values already there with the bytes
// they are stored with (marks, unset values, no offset) and the previews among them not committed; ranges
// that are not ascending and apart, reach past the end or name the cache itself change nothing.
TEST_F(ZDataCacheTest, RangesOfAnotherCacheAreAppendedByteForByte)
{
    ZDataCache from(false);
    ASSERT_TRUE(from.Reserve(0));
    for (int i = 0; i < 40; ++i) {
        // Previews, exclusions and unset values follow the divisors 3, 5 and 7, so they also meet
        // in one record: row 0 is both preview and excluded.
        const uint32_t attribute = (i % 3 == 0 ? ZData::AttributePreview : 0u)
            | (i % 5 == 0 ? ZData::AttributeExclusion : 0u)
            | (i % 7 == 6 ? ZDataValue::StateUnset : ZDataValue::StateSet);
        ASSERT_EQ(from.AppendValue(ZDataValue(attribute, i * 1.5 - 20.0)), ZData::NoError);
    }
    // Set after the values were written. It changes how they read but must not show in the bytes
    // that are copied.
    from.SetOffset(5.0);
    // Takes a deep copy of the bytes, because an append may grow the file and move the mapping
    // under a plain pointer.
    const auto bytesOf = [](const ZDataCache& cache, uint32_t first, uint32_t count) {
        return QByteArray(
            reinterpret_cast<const char*>(cache.GetBasePointer()) + first * ZDataValue::StoredSize,
            int(count * ZDataValue::StoredSize));
    };
    struct Case
    {
        const char* name;
        ZIndexRanges ranges;
        uint32_t result;
    };
    // Touching ranges are refused too, so at least one row must lie between two of them. In the
    // last case the range 2 to 3 is valid, yet it must not be appended before the bad one is
    // noticed.
    const Case cases[] = {
        { "one range", { { 3, 9 } }, ZData::NoError },
        { "first, single and last rows", { { 0, 0 }, { 17, 17 }, { 39, 39 } }, ZData::NoError },
        { "ranges one row apart", { { 4, 6 }, { 8, 12 }, { 14, 30 } }, ZData::NoError },
        { "descending", { { 8, 9 }, { 2, 3 } }, ZData::InvalidIndex },
        { "touching", { { 2, 3 }, { 4, 5 } }, ZData::InvalidIndex },
        { "past the end", { { 2, 3 }, { 38, 40 } }, ZData::InvalidIndex },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZDataCache> to = CacheWith({ 1.0, 2.0 });
        const QByteArray before = bytesOf(*to, 0, 2);
        EXPECT_EQ(to->AppendRangesOf(from, c.ranges), c.result);
        // For a refused call the expected bytes stay those of the two values already there.
        QByteArray expected = before;
        uint32_t previews = 0;
        if (c.result == ZData::NoError) {
            for (const ZIndexRange& range : c.ranges) {
                expected += bytesOf(from, range.mFirst, range.Count());
                // The two first values are committed, so previews come from the copied rows alone:
                // rows 3 to 9 bring three of them, 3, 6 and 9.
                for (uint32_t i = range.mFirst; i <= range.mLast; ++i)
                    previews += i % 3 == 0 ? 1 : 0;
            }
        }
        const uint32_t count = uint32_t(expected.size()) / ZDataValue::StoredSize;
        ASSERT_EQ(to->GetCount(), count);
        EXPECT_EQ(bytesOf(*to, 0, count), expected);
        EXPECT_EQ(to->GetCommittedCount(), count - previews);
    }
    std::unique_ptr<ZDataCache> self = CacheWith({ 1.0, 2.0, 3.0 });
    EXPECT_EQ(self->AppendRangesOf(*self, { { 0, 1 } }), ZData::InvalidIndex);
    EXPECT_EQ(self->GetCount(), 3u);
}

// A cut large enough to be shared among threads leaves the bytes a cut on one thread would: values,
// marks and unset records in order, the committed count without the previews cut.
TEST_F(ZDataCacheTest, ALargeCutKeepsTheRestByteForByte)
{
    // A multiple of the 100,000 rows appended at a time. The records take 38.4 MB.
    constexpr uint32_t Count = 3200000;
    const auto attributeOf = [](uint32_t i) {
        return (i % 3 == 0 ? ZData::AttributePreview : 0u) | (i % 5 == 0 ? ZData::AttributeExclusion : 0u)
            | (i % 7 == 6 ? ZDataValue::StateUnset : ZDataValue::StateSet);
    };
    // Trailing unset values are kept, so the count after the cut depends on the cut alone.
    ZDataCache cache(true);
    ASSERT_TRUE(cache.Reserve(0));
    QVector<ZDataValue> block;
    for (uint32_t first = 0; first < Count; first += 100000) {
        block.clear();
        for (uint32_t i = first; i < first + 100000; ++i)
            block.append(ZDataValue(attributeOf(i), i * 0.25));
        ASSERT_EQ(cache.AppendValues(block), ZData::NoError);
    }
    ASSERT_EQ(cache.GetCount(), Count);
    // A copy, since the cut moves the records in place.
    const QByteArray before(
        reinterpret_cast<const char*>(cache.GetBasePointer()), int(Count * ZDataValue::StoredSize));
    // The first and the last row, and blocks of 100 every 10,000 rows.
    ZIndexRanges cuts { { 0, 0 } };
    // Gives 320 blocks. With the two single rows 32,002 rows go and 3,167,998 stay.
    for (uint32_t first = 5000; first + 100 < Count; first += 10000)
        cuts.append({ first, first + 99 });
    cuts.append({ Count - 1, Count - 1 });
    QByteArray expected;
    uint32_t kept = 0;
    uint32_t keptPreviews = 0;
    uint32_t row = 0;
    // Copies the rows from the current one up to end and counts them with their previews. The loop
    // below sets row behind each cut before the next call.
    const auto keep = [&](uint32_t end) {
        expected.append(
            before.constData() + row * ZDataValue::StoredSize, int((end - row) * ZDataValue::StoredSize));
        for (; row < end; ++row) {
            ++kept;
            keptPreviews += row % 3 == 0 ? 1 : 0;
        }
    };
    for (const ZIndexRange& cut : cuts) {
        keep(cut.mFirst);
        row = cut.mLast + 1;
    }
    keep(Count);

    ASSERT_EQ(cache.DeleteRanges(cuts), ZData::NoError);
    ASSERT_EQ(cache.GetCount(), kept);
    EXPECT_EQ(cache.GetCommittedCount(), kept - keptPreviews);
    const QByteArray after(
        reinterpret_cast<const char*>(cache.GetBasePointer()), int(kept * ZDataValue::StoredSize));
    // Compared as a plain bool, so a failure does not print megabytes of bytes.
    EXPECT_TRUE(after == expected);
}

// The zeros written ahead of the appends lie behind the values, never over them: the file read past
// the mapping holds the records of every value, then zeros, for blocks ending on either side of the
// steps in which the pages are prepared.
TEST_F(ZDataCacheTest, ZerosWrittenAheadLieBehindTheValues)
{
    ZDataCache cache(false);
    uint32_t made = 0;
    // The first two blocks fill the 12,000 bytes of a new file exactly, so the third one has to
    // grow it.
    for (const int size : { 1, 999, 1000, 21845, 1, 50, 30000, 7 }) {
        QVector<ZDataValue> block(size);
        // The values start at 1, so a record overwritten by zeros cannot pass for a stored one.
        for (int i = 0; i < size; ++i, ++made)
            block[i] = Value(made + 1, made % 3 == 0 ? ZData::AttributePreview : 0);
        ASSERT_EQ(cache.AppendValues(block), ZData::NoError);
    }
    ASSERT_EQ(cache.GetCount(), made);
    for (uint32_t i = 0; i < made; ++i) {
        ZDataValue value;
        ASSERT_EQ(cache.GetValueAt(i, value), ZData::NoError);
        ASSERT_EQ(value.GetValue(), double(i + 1)) << "value " << i;
    }
    QFile file(cache.GetFullPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const uint64_t used = cache.GetUsedBytes();
    ASSERT_GE(uint64_t(bytes.size()), used);
    // The file, read by its path, must hold the same bytes as the mapping.
    EXPECT_EQ(std::memcmp(bytes.constData(), cache.GetBasePointer(), size_t(used)), 0);
    EXPECT_TRUE(std::all_of(bytes.begin() + int(used), bytes.end(), [](char b) { return b == 0; }));
}

// A value file whose writes through the file fail from a given call on, the first of them after
// writing half its bytes.
class RefusingWriteThrough : public ZMappedFile
{
public:
    explicit RefusingWriteThrough(int refuseFrom)
        : mRefuseFrom(refuseFrom)
    {
    }
    bool WriteThrough(int64_t offset, const unsigned char* data, int64_t bytes) override
    {
        // With a start of 3, calls 0 to 2 are passed on. The fourth raises the count to 4, writes
        // half its bytes and fails, and later ones fail without writing.
        if (mCalls++ < mRefuseFrom)
            return ZMappedFile::WriteThrough(offset, data, bytes);
        if (mCalls == mRefuseFrom + 1)
            ZMappedFile::WriteThrough(offset, data, bytes / 2);
        return false;
    }
    // Counts refused calls too, so a test can tell whether the refusal was reached.
    int mCalls = 0;

private:
    int mRefuseFrom;
};

// Large blocks inserted after the last value go to the file in chunks, not through the mapping; the
// file then holds the same bytes as values appended one by one (their zeros ahead behind them), also
// where a write through the file is refused part way and the rest goes through the mapping, and
// where small appends follow. The last block starts 4 bytes before the file's first MiB and spans
// two more: its chunks end next to those steps.
TEST_F(ZDataCacheTest, LargeBlocksAfterTheLastValueStoreTheBytesOfValuesAppendedOneByOne)
{
    // The first eight blocks hold 87,381 rows, or 1,048,572 bytes, which is 4 short of 1 MiB.
    const int sizes[] = { 4096, 3, 8192 * 2 + 5, 1, 4095, 30000, 2, 32795, 200000 };
    // 1000 is meant to lie beyond the calls made, so no write is refused. 0 refuses the very first
    // one and 3 lets three through.
    for (const int refuseFrom : { 1000, 0, 3 }) {
        SCOPED_TRACE(refuseFrom);
        ZDataCache inBlocks(false);
        ZDataCache oneByOne(false);
        auto* file = new RefusingWriteThrough(refuseFrom);
        // Handed over before the first write, so the cache opens its value file through this
        // object.
        inBlocks.SetMappedFile(std::unique_ptr<IMappedFile>(file));
        ASSERT_TRUE(oneByOne.Reserve(0));
        uint32_t made = 0;
        for (const int size : sizes) {
            QVector<ZDataValue> block;
            for (int i = 0; i < size; ++i, ++made) {
                block.append(Value(made * 0.5 - 7.0, made % 3 == 0 ? ZData::AttributePreview : 0u));
                ASSERT_EQ(oneByOne.AppendValue(block.last()), ZData::NoError);
            }
            ASSERT_EQ(inBlocks.InsertValues(inBlocks.GetCount(), block), ZData::NoError);
        }
        // Shows that the blocks really took this path, and for 0 and 3 that at least one write was
        // refused.
        EXPECT_GT(file->mCalls, refuseFrom == 1000 ? 5 : refuseFrom);
        ASSERT_EQ(inBlocks.GetCount(), made);
        EXPECT_EQ(inBlocks.GetCommittedCount(), oneByOne.GetCommittedCount());
        const uint64_t used = inBlocks.GetUsedBytes();
        ASSERT_EQ(used, oneByOne.GetUsedBytes());
        EXPECT_EQ(std::memcmp(inBlocks.GetBasePointer(), oneByOne.GetBasePointer(), size_t(used)), 0);
        // Part of the bytes went through the file and part through the mapping, so the file is
        // compared on its own as well.
        const QByteArray bytes = ReadFile(inBlocks.GetFullPath());
        ASSERT_GE(uint64_t(bytes.size()), used);
        EXPECT_EQ(std::memcmp(bytes.constData(), oneByOne.GetBasePointer(), size_t(used)), 0);
        EXPECT_TRUE(std::all_of(bytes.begin() + int(used), bytes.end(), [](char b) { return b == 0; }));
    }
}

// Stored records appended after the last value leave the cache as their values inserted there would:
// the same bytes in the mapping and the file, count, committed count and order, for blocks below the
// size that goes through the file, blocks spanning MiB steps, odd sizes, and writes refused part way.
TEST_F(ZDataCacheTest, StoredRecordsAppendedAfterTheLastValueLeaveWhatTheirValuesWould)
{
    const int sizes[] = { 4096, 3, 8192 * 2 + 5, 1, 4095, 30000, 2, 32795, 200000 };
    for (const int refuseFrom : { 1000, 0, 3 }) {
        SCOPED_TRACE(refuseFrom);
        ZDataCache asValues(false);
        ZDataCache asRecords(false);
        auto* file = new RefusingWriteThrough(refuseFrom);
        asRecords.SetMappedFile(std::unique_ptr<IMappedFile>(file));
        ASSERT_TRUE(asValues.Reserve(0));
        uint32_t made = 0;
        std::vector<unsigned char> records;
        for (const int size : sizes) {
            QVector<ZDataValue> block;
            for (int i = 0; i < size; ++i, ++made)
                block.append(Value(made * 0.5 - 7.0, made % 3 == 0 ? ZData::AttributePreview : 0u));
            ASSERT_EQ(asValues.InsertValues(asValues.GetCount(), block), ZData::NoError);
            records.resize(size_t(size) * ZDataValue::StoredSize);
            // Turns the values into the raw records that the other cache takes as they are. The
            // buffer is resized for each block to hold exactly its rows.
            ZDataCache::WriteRecords(records.data(), block.constData(), uint64_t(size));
            ASSERT_EQ(asRecords.AppendStoredRecords(records.data(), uint32_t(size)), ZData::NoError);
        }
        EXPECT_GT(file->mCalls, refuseFrom == 1000 ? 5 : refuseFrom);
        ASSERT_EQ(asRecords.GetCount(), made);
        EXPECT_EQ(asRecords.GetCommittedCount(), asValues.GetCommittedCount());
        // The values rise by 0.5 a row, and the cache given raw records has to come to the same
        // answer about their order.
        EXPECT_EQ(asRecords.IsIncreasing(), asValues.IsIncreasing());
        const uint64_t used = asRecords.GetUsedBytes();
        ASSERT_EQ(used, asValues.GetUsedBytes());
        EXPECT_EQ(std::memcmp(asRecords.GetBasePointer(), asValues.GetBasePointer(), size_t(used)), 0);
        const QByteArray bytes = ReadFile(asRecords.GetFullPath());
        ASSERT_GE(uint64_t(bytes.size()), used);
        EXPECT_EQ(std::memcmp(bytes.constData(), asValues.GetBasePointer(), size_t(used)), 0);
        ZDataValue last;
        ASSERT_EQ(asRecords.GetValueAt(made - 1, last), ZData::NoError);
        // 287,381 rows are made, so the last value is 287,380 * 0.5 - 7, or 143,683.
        EXPECT_EQ(last.GetValue(), (made - 1) * 0.5 - 7.0);
    }
}

// A small file's first growth stays within the addresses its mapping took at once, so the values do
// not move; a later growth past them keeps the values as well.
TEST_F(ZDataCacheTest, FirstGrowthOfASmallFileKeepsItsMapping)
{
    ZDataCache cache(false);
    ASSERT_EQ(cache.AppendValue(Value(0)), ZData::NoError);
    // Kept to compare addresses later. Any growth that moves the mapping would leave it pointing
    // at the old place.
    const unsigned char* first = cache.GetBasePointer();
    const uint64_t firstCapacity = cache.GetCapacityBytes();
    uint32_t made = 1;
    // Appends while one more whole record fits: 256 KiB takes 21,845 records and leaves 4 bytes.
    // An ASSERT in here ends just this lambda.
    const auto appendUpTo = [&](uint64_t bytes) {
        while (uint64_t(made + 1) * ZDataValue::StoredSize <= bytes) {
            ASSERT_EQ(cache.AppendValue(Value(made)), ZData::NoError);
            ++made;
        }
    };
    appendUpTo(256 << 10);
    EXPECT_GT(cache.GetCapacityBytes(), firstCapacity);
    EXPECT_EQ(cache.GetBasePointer(), first);
    // Past 256 KiB the address may change, so from here on the values alone are compared.
    appendUpTo(1 << 20);
    EXPECT_GT(cache.GetCapacityBytes(), uint64_t(256) << 10);
    for (uint32_t i = 0; i < made; ++i) {
        ZDataValue value;
        ASSERT_EQ(cache.GetValueAt(i, value), ZData::NoError);
        ASSERT_EQ(value.GetValue(), double(i)) << "value " << i;
    }
}

TEST_F(ZDataCacheTest, FailedOpenKeepsTheFile)
{
    QDomDocument document;
    QDomElement element;
    {
        auto cache = CacheWith({ 1, 2, 3 });
        element = SavedElement(document, *cache);
        cache->SetOwnsFile(false);
    }
    QString path;
    {
        ZDataCache cache;
        // The limit of 1 MiB is not reached here. It is the mapping that fails, after the name in
        // the element was accepted.
        cache.SetMappedFile(std::make_unique<LimitedMappedFile>(1 << 20, true));
        cache.Load(element);
        path = cache.GetFullPath();
        EXPECT_TRUE(cache.IsFailed());
        EXPECT_EQ(cache.GetCount(), 0u);
        // The cache does not start a new file as it does for a refused name, so the error cannot
        // hide the values still on disk.
        EXPECT_EQ(cache.AppendValue(Value(1)), ZData::FileSystemError);
    }
    ASSERT_FALSE(path.isEmpty());
    // The failed cache is destroyed by now and must have left the file, which then loads in full.
    EXPECT_TRUE(QFileInfo::exists(path));
    ZDataCache again;
    again.Load(element);
    EXPECT_EQ(DoublesOrNaN(again), (QVector<double> { 1, 2, 3 }));
}

TEST_F(ZDataCacheTest, IndexesPastTheLargestAreRefused)
{
    auto cache = CacheWith({ 1 });
    const uint64_t capacity = cache->GetCapacityBytes();
    EXPECT_EQ(cache->InsertValue(0xFFFFFFFEu, Value(1)), ZData::StorageBufferOverflow);
    // 0xFFFFFFF0 + 20 is 4 in 32 bits, so a sum taken without care would look like a small count.
    EXPECT_EQ(
        cache->InsertValues(0xFFFFFFF0u, QVector<ZDataValue>(20, Value(1))), ZData::StorageBufferOverflow);
    EXPECT_EQ(cache->SetValues(0xFFFFFFFFu, { Value(1) }), ZData::StorageBufferOverflow);
    // The refusal has to come before the file grows, not after.
    EXPECT_EQ(cache->GetCapacityBytes(), capacity);
    EXPECT_EQ(cache->GetCount(), 1u);
}

TEST_F(ZDataCacheTest, FileSizeLimitOfTheSystemIsAReportedError)
{
    // In this style the child process runs the test program again up to this test, so the limit
    // and the signal setting below do not reach the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto appendPastLimit = []() {
        // By default this signal ends the process when a file would pass the limit. Ignored, the
        // system call returns an error that the cache can report.
        signal(SIGXFSZ, SIG_IGN);
        // 64 KiB leaves room for the first 12,000 bytes but not for the 256 KiB of the next
        // growth.
        const rlimit limit { 64 * 1024, 64 * 1024 };
        setrlimit(RLIMIT_FSIZE, &limit);
        ZDataCache cache(false);
        uint32_t appended = 0;
        uint32_t result = ZData::NoError;
        // The bound ends the loop even if no error comes, and the exit code is then 1.
        while (appended < 100000 && (result = cache.AppendValue(Value(appended))) == ZData::NoError)
            ++appended;
        ZDataValue last;
        const bool readable = appended > 0 && cache.GetValueAt(appended - 1, last) == ZData::NoError
            && last.GetValue() == appended - 1;
        std::exit(
            result == ZData::FileSystemError && readable && QFileInfo::exists(cache.GetFullPath()) ? 0 : 1);
    };
    EXPECT_EXIT(appendPastLimit(), ::testing::ExitedWithCode(0), "");
}
} // namespace

// Another process of the same user cuts the value file short while it is mapped (as truncate(2) from
// anywhere does): the next access of a lost page reports FileSystemError instead of ending the program.
TEST_F(ZDataCacheTest, AValueFileCutShortUnderItsMappingIsAStorageFailure)
{
    QVector<double> numbers;
    for (int i = 0; i < 3000; ++i)
        numbers.append(i);
    auto cache = CacheWith(numbers);
    // 3,000 records take 36,000 bytes. The cut leaves records 0 to 340 whole, so record 10 is
    // still there while record 2,999, at byte 35,988, is not.
    ASSERT_EQ(::truncate(QFile::encodeName(cache->GetFullPath()).constData(), 4096), 0);

    ZDataValue value;
    EXPECT_EQ(cache->GetValueAt(10, value), ZData::NoError) << "nothing lost has been touched yet";
    EXPECT_EQ(cache->GetValueAt(2999, value), ZData::FileSystemError);
    // From then on the whole file counts as lost.
    EXPECT_EQ(cache->GetValueAt(10, value), ZData::FileSystemError);
    uint32_t count = 3000;
    QVector<ZDataValue> values;
    EXPECT_EQ(cache->GetValues(0, count, values), ZData::FileSystemError);
    EXPECT_EQ(cache->AppendValue(Value(1)), ZData::FileSystemError);
    EXPECT_EQ(cache->SetValueAt(0, Value(1)), ZData::FileSystemError);
    // Growing would make the file long again, with zeros where the lost values were.
    EXPECT_FALSE(cache->Reserve(100000));
    EXPECT_TRUE(cache->BackingLost());

    // A cache of its own file is not touched by another's loss.
    auto other = CacheWith({ 1, 2 });
    EXPECT_EQ(other->GetValueAt(1, value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), 2.0);
    EXPECT_FALSE(other->BackingLost());
}

// Appends alone find the loss too: neither the pages made ready ahead of them, nor a block written
// through the file, nor a growth makes the cut file long again (which would turn the lost values
// into zeros that read back without an error).
TEST_F(ZDataCacheTest, AppendsToAValueFileCutShortFindTheLoss)
{
    const struct
    {
        const char* name;
        uint32_t reserved;
        uint32_t values;
    } cases[] = {
        { "appends inside the room", 100000, 3000 },
        { "appends that grow the file", 0, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZDataCache cache(false);
        ASSERT_TRUE(cache.Reserve(c.reserved));
        ASSERT_EQ(cache.AppendValues(QVector<ZDataValue>(int(c.values), Value(5))), ZData::NoError);
        const QString path = cache.GetFullPath();
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 4096), 0);
        // A block large enough to go through the file first.
        EXPECT_EQ(cache.InsertValues(cache.GetCount(), QVector<ZDataValue>(5000, Value(8))),
            ZData::FileSystemError);
        // The refused block must not have lengthened the file, which a write behind the cut would
        // do.
        EXPECT_EQ(QFileInfo(path).size(), 4096);
        const QVector<ZDataValue> block(1000, Value(7));
        uint32_t result = ZData::NoError;
        // At most 200,000 values are tried, so the test ends even if the loss is never found.
        for (int i = 0; i < 200 && result == ZData::NoError; ++i)
            result = cache.AppendValues(block);
        EXPECT_EQ(result, ZData::FileSystemError);
        EXPECT_EQ(QFileInfo(path).size(), 4096);
        ZDataValue last;
        // With 3,000 values the last one lay behind the cut and is lost. With 3 it ends at byte
        // 36, in the part that is left, so it can still be read after the failed appends.
        EXPECT_EQ(cache.GetValueAt(c.values - 1, last),
            c.values * 12 > 4096 ? ZData::FileSystemError : ZData::NoError);
    }
}
