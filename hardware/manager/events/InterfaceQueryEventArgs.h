#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;

// Query: may this interface be removed? Preset true; false counts the interface as in use.
class InterfaceQueryEventArgs : public ZEventArgs
{
public:
    InterfaceQueryEventArgs() = default;
    explicit InterfaceQueryEventArgs(IInterface* iface)
        : mInterface(iface)
        , mAllowed(true)
    {
    }

    IInterface* mInterface = nullptr;
    bool mAllowed = false;
};
} // namespace Korvel
