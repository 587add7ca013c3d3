#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// The accessory code on an interface's expansion port (0: none) and whether the port's channels were
// just switched on.
class ExpansionPortActivatedEventArgs : public ZEventArgs
{
public:
    ExpansionPortActivatedEventArgs() = default;
    ExpansionPortActivatedEventArgs(IInterface* iface, uint8_t accessory, bool active)
        : mInterface(iface)
        , mAccessory(accessory)
        , mActive(active)
    {
    }

    IInterface* mInterface = nullptr;
    uint8_t mAccessory = 0;
    bool mActive = false;
};
} // namespace Korvel
