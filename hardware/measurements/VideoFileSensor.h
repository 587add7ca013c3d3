#pragma once
#include "hardware/measurements/VideoSensor.h"

// A camera that records one movie file per run. Main thread only.
class VideoFileSensor : public VideoSensor
{
public:
    static constexpr int DatasheetId = 33001;

    explicit VideoFileSensor(const QUuid& camera)
        : VideoSensor(camera)
    {
    }

    bool DoesSnapshots() override { return false; }
};
