/*
 * Checks the restore size from both sides: against a number worked out by hand and by applying the
 * records to a data set of exactly that many rows. A table of cases fills a holder through small
 * helper functions, and one loop measures, applies and counts the records that survive.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDeletionTransaction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZExclusionTransaction.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZOffsetTransaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Edits taken out of a data set wait for its values to be computed again: the restore size is the
// count at which every one of them fits, so none is dropped there, and none is applied before.
namespace {
using MakeRecords = std::function<void(ZDataTransactionHolder::Records&)>;

void AddDeletion(ZDataTransactionHolder::Records& records, uint32_t index, uint32_t count)
{
    records.push_back(std::make_unique<ZDataTransactionRecord>(
        QUuid::createUuid(), std::make_unique<ZDeletionTransaction>(index, count)));
}

// Both ends are included, so an exclusion from 0 to 1 needs two rows.
void AddExclusion(ZDataTransactionHolder::Records& records, uint32_t first, uint32_t last)
{
    records.push_back(std::make_unique<ZDataTransactionRecord>(QUuid::createUuid(),
        std::make_unique<ZExclusionTransaction>(
            QVector<ZSelectionChangeRecord> { { ZSelectionChangeRecord::Excluded, first, last } })));
}

class ZDataTransactionHolderRestoreSize : public StagingFolderTest
{
};

// Plain whole numbers will do here, as the test looks at counts and not at values.
QVector<ZDataValue> Numbers(int count)
{
    QVector<ZDataValue> values;
    for (int i = 0; i < count; ++i)
        values.append(ZDataValue::MakeSet(i));
    return values;
}
} // namespace

TEST_F(ZDataTransactionHolderRestoreSize, IsTheSmallestCountOverWhichEveryRecordApplies)
{
    // One row of the table: a label for failure messages, a function that fills the records in the
    // order of the edits, and the size expected for them.
    struct Case
    {
        const char* name;
        MakeRecords make;
        uint32_t size;
    };
    const Case cases[] = {
        { "an exclusion", [](auto& r) { AddExclusion(r, 0, 1); }, 2 },
        { "the last two of ten rows deleted", [](auto& r) { AddDeletion(r, 8, 2); }, 10 },
        { "an exclusion after a deletion before it",
            [](auto& r) {
                // Row 3 of the remaining rows needs 4 of them, and the 5 deleted before it make 9.
                // The deletion alone would need 5.
                AddDeletion(r, 0, 5);
                AddExclusion(r, 3, 3);
            },
            9 },
        { "two deletions, the second counted after the first",
            [](auto& r) {
                // The second deletion needs 5 + 1 = 6 of the rows left by the first, which had
                // taken 2, so 8 in all.
                AddDeletion(r, 2, 2);
                AddDeletion(r, 5, 1);
            },
            8 },
        { "an offset alone",
            [](auto& r) {
                // An offset names no rows, yet the expected size is 1 and not 0.
                r.push_back(std::make_unique<ZDataTransactionRecord>(
                    QUuid::createUuid(), std::make_unique<ZOffsetTransaction>(true, 1.5)));
            },
            1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZDataTransactionHolder::Records records;
        c.make(records);
        // Taken before the records are moved into the holder, since the vector cannot be relied on
        // afterwards.
        const size_t recordCount = records.size();
        ZDataTransactionHolder holder;
        holder.SetRecords(std::move(records));
        const uint32_t size = holder.GetRestoreSize();
        EXPECT_EQ(size, c.size);
        // Exactly that many values take every record back.
        EditContainer container;
        std::unique_ptr<ZDataSet> dataSet
            = MakeDataSet(CacheOf(Numbers(int(size))), CacheOf(Numbers(int(size))), &container);
        ASSERT_TRUE(dataSet->ApplyTransactions(holder));
        // ApplyTransactions may return true after dropping a record, so the count is compared as
        // well.
        EXPECT_EQ(size_t(dataSet->GetTransactionCount()), recordCount) << "none dropped";
    }
}
