#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterfaceChannel;

// The probe identifier now set on a channel (0: none); the identifier comes first.
class ProbeEventArgs : public ZEventArgs
{
public:
    ProbeEventArgs() = default;
    ProbeEventArgs(int32_t probeId, IInterfaceChannel* channel)
        : mProbeId(probeId)
        , mChannel(channel)
    {
    }

    int32_t mProbeId = 0;
    IInterfaceChannel* mChannel = nullptr;
};
} // namespace Korvel
