#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// The replay time that a replay control moved to.
class ZDataReplayTimeUpdatedEventArgs : public ZEventArgs
{
public:
    explicit ZDataReplayTimeUpdatedEventArgs(const ZDataValue& time)
        : mTime(time)
    {
    }

    ZDataValue mTime;
};
} // namespace ZData
