#pragma once

namespace Korvel {
class IInterfaceChannel;

// An object bound to an interface channel (a probe tool, a timer, a page item) that follows the channel
// when the user moves what is bound to it onto another channel. Main thread.
class IChannelBinding
{
public:
    virtual ~IChannelBinding() = default;
    // The binding now belongs to the channel `to`; `fromNumber` is the number of the channel it left.
    virtual void ChannelMoved(int fromNumber, IInterfaceChannel* to) = 0;
};
} // namespace Korvel
