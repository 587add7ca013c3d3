#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// A measurement started or stopped keeping one data set per run.
class ZDataSetsTrackRunsChangedEventArgs : public ZEventArgs
{
public:
    explicit ZDataSetsTrackRunsChangedEventArgs(bool dataSetsTrackRuns)
        : mDataSetsTrackRuns(dataSetsTrackRuns)
    {
    }

    bool mDataSetsTrackRuns;
};
} // namespace ZData
