#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QList>

// Positions of the statistics in every statistics list, and the fresh list.
namespace ZDataStatistics {
enum Entry {
    Minimum = 0,
    Maximum = 1,
    Mean = 2,
    StandardDeviation = 3,
    Count = 4,
    Reserved5 = 5,
    Area = 6,
    Reserved7 = 7,
    NumberOfPoints = 8,
    EntryCount = 9
};

// Minimum at the largest finite double, maximum at its negative, the rest 0; none valid.
QList<ZPhysicalQuantity> InitStatisticsList();
} // namespace ZDataStatistics
