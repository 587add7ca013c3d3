#pragma once

#include <cstdint>

class ZDataValue;

// The reader a calculation hands to its expression for the rows of the series being computed: the
// expression's inputs by column and row. Called on the calculation's thread, which owns the reader for
// the duration of the computation.
class CalculationDataReader
{
public:
    virtual ~CalculationDataReader() = default;

    virtual int32_t SeriesRowCount() = 0;
    // 0 when the value was read; another code, with the value left as it was, otherwise.
    virtual int32_t ReadColumnValue(int32_t column, int32_t row, ZDataValue& out) = 0;
};
