#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;

// The interface an event is about. For the watched-measurement event it may be null: the measurement
// has no sensor.
class InterfaceEventArgs : public ZEventArgs
{
public:
    InterfaceEventArgs() = default;
    explicit InterfaceEventArgs(IInterface* iface)
        : mInterface(iface)
    {
    }

    IInterface* mInterface = nullptr;
};
} // namespace Korvel
