/*
 * Supplies the sources, run data sets and caches that tests of independent measurements build on.
 * A test makes a source, fills it through AddRun or AddIntervalRun and hands it to the repository
 * with Register; runs may be added before or after that. Both run helpers end in AppendTimes, so
 * each stored value is ten times its time whichever way the times are kept.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/MeasurementFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QStringList>

// A measurement whose run data sets an independent measurement follows: it says whether it confirms
// the fixed interval of its data sets.
class FollowedMeasurement : public TestDataMeasurement
{
public:
    explicit FollowedMeasurement(int32_t type = 1000)
        : TestDataMeasurement(type)
    {
    }
    // The data set id is ignored: one flag answers for the whole measurement, and clearing it
    // makes the source deny the interval of all its data sets.
    bool IsDataSetFixedInterval(const QUuid&) const override { return mConfirmsInterval; }
    bool mConfirmsInterval = true;
};

// A value cache whose reads fail from a position on.
class FailingCache : public ZDataCache
{
public:
    explicit FailingCache(uint32_t failFrom)
        : ZDataCache(false)
        , mFailFrom(failFrom)
    {
    }
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        // The end of the request decides, not its start: with mFailFrom at 10, five values from
        // position 5 go to the base cache, six from there fail. On failure count and out stay as
        // they were.
        if (first + count > mFailFrom)
            return ZData::StorageBufferError;
        return ZDataCache::GetValues(first, count, out);
    }
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps) override
    {
        // The steps play no part in the limit; first plus count is compared just as in GetValues.
        if (first + count > mFailFrom)
            return ZData::StorageBufferError;
        return ZDataCache::GetSteppedValues(first, count, out, steps);
    }

private:
    uint32_t mFailFrom;
};

// The repository's masters, and measurements for them to follow.
class IndependentMeasurementTest : public MeasurementTest
{
protected:
    // Dereferences the instance without a check, so it is for use between SetUp and TearDown,
    // which create and destroy the repository.
    ZDataRepository& Repository() { return *ZDataRepository::Instance(); }
    ZTimeMeasurement& MasterTime() { return *Repository().GetMasterTime(); }

    // A measurement not yet registered.
    FollowedMeasurement* MakeSource(int32_t type = 1000) { return new FollowedMeasurement(type); }
    FollowedMeasurement* Register(FollowedMeasurement* source)
    {
        Repository().AddDataSource(source);
        return source;
    }

    // A run data set holding the times (values ten times them).
    static ZDataSet* AddRun(
        TestDataMeasurement& source, const QUuid& runId, int32_t number, const QVector<double>& times)
    {
        ZDataSet* dataSet = source.Add(number, 1, runId);
        AppendTimes(*dataSet, times);
        return dataSet;
    }

    // A run data set whose times are kept at a fixed interval.
    static ZDataSet* AddIntervalRun(
        TestDataMeasurement& source, const QUuid& runId, int32_t number, double interval, int count)
    {
        // The storages come first because CreateDataSet takes them ready-made; the interval
        // belongs to them, not to the data set's own arguments. The new data set is then found
        // through the id written to made.
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        source.CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, interval, true);
        QUuid made;
        source.CreateDataSet(
            made, 1, number, runId, QString(), ZDataSet::IndVarTime, false, independent, dependent, 0.0);
        ZDataSet* dataSet = source.LookupDataSet(made);
        AppendTimes(*dataSet, Series(0.0, count, interval));
        return dataSet;
    }

    static void AppendTimes(ZDataSet& dataSet, const QVector<double>& times)
    {
        QVector<ZDataValue> independents;
        QVector<ZDataValue> values;
        for (double t : times) {
            independents << ZDataValue::MakeSet(t);
            values << ZDataValue::MakeSet(t * 10.0);
        }
        // An empty list leaves the data set empty instead of appending nothing to it. The
        // assertion needs a function returning void, and on failure it leaves only this one: the
        // caller goes on with its data set.
        if (!times.isEmpty()) {
            ASSERT_EQ(dataSet.AppendValues(independents, values), ZData::NoError);
        }
    }

    // QString::number keeps six significant digits, so a sum such as 0.30000000000000004 reads 0.3
    // and rounding noise stays out of compared texts.
    static QString Joined(const QVector<double>& numbers)
    {
        QStringList texts;
        for (double number : numbers)
            texts << QString::number(number);
        return texts.join(' ');
    }
};
