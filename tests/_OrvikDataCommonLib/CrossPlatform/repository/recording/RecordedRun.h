#pragma once

#include "tests/support/SameBits.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include <QUuid>
#include <QVector>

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
        for (uint32_t i = 0; i < dataSet->GetCount(); ++i) {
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
