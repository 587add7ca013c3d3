#pragma once

class PropertyVideoRecorderAdapter;
class PropertyVideoSensorAdapter;
namespace Korvel {
class IVideoSensor;
}

// The two adapters of one camera source, owned by the adapter cache; both are null for a null
// camera source, and the recorder adapter stays null until recorder adapters exist.
struct VideoPropertyAdapters
{
    PropertyVideoSensorAdapter* mSensorAdapter = nullptr;
    PropertyVideoRecorderAdapter* mRecorderAdapter = nullptr;
    Korvel::IVideoSensor* mVideoSensor = nullptr;
};
