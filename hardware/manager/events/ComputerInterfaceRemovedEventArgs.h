#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;

// The computer's own interface, just before it is deleted.
class ComputerInterfaceRemovedEventArgs : public ZEventArgs
{
public:
    ComputerInterfaceRemovedEventArgs() = default;
    explicit ComputerInterfaceRemovedEventArgs(IInterface* iface)
        : mInterface(iface)
    {
    }

    IInterface* mInterface = nullptr;
};
} // namespace Korvel
