#pragma once

#include <QUuid>

// One data input of a formula: the data source it reads, in which unit and from which data set, and the
// column of the calculation's data reader that supplies it. An expression keeps one per input slot; two
// references share one when source, unit and data set are equal. A plain value.
struct ZCalcSymbolBinding
{
    QUuid sourceId;
    // -1 when the reference names no unit.
    int unitCode = -1;
    // Null when the reference selects no data set.
    QUuid dataSetId;
    // -1 unassigned, -2 a value handed in directly, otherwise a column of the data reader.
    int column = -1;
    // Supplies the independent value.
    bool independent = false;

    bool SharesInputWith(const ZCalcSymbolBinding& other) const
    {
        return sourceId == other.sourceId && unitCode == other.unitCode && dataSetId == other.dataSetId;
    }
};
