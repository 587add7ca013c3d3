#pragma once

namespace OrvikVideo {

// Whether the program may use the camera and the microphone, and asking for it.
class IMediaPermissions
{
public:
    virtual ~IMediaPermissions() = default;
    virtual int GetVideoPermission() = 0;
    virtual int RequestVideoPermission() = 0;
    virtual int GetAudioPermission() = 0;
    virtual int RequestAudioPermission() = 0;
};

} // namespace OrvikVideo
