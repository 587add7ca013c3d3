#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterfaceChannel;

// One item (a probe or a measurement) that moved from one channel to another.
class ChannelSwappedEventArgs : public ZEventArgs
{
public:
    ChannelSwappedEventArgs() = default;
    ChannelSwappedEventArgs(IInterfaceChannel* fromChannel, IInterfaceChannel* toChannel)
        : mFromChannel(fromChannel)
        , mToChannel(toChannel)
    {
    }

    IInterfaceChannel* mFromChannel = nullptr;
    IInterfaceChannel* mToChannel = nullptr;
};
} // namespace Korvel
