#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// Query: may the interface's accessory of kind mAccessory be removed? Preset true.
class AccessoryQueryEventArgs : public ZEventArgs
{
public:
    AccessoryQueryEventArgs() = default;
    AccessoryQueryEventArgs(IInterface* iface, int32_t accessory)
        : mInterface(iface)
        , mAccessory(accessory)
        , mAllowed(true)
    {
    }

    IInterface* mInterface = nullptr;
    int32_t mAccessory = 0;
    bool mAllowed = false;
};
} // namespace Korvel
