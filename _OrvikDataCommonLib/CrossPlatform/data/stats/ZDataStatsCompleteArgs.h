#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZThreadCompletionArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QList>

#include <cstdint>

// One result of a statistics pass: the nine statistics, whether the pass covered all points, and
// its progress. A plain value (the list is shared until either copy writes).
class ZDataStatsCompleteArgs : public ZThreadCompletionArgs
{
public:
    ZDataStatsCompleteArgs() = default;
    ZDataStatsCompleteArgs(const QList<ZPhysicalQuantity>& statistics, bool complete, int32_t percent)
        : mStatistics(statistics)
        , mComplete(complete)
        , mPercent(percent)
    {
    }

    QList<ZPhysicalQuantity> mStatistics;
    bool mComplete = false;
    int32_t mPercent = 0;
    uint64_t mGeneration = 0; // the full start that the pass belongs to
};
