#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IVideoSensor;

// The video sensor an event is about.
class VideoSensorEventArgs : public ZEventArgs
{
public:
    VideoSensorEventArgs() = default;
    explicit VideoSensorEventArgs(IVideoSensor* sensor)
        : mSensor(sensor)
    {
    }

    IVideoSensor* mSensor = nullptr;
};
} // namespace Korvel
