/*
 * Fills three caches through their common base interface until the mapped file refuses to grow,
 * then checks what the refusal leaves behind. A table pairs a label with a factory, so the same
 * steps run on a fresh cache of each concrete type.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZRunReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <functional>
#include <memory>

namespace {
using ZStorageCacheBaseTest = StagingFolderTest;

struct StoredKind
{
    const char* mName;
    std::function<std::unique_ptr<ZStorageCacheBase>()> mMake;
};
} // namespace

// Every stored kind appends through one routine: a full disk is FileSystemError, and the values
// appended before stay as they were.
TEST_F(ZStorageCacheBaseTest, AFullDiskRefusesAppendsAlikeInEveryStoredKind)
{
    const StoredKind kinds[] = {
        { "number cache", [] { return std::make_unique<ZDataCache>(false); } },
        { "run reference cache", [] { return std::make_unique<ZRunReferenceCache>(); } },
        { "reference cache", [] { return std::make_unique<ZReferenceCache>(nullptr); } },
    };
    for (const StoredKind& kind : kinds) {
        SCOPED_TRACE(kind.mName);
        std::unique_ptr<ZStorageCacheBase> cache = kind.mMake();
        // The limited file has to be in place before Reserve, so that the appends below grow it
        // and run into its limit.
        cache->SetMappedFile(std::make_unique<LimitedMappedFile>(20000));
        ASSERT_TRUE(cache->Reserve(0));
        uint32_t appended = 0;
        uint32_t result = ZData::NoError;
        while ((result = cache->AppendValue(ZDataValue::MakeSet(appended))) == ZData::NoError)
            ++appended;
        EXPECT_EQ(result, ZData::FileSystemError);
        EXPECT_EQ(cache->GetCount(), appended);
        EXPECT_LE(uint64_t(appended) * ZDataValue::StoredSize, 20000u);
        // With the file already full, a block of ten is refused too, and the count and used bytes
        // must stay at what the single appends reached.
        EXPECT_EQ(
            cache->AppendValues(QVector<ZDataValue>(10, ZDataValue::MakeSet(1))), ZData::FileSystemError);
        EXPECT_EQ(cache->GetCount(), appended);
        EXPECT_EQ(cache->GetUsedBytes(), uint64_t(appended) * ZDataValue::StoredSize);
        EXPECT_EQ(cache->AppendValues({}), ZData::NoError);
    }
}
