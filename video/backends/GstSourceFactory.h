#pragma once
#include "video/backends/IGstSourceFactory.h"

namespace OrvikVideo {

// The system's sources: a V4L2 node for the camera and a PulseAudio source for the microphone,
// whose buffer holds 50 ms. Main thread.
class GstSourceFactory : public IGstSourceFactory
{
public:
    // Microseconds of sound the microphone's buffer holds.
    static constexpr qint64 MicrophoneBufferTime = 50000;

    GstElement* CreateCamera(const QString& deviceString) override;
    GstElement* CreateMicrophone(const QString& deviceString) override;
};

} // namespace OrvikVideo
