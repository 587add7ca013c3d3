#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataReplayTimeOffsetChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QUuid>

namespace ZData {
// Something that reports and steers a replay time beside the data, such as a video player; it
// registers with the repository, and the data timer follows the one it picks as master. Its events
// are raised on the main thread: the time moved, the time its decoder reached while playing, and its
// offset against the data time. Main thread only.
class IDataTimeSyncAndControl
{
public:
    virtual ~IDataTimeSyncAndControl() = default;

    // Seconds of one step; 0 when it has none.
    virtual double GetTimeStep() = 0;
    virtual void GetRateExponentRange(int& lowest, int& highest) = 0;
    // Its offset against the data of that run or data set.
    virtual double GetSyncOffset(const QUuid& id) = 0;
    virtual void GetTimeForId(const QUuid& id, double& first, double& second) = 0;
    virtual void GetTimeLimits(double& first, double& second) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool CanControl() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Seek(double time) = 0;
    virtual void SeekToStart() = 0;
    virtual void SeekToEnd() = 0;
    virtual void SetRateExponent(int exponent) = 0;
    virtual void SetMuting(bool muted) = 0;
    virtual void SetVolume(double volume) = 0;

    ZEvent<IDataTimeSyncAndControl&, ZDataReplayTimeUpdatedEventArgs&> TimeUpdated;
    ZEvent<IDataTimeSyncAndControl&, ZDataReplayTimeUpdatedEventArgs&> PlaybackTimeReported;
    ZEvent<IDataTimeSyncAndControl&, ZDataReplayTimeOffsetChangedEventArgs&> OffsetChanged;
};
} // namespace ZData
