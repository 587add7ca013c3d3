/*
 * Builds the starting list in entry order, with extremes chosen so that the first real number
 * compared against them replaces both, and with unit code 0 throughout.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"

#include <limits>

QList<ZPhysicalQuantity> ZDataStatistics::InitStatisticsList()
{
    QList<ZPhysicalQuantity> list;
    for (int i = 0; i < EntryCount; ++i) {
        double number = 0.0;
        if (i == Minimum)
            number = std::numeric_limits<double>::max();
        else if (i == Maximum)
            number = -std::numeric_limits<double>::max();
        ZPhysicalQuantity quantity(number, 0);
        quantity.SetValidFlag(false);
        list.append(quantity);
    }
    return list;
}
