#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

// A calculation's data reader over columns held in memory, for tests, fuzz targets and benchmarks. A
// row beyond a column, or a column it does not hold, reads as code 1.
class InMemoryColumnReader : public CalculationDataReader
{
public:
    QVector<QVector<ZDataValue>> columns;

    int32_t SeriesRowCount() override { return columns.isEmpty() ? 0 : columns.first().size(); }
    int32_t ReadColumnValue(int32_t column, int32_t row, ZDataValue& out) override
    {
        if (column < 0 || column >= columns.size() || row < 0 || row >= columns[column].size())
            return 1;
        out = columns[column][row];
        return 0;
    }
};
