/*
 * Runs the same four writes on a data set over an index storage and on one over a 0.5 interval
 * storage, then reads back times and values. Each write builds on the rows left by the one before,
 * so their order decides the expected result. The times passed for the later blocks (40, 41, 50)
 * fit neither rule, so any of them showing up in the read would mean the storage had stopped
 * computing.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"

#include <gtest/gtest.h>

// Blocks written into a data set whose independent values are computed (an index, or times at a fixed
// interval): the rows take their place by count, and the computed values stay the rule's.
namespace {
QVector<ZDataValue> SetValues(const QVector<double>& values)
{
    QVector<ZDataValue> set;
    for (double value : values)
        set.append(ZDataValue::MakeSet(value));
    return set;
}

class ZDataSetComputedIndependentWritesTest : public StagingFolderTest
{
};
} // namespace

TEST_F(ZDataSetComputedIndependentWritesTest, BlocksExtendAnIndexAndAFixedIntervalByTheirRows)
{
    struct Case
    {
        const char* name;
        bool interval;
        QVector<double> firstTimes;
        QVector<double> times;
    };
    const Case cases[] = {
        { "an index ignores the values written", false, { 7, 8, 9 }, { 0, 1, 2, 3, 4, 5, 6 } },
        { "an interval starts at the first time", true, { 2.0, 2.5, 3.0 },
            { 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Both branches are cast to the base pointer because the conditional operator needs one
        // common type. The test never deletes the storage after handing it to the data set.
        IDataStorage* independent = test.interval ? static_cast<IDataStorage*>(new ZIntervalCache(0.5))
                                                  : static_cast<IDataStorage*>(new ZIndexCache());
        ZDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            test.interval ? ZDataSet::IndVarTime : 2, independent, MakeCache({}), nullptr);
        ASSERT_EQ(dataSet.WriteValues(0, SetValues(test.firstTimes), SetValues({ 10, 11, 12 }), false,
                      ZDataSet::EditPolicy::Forced),
            ZData::NoError);
        // Rows held open past the end, unset on both sides.
        ASSERT_EQ(dataSet.WriteValues(
                      3, QVector<ZDataValue>(2), QVector<ZDataValue>(2), false, ZDataSet::EditPolicy::Forced),
            ZData::NoError);
        // Rows inserted inside the data, and rows rewritten in place.
        ASSERT_EQ(dataSet.WriteBlocks(1, SetValues({ 40, 41 }), SetValues({ 20, 21 })), ZData::NoError);
        ASSERT_EQ(
            dataSet.WriteValues(2, SetValues({ 50 }), SetValues({ 30 }), false, ZDataSet::EditPolicy::Forced),
            ZData::NoError);
        // Row by row: 10, 11, 12 are written, two unset rows follow, 20 and 21 are inserted at row
        // 1, and 30 then overwrites the 21 at row 2. That leaves 10, 20, 30, 11, 12, unset, unset.
        // The interval case reads 2.0 + 0.5 * row, so row 6 is at 5.0.
        EXPECT_EQ(dataSet.GetCount(), 7u);
        EXPECT_EQ(ReadTimes(dataSet), test.times);
        QVector<ZDataValue> values;
        uint32_t count = 7;
        ASSERT_EQ(dataSet.GetValues(0, count, values), ZData::NoError);
        ASSERT_EQ(values.size(), 7);
        EXPECT_EQ(Numbers(values.mid(0, 4)), QVector<double>({ 10, 20, 30, 11 }));
        EXPECT_EQ(values.at(4).GetValue(), 12.0);
        EXPECT_FALSE(values.at(5).IsSet());
        EXPECT_EQ(dataSet.GetIndependentStorageType(),
            test.interval ? IDataStorage::IntervalCache : IDataStorage::IndexCache);
    }
}
