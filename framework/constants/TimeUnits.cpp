/*
 * Holds the duration factors and looks one up by its ordered unit pair, so each direction has its
 * own entry.
 */
#include "framework/constants/TimeUnits.h"

namespace TimeUnits {
const QMap<QPair<int, int>, double> TimeUnitFactors = {
    { { HoursUnit, SecondsUnit }, 3600.0 },
    { { MinutesUnit, SecondsUnit }, 60.0 },
    { { SecondsUnit, HoursUnit }, 1.0 / 3600.0 },
    { { SecondsUnit, MinutesUnit }, 1.0 / 60.0 },
    { { SecondsUnit, SecondsUnit }, 1.0 },
    { { SecondsUnit, MicrosecondsUnit }, 1000000.0 },
    { { SecondsUnit, MillisecondsUnit }, 1000.0 },
    { { MillisecondsUnit, SecondsUnit }, 0.001 },
    { { MicrosecondsUnit, SecondsUnit }, 0.000001 },
};

bool TimeUnitFactor(int fromUnit, int toUnit, double& factor)
{
    // Each pair involves seconds: minutes to seconds finds 60, but minutes to hours is absent, and
    // factor is then left as it was.
    const auto it = TimeUnitFactors.constFind(qMakePair(fromUnit, toUnit));
    if (it == TimeUnitFactors.constEnd())
        return false;
    factor = it.value();
    return true;
}
}
