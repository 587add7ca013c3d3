#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"

#include <QUuid>
#include <QVector>

#include <memory>

// Number caches filled with given values, for segments and data sets built without the append paths.
inline ZDataCache* MakeCache(const QVector<double>& values)
{
    auto* cache = new ZDataCache(false);
    EXPECT_TRUE(cache->Reserve(0));
    QVector<ZDataValue> block;
    for (double value : values)
        block.append(ZDataValue::MakeSet(value));
    if (!block.isEmpty()) {
        EXPECT_EQ(cache->AppendValues(block), ZData::NoError);
    }
    return cache;
}

// A number cache that counts its block reads.
class CountingCache : public ZDataCache
{
public:
    CountingCache()
        : ZDataCache(false)
    {
    }
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        ++mReads;
        return ZDataCache::GetValues(first, count, out);
    }
    int mReads = 0;
};

// Time and value pairs (time, time * 100 + offset) as the pair appends take them.
inline QVector<double> Pairs(const QVector<double>& times, double offset = 0.0)
{
    QVector<double> pairs;
    for (double t : times)
        pairs << t << t * 100.0 + offset;
    return pairs;
}

// A number cache holding the given values; fills the given cache when there is one.
inline ZDataCache* CacheOf(const QVector<ZDataValue>& values, ZDataCache* cache = nullptr)
{
    if (!cache)
        cache = new ZDataCache(false);
    EXPECT_TRUE(cache->Reserve(0));
    EXPECT_EQ(cache->AppendValues(values), ZData::NoError);
    return cache;
}

// first, first + step, ... (count of them)
inline QVector<double> Series(double first, int count, double step = 1.0)
{
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(first + i * step);
    return values;
}

inline QVector<double> Numbers(const QVector<ZDataValue>& values)
{
    QVector<double> numbers;
    for (const ZDataValue& value : values)
        numbers.append(value.GetValue());
    return numbers;
}

// Every time, respectively every value, a reader holds, as plain numbers.
inline QVector<double> ReadTimes(ZData::IDataRead& reader)
{
    uint32_t count = reader.GetCount();
    QVector<ZDataValue> out;
    if (count) {
        EXPECT_EQ(reader.GetIndependentValues(0, count, out), ZData::NoError);
    }
    return Numbers(out);
}

inline QVector<double> ReadValues(ZData::IDataRead& reader)
{
    uint32_t count = reader.GetCount();
    QVector<ZDataValue> out;
    if (count) {
        EXPECT_EQ(reader.GetValues(0, count, out), ZData::NoError);
    }
    return Numbers(out);
}

// Segments of `sizes` values; the time of index i is i, its value i * 10.
inline std::unique_ptr<ZDataSet> MakeDataSet(const QVector<int>& sizes, bool readOnly = false)
{
    std::unique_ptr<ZDataSet> dataSet;
    int start = 0;
    for (int size : sizes) {
        ZDataCache* times = MakeCache(Series(start, size));
        ZDataCache* values = MakeCache(Series(start * 10.0, size, 10.0));
        if (!dataSet)
            dataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, readOnly,
                ZDataSet::IndVarTime, times, values, nullptr);
        else
            dataSet->AppendSegment(values, times);
        start += size;
    }
    return dataSet;
}
