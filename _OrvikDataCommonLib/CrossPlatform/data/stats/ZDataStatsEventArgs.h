#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// Argument of a reader's StatsChanged event: the statistics it now has. A plain value.
class ZDataStatsEventArgs : public ZEventArgs
{
public:
    ZDataStatsEventArgs() = default;
    explicit ZDataStatsEventArgs(const ZStatisticsRecord& record)
        : mRecord(record)
    {
    }

    ZStatisticsRecord mRecord;
};
} // namespace ZData
