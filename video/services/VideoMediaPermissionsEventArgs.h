#pragma once
#include "framework/core/events/ZEventArgs.h"

namespace OrvikVideo {

// The video permission changed to the given value.
class VideoMediaPermissionsEventArgs : public ZEventArgs
{
public:
    explicit VideoMediaPermissionsEventArgs(int permission)
        : mPermission(permission)
    {
    }

    int mPermission = 0;
};

} // namespace OrvikVideo
