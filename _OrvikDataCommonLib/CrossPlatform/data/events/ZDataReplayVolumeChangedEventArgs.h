#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// The volume or the muting of a replay changed; both as they are now.
class ZDataReplayVolumeChangedEventArgs : public ZEventArgs
{
public:
    ZDataReplayVolumeChangedEventArgs(double volume, bool muted)
        : mVolume(volume)
        , mMuted(muted)
    {
    }

    double mVolume;
    bool mMuted;
};
} // namespace ZData
