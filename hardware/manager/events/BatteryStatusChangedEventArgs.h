#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// The battery level byte of an interface as last read from its device.
class BatteryStatusChangedEventArgs : public ZEventArgs
{
public:
    BatteryStatusChangedEventArgs() = default;
    BatteryStatusChangedEventArgs(IInterface* iface, uint8_t level)
        : mInterface(iface)
        , mLevel(level)
    {
    }

    IInterface* mInterface = nullptr;
    uint8_t mLevel = 0;
};
} // namespace Korvel
