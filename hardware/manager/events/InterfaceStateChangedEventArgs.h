#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;

// A counter device reports its device event 1 (mOn true) or 2 (mOn false).
class InterfaceStateChangedEventArgs : public ZEventArgs
{
public:
    InterfaceStateChangedEventArgs() = default;
    InterfaceStateChangedEventArgs(IInterface* iface, bool on)
        : mInterface(iface)
        , mOn(on)
    {
    }

    IInterface* mInterface = nullptr;
    bool mOn = false;
};
} // namespace Korvel
