#pragma once
#include "framework/core/events/ZEvent.h"
#include "video/services/IMediaPermissions.h"

namespace OrvikVideo {

class AudioMediaPermissionsEventArgs;
class VideoMediaPermissionsEventArgs;

// The permissions with their change events; nothing on this platform raises them.
class ZMediaPermissions : public IMediaPermissions
{
public:
    ~ZMediaPermissions() override;

    ZEvent<ZMediaPermissions&, VideoMediaPermissionsEventArgs&> VideoPermissionsChanged;
    ZEvent<ZMediaPermissions&, AudioMediaPermissionsEventArgs&> AudioPermissionsChanged;
};

} // namespace OrvikVideo
