#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QDateTime>

namespace Korvel {
// The time span of one logged run; mOption is the download query's second answer, passed on.
class StartLoggedDataRunArgs : public ZEventArgs
{
public:
    StartLoggedDataRunArgs() = default;
    StartLoggedDataRunArgs(const QDateTime& startTime, const QDateTime& endTime, bool option)
        : mStartTime(startTime)
        , mEndTime(endTime)
        , mOption(option)
    {
    }

    QDateTime mStartTime;
    QDateTime mEndTime;
    bool mOption = false;
};
} // namespace Korvel
