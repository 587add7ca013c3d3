#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QVector>

#include <cstdint>
#include <functional>

// Appends rows 0 .. rows - 1 to a data set in one block: row i at time timeStep * i with the value
// value(i) (i itself by default). Answers the data set's result.
inline uint32_t AppendRows(
    ZDataSet& run, uint32_t rows, double timeStep,
    const std::function<double(uint32_t)>& value = [](uint32_t i) { return double(i); })
{
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    times.reserve(int(rows));
    values.reserve(int(rows));
    for (uint32_t i = 0; i < rows; ++i) {
        times.append(ZDataValue::MakeSet(timeStep * i));
        values.append(ZDataValue::MakeSet(value(i)));
    }
    return run.AppendValues(times, values);
}
