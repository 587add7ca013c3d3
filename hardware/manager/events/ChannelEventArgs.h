#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterfaceChannel;

// One input port of an interface.
class ChannelEventArgs : public ZEventArgs
{
public:
    ChannelEventArgs() = default;
    explicit ChannelEventArgs(IInterfaceChannel* channel)
        : mChannel(channel)
    {
    }

    IInterfaceChannel* mChannel = nullptr;
};
} // namespace Korvel
