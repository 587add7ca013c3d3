#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IVideoSensor;

// Query of a video sensor; preset false. The sensor's query operation returns the answer.
class VideoSensorQueryEventArgs : public ZEventArgs
{
public:
    VideoSensorQueryEventArgs() = default;
    explicit VideoSensorQueryEventArgs(IVideoSensor* sensor)
        : mSensor(sensor)
        , mResult(false)
    {
    }

    IVideoSensor* mSensor = nullptr;
    bool mResult = false;
};
} // namespace Korvel
