#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// A replay notice: state 0 playing, 1 not playing, 2 the time moved; the position, the speed step and
// the time the replay control itself reports.
class PlaybackEventArgs : public ZEventArgs
{
public:
    PlaybackEventArgs(int state, double time, int speed, double replayTime)
        : mState(state)
        , mTime(time)
        , mSpeed(speed)
        , mReplayTime(replayTime)
    {
    }

    int mState;
    double mTime;
    int mSpeed;
    double mReplayTime;
};
} // namespace ExperimentControls
