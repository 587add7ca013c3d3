#pragma once

#include "tests/support/SameBits.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include <QUuid>
#include <QVector>

#include <algorithm>

// One run of a measurement as its times and values, to compare bit for bit after a round trip.
struct RecordedRun
{
    QUuid mId;
    QVector<double> mTimes;
    QVector<double> mValues;

    static RecordedRun Read(ZDataMeasurement& measurement, const QUuid& runId)
    {
        RecordedRun run;
        run.mId = runId;
        ZDataSet* dataSet = measurement.LookupDataSet(runId);
        if (!dataSet)
            return run;
        const uint32_t rows = dataSet->GetCount();
        run.mTimes.reserve(int(rows));
        run.mValues.reserve(int(rows));
        // Blocks of rows: a row at a time is most of what a check of a long run costs under the
        // sanitizers. Whatever a block read does not deliver is read a row at a time.
        constexpr uint32_t Block = 65536;
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        uint32_t i = 0;
        while (i < rows) {
            uint32_t timeCount = std::min(Block, rows - i);
            uint32_t valueCount = timeCount;
            if (dataSet->GetIndependentValues(i, timeCount, times) != ZData::NoError
                || dataSet->GetValues(i, valueCount, values) != ZData::NoError || timeCount == 0
                || valueCount != timeCount || uint32_t(times.size()) < timeCount
                || uint32_t(values.size()) < timeCount)
                break;
            for (uint32_t k = 0; k < timeCount; ++k) {
                run.mTimes << times[int(k)].GetValue();
                run.mValues << values[int(k)].GetValue();
            }
            i += timeCount;
        }
        for (; i < rows; ++i) {
            ZDataValue time;
            ZDataValue value;
            dataSet->GetIndependentValue(i, time);
            dataSet->GetValue(i, value);
            run.mTimes << time.GetValue();
            run.mValues << value.GetValue();
        }
        return run;
    }

    bool IsSameAs(const RecordedRun& other) const
    {
        if (mId != other.mId || mValues.size() != other.mValues.size()
            || mTimes.size() != other.mTimes.size())
            return false;
        for (int i = 0; i < mValues.size(); ++i) {
            if (!SameBits(mValues[i], other.mValues[i]) || !SameBits(mTimes[i], other.mTimes[i]))
                return false;
        }
        return true;
    }
};
