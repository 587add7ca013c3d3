#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IVideoSensor;

// A video sensor's recorder connected (true) or disconnected (false).
class VideoSensorConnectionEventArgs : public ZEventArgs
{
public:
    VideoSensorConnectionEventArgs() = default;
    VideoSensorConnectionEventArgs(IVideoSensor* sensor, bool connected)
        : mSensor(sensor)
        , mConnected(connected)
    {
    }

    IVideoSensor* mSensor = nullptr;
    bool mConnected = false;
};
} // namespace Korvel
