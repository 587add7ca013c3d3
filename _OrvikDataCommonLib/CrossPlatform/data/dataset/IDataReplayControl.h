#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "framework/core/events/ZEvent.h"

namespace ZData {
// The replay controller (the data timer) that data sets of a replayed run follow. Main thread only.
class IDataReplayControl
{
public:
    virtual ~IDataReplayControl() = default;
    // The replay position in seconds.
    virtual double GetTime() const = 0;

    ZEvent<IDataReplayControl&, ZDataReplayTimeUpdatedEventArgs&> ReplayTimeUpdated;
};
} // namespace ZData
