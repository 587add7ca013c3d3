#pragma once
#include "framework/core/events/ZEventArgs.h"

namespace OrvikVideo {

// The audio permission changed to the given value.
class AudioMediaPermissionsEventArgs : public ZEventArgs
{
public:
    explicit AudioMediaPermissionsEventArgs(int permission)
        : mPermission(permission)
    {
    }

    int mPermission = 0;
};

} // namespace OrvikVideo
