#pragma once
#include "framework/core/events/ZEventArgs.h"

// Asks the owner of an overlay to show the frame at a time.
class VideoOverlayFrameEventArgs : public ZEventArgs
{
public:
    explicit VideoOverlayFrameEventArgs(double time)
        : mTime(time)
    {
    }

    // Seconds.
    double mTime;
    // Set by an owner that moves nothing for this time (none of its frames lies there): a frame
    // asked for and not refused is shown, perhaps later.
    bool mRefused = false;
};
