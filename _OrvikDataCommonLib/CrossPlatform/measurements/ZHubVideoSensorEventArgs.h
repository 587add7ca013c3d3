#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IVideoSensor;
}

namespace ZData {
// The video sensor whose recorder connected or disconnected.
class ZHubVideoSensorEventArgs : public ZEventArgs
{
public:
    explicit ZHubVideoSensorEventArgs(Korvel::IVideoSensor* sensor)
        : mSensor(sensor)
    {
    }

    Korvel::IVideoSensor* mSensor;
};
} // namespace ZData
