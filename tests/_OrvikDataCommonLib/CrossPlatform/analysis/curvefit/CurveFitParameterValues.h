#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"

#include <QVector>

#include <vector>

// A parameter list of the values, in order; the records at the marked positions are to be estimated
// from the data.
inline QVector<ZCurveFitParameter> FitValues(
    const std::vector<double>& values, const std::vector<int>& marked = {})
{
    QVector<ZCurveFitParameter> records;
    for (double value : values) {
        ZCurveFitParameter record;
        record.mValue = value;
        records.append(record);
    }
    for (int index : marked)
        records[index].mAutoInitialize = true;
    return records;
}
