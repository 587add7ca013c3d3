#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayVolumeChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

class ZDataValue;

namespace ZData {
class IDataTimeSyncAndControl;

// The replay controller (the data timer) that data sets of a replayed run follow: it plays, pauses,
// seeks and steps a replay position over the run's range, at a speed that is a power of two, and
// passes speed, muting and volume on to the time syncs (movies) beside the data. Every operation does
// nothing while no run with a range is attached. Main thread only.
class IDataReplayControl
{
public:
    virtual ~IDataReplayControl() = default;
    // The replay position in seconds.
    virtual double GetTime() const = 0;

    // Playing at the end starts again from the start.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual bool IsReplayAttached() const = 0;
    virtual bool IsPlaying() const = 0;
    // A time beyond the end is remembered until the range reaches it; one before the start is ignored.
    virtual void SetReplayTime(double time) = 0;
    // The start while the position lies before it; not a number while the position is none.
    virtual double GetReplayTime() const = 0;
    // The first time of the run, before the range was opened early.
    virtual double GetReplayStartTime() const = 0;
    virtual void StepForward() = 0;
    virtual void StepBackward() = 0;
    virtual void GoToStart() = 0;
    virtual void GoToEnd() = 0;
    // Both 0 without a replay.
    virtual void GetReplayRange(ZDataValue& start, ZDataValue& end) const = 0;
    // The range when it is an active one: both ends set and finite, the end after the start (both 0, as
    // without a replay, is none). False otherwise, the times left as they were.
    bool GetActiveRange(double& start, double& end) const;
    // Null when none.
    virtual IDataTimeSyncAndControl* GetMasterTimeSync() const = 0;
    // Speed 2 to the power of the exponent.
    virtual void SetSpeed(int exponent) = 0;
    virtual int GetSpeed() const = 0;
    virtual void GetSpeedRange(int& lowest, int& highest) const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool GetLoop() const = 0;
    virtual void SetMute(bool muted) = 0;
    virtual bool IsMuted() const = 0;
    virtual void SetVolume(double volume) = 0;
    virtual double GetVolume() const = 0;
    virtual bool CanControlMasterTimeSync() const = 0;

    ZEvent<IDataReplayControl&, ZNullTypelist> PlaybackStarted;
    ZEvent<IDataReplayControl&, ZNullTypelist> PlaybackPaused;
    ZEvent<IDataReplayControl&, ZNullTypelist> SpeedChanged;
    ZEvent<IDataReplayControl&, ZDataReplayTimeUpdatedEventArgs&> ReplayTimeUpdated;
    ZEvent<IDataReplayControl&, ZDataReplayVolumeChangedEventArgs&> VolumeChanged;
};
} // namespace ZData
