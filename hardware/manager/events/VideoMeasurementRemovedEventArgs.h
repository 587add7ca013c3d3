#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IVideoMeasurement;

// A measurement of a video sensor being removed, with the flag the sensor's removal was given.
class VideoMeasurementRemovedEventArgs : public ZEventArgs
{
public:
    VideoMeasurementRemovedEventArgs() = default;
    VideoMeasurementRemovedEventArgs(IVideoMeasurement* measurement, bool flag)
        : mMeasurement(measurement)
        , mFlag(flag)
    {
    }

    IVideoMeasurement* mMeasurement = nullptr;
    bool mFlag = false;
};
} // namespace Korvel
