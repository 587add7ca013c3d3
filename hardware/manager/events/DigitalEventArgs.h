#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// A timing event decoded from a digital input stream: the channel index of the event and a value.
class DigitalEventArgs : public ZEventArgs
{
public:
    DigitalEventArgs() = default;
    DigitalEventArgs(IInterface* iface, int32_t channel, int32_t value)
        : mInterface(iface)
        , mChannel(channel)
        , mValue(value)
    {
    }

    IInterface* mInterface = nullptr;
    int32_t mChannel = 0;
    int32_t mValue = 0;
};
} // namespace Korvel
