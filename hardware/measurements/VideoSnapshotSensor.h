#pragma once
#include "hardware/measurements/VideoSensor.h"

// A camera that takes still snapshots: during a run its recorder only previews. Main thread only.
class VideoSnapshotSensor : public VideoSensor
{
public:
    static constexpr int DatasheetId = 32299;

    explicit VideoSnapshotSensor(const QUuid& camera)
        : VideoSensor(camera)
    {
    }

    bool DoesSnapshots() override { return true; }
};
