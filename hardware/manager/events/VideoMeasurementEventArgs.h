#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IVideoMeasurement;

// A measurement of a video sensor.
class VideoMeasurementEventArgs : public ZEventArgs
{
public:
    VideoMeasurementEventArgs() = default;
    explicit VideoMeasurementEventArgs(IVideoMeasurement* measurement)
        : mMeasurement(measurement)
    {
    }

    IVideoMeasurement* mMeasurement = nullptr;
};
} // namespace Korvel
