#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

#include <cstdint>

// The values of every row of the data set (NaN where a row holds none); empty without a data set.
inline QVector<double> ValuesOf(ZDataSet* dataSet)
{
    QVector<double> values;
    for (uint32_t i = 0; dataSet && i < dataSet->GetCount(); ++i) {
        ZDataValue value;
        dataSet->GetValue(i, value);
        values.append(value.GetValue());
    }
    return values;
}
