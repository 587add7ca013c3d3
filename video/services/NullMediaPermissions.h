#pragma once
#include "video/services/ZMediaPermissions.h"

namespace OrvikVideo {

// The permissions of a platform that never asks: fixed answers, no events.
class NullMediaPermissions : public ZMediaPermissions
{
public:
    static constexpr int Undetermined = 0;
    static constexpr int Granted = 2;

    int GetVideoPermission() override { return Undetermined; }
    int RequestVideoPermission() override { return Granted; }
    int GetAudioPermission() override { return Undetermined; }
    int RequestAudioPermission() override { return Granted; }
};

} // namespace OrvikVideo
