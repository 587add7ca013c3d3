#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IVideoSensor;

// A video sensor removed by the computer interface, with the flag that removal was given.
class VideoSensorRemovedEventArgs : public ZEventArgs
{
public:
    VideoSensorRemovedEventArgs() = default;
    VideoSensorRemovedEventArgs(IVideoSensor* sensor, bool flag)
        : mSensor(sensor)
        , mFlag(flag)
    {
    }

    IVideoSensor* mSensor = nullptr;
    bool mFlag = false;
};
} // namespace Korvel
