/*
 * Drives one ZDataCache through 3,000 random steps and after each compares its answers about
 * exclusion marks with a scan of the stored values. A step picks one of 17 kinds of write, and
 * some of them replace the cache by a reopened or cloned one. A second cache, filled once and then
 * left alone, supplies rows for range appends. The cache is cut back whenever it passes 40 rows.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/data/DataValues.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <QDomDocument>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {
using ZDataCacheExclusionsTest = StagingFolderTest;

// What the cache knows of its exclusion marks, after every kind of write in a long random sequence:
// HasExclusions agrees with a look at every value, and the cache never says it knows there is none
// while a marked value is there.
TEST_F(ZDataCacheExclusionsTest, ItsKnowledgeOfExclusionsFollowsEveryKindOfWrite)
{
    // The seed is fixed and the draws use a plain modulo, so each run goes through the same
    // sequence and a failing step can be repeated by its number.
    std::mt19937 random(7);
    // A bound of 0 gives 0 instead of a division by zero, which an empty cache would otherwise
    // cause.
    const auto below = [&random](uint32_t n) { return n ? uint32_t(random() % n) : 0u; };
    const auto value = [&](double x) {
        // One value in ten is excluded and one in ten is a preview, never both at once.
        const uint32_t roll = below(10);
        return Value(
            x, (roll == 0 ? ZData::AttributeExclusion : 0u) | (roll == 1 ? ZData::AttributePreview : 0u));
    };
    const auto values = [&](uint32_t n) {
        QVector<ZDataValue> out;
        for (uint32_t i = 0; i < n; ++i)
            out.append(value(i));
        return out;
    };
    // Reads the flags of each stored value, so the result does not lean on what the cache
    // remembers about its marks.
    const auto marked = [](const ZDataCache& cache) {
        for (uint32_t i = 0; i < cache.GetCount(); ++i) {
            ZDataValue stored;
            cache.GetStoredValueAt(i, stored);
            if (stored.GetFlags() & ZData::AttributeExclusion)
                return true;
        }
        return false;
    };
    // Makes ranges that ascend and keep at least one row between them. After a range ending at row
    // 5 the next starts at 7 to 10. With a count of 0 the loop is not entered, so count - 1 cannot
    // wrap.
    const auto someRanges = [&](uint32_t count) {
        ZIndexRanges ranges;
        for (uint32_t at = below(3); at < count; at += 2 + below(4)) {
            const uint32_t last = std::min(count - 1, at + below(3));
            ranges.append({ at, last });
            at = last;
        }
        return ranges;
    };
    auto cache = std::make_unique<ZDataCache>(true);
    ASSERT_TRUE(cache->Reserve(0));
    ZDataCache other(true);
    ASSERT_TRUE(other.Reserve(0));
    for (int i = 0; i < 30; ++i)
        other.AppendValue(value(i));
    QDomDocument document;
    int checked = 0;
    for (int step = 0; step < 3000; ++step) {
        const uint32_t count = cache->GetCount();
        // May equal the count, so inserts also land right after the last value and deletions also
        // start past the end.
        const uint32_t at = below(count + 1);
        QVector<ZSelectionChangeRecord> changes;
        uint32_t first = 0, last = 0;
        const uint32_t kind = below(17);
        SCOPED_TRACE(::testing::Message() << "step " << step << ", write " << kind);
        switch (kind) {
        case 0:
            cache->AppendValue(value(step));
            break;
        case 1:
            cache->AppendValues(values(1 + below(6)));
            break;
        case 2: {
            const double doubles[3] = { 1, 2, 3 };
            cache->AppendDoubles(doubles, doubles + 3, 3, 1, below(4) == 0 ? ZData::AttributeExclusion : 0u);
            break;
        }
        case 3:
            cache->InsertValue(at, value(step));
            break;
        case 4:
            cache->InsertValues(at, values(1 + below(5)));
            break;
        case 5:
            if (count)
                cache->SetValueAt(below(count), value(step));
            break;
        case 6:
            cache->SetValues(at, values(1 + below(4)));
            break;
        case 7:
            if (count)
                cache->DeleteAt(below(count));
            break;
        case 8:
            // The range may start at the count or reach past it. The result is not checked,
            // because the marks must agree after a refused call too.
            if (count)
                cache->DeleteRange(at, at + below(5));
            break;
        case 9:
            cache->DeleteRanges(someRanges(count));
            break;
        case 10:
            if (count)
                cache->ExcludeRange(at, 1 + below(3), changes);
            break;
        case 11:
            if (count)
                cache->IncludeRange(below(count), 1 + below(count), changes);
            break;
        case 12: {
            // The marks reach the cache inside raw record bytes here, so it has to notice them
            // without seeing the values.
            const QVector<ZDataValue> block = values(1 + below(4));
            std::vector<unsigned char> records(size_t(block.size()) * ZDataValue::StoredSize);
            ZDataCache::WriteRecords(records.data(), block.constData(), uint64_t(block.size()));
            cache->AppendStoredRecords(records.data(), uint32_t(block.size()));
            break;
        }
        case 13:
            cache->AppendRangesOf(other, someRanges(other.GetCount()));
            break;
        case 14: {
            // Rows taken out and put back, as an undone deletion does.
            const ZIndexRanges ranges = someRanges(count);
            ZDataCache kept(true);
            ASSERT_TRUE(kept.Reserve(0));
            // The rows must be copied before they are deleted. The same ranges then name the
            // places they return to, so the cache ends as it began.
            kept.AppendRangesOf(*cache, ranges);
            cache->DeleteRanges(ranges);
            cache->InsertRanges(ranges, kept);
            break;
        }
        case 15:
            (below(2) ? cache->DropPreview(first, last) : cache->CommitPreview(first, last));
            break;
        default: {
            // Saved and reopened, or copied.
            if (below(2)) {
                QDomElement element = document.createElement(QStringLiteral("Storage"));
                cache->Save(element);
                // Without giving up ownership, destroying the cache would delete the file that the
                // next one is to load. Ownership is taken back after the load so that the file is
                // removed in the end.
                cache->SetOwnsFile(false);
                cache.reset();
                cache = std::make_unique<ZDataCache>(true);
                cache->Load(element);
                ASSERT_FALSE(cache->IsFailed());
                cache->SetOwnsFile(true);
            } else {
                std::unique_ptr<IDataStorage> copy = cache->Clone();
                ASSERT_TRUE(copy);
                // Clone returns the interface type. The copy is released and cast, and the old
                // cache is deleted by the reset.
                cache.reset(static_cast<ZDataCache*>(copy.release()));
            }
            break;
        }
        }
        const bool any = marked(*cache);
        // Checked in one direction: without any mark the cache may still not know that there is
        // none.
        if (any)
            ASSERT_FALSE(cache->KnowsNoExclusions());
        // Asked in half of the steps, so HasExclusions below is met both with and without a range
        // query before it. The max keeps an empty cache from wrapping to the largest index.
        if (below(2))
            ASSERT_EQ(cache->HasExclusionsIn(0, std::max(1u, cache->GetCount()) - 1), any);
        ASSERT_EQ(cache->HasExclusions(), any);
        checked += any;
        if (cache->GetCount() > 40) {
            // The last index is inclusive, so 5 rows stay: with 41 rows, rows 0 to 35 go. Short
            // caches let the answer change often.
            cache->DeleteRange(0, cache->GetCount() - 6);
            ASSERT_EQ(cache->HasExclusions(), marked(*cache));
        }
    }
    // The sequence went through both answers many times.
    EXPECT_GT(checked, 300);
    EXPECT_LT(checked, 3000 - 300);
    cache->Clear();
    EXPECT_TRUE(cache->KnowsNoExclusions());
}
} // namespace
