#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;

// An interface goes. mLeavesList is true when it leaves the hub's interface list at this moment, false
// while all interfaces are cleared or reset, or when one that left the list earlier is finally deleted.
class InterfaceRemovedEventArgs : public ZEventArgs
{
public:
    InterfaceRemovedEventArgs() = default;
    InterfaceRemovedEventArgs(IInterface* iface, bool leavesList)
        : mInterface(iface)
        , mLeavesList(leavesList)
    {
    }

    IInterface* mInterface = nullptr;
    bool mLeavesList = false;
};
} // namespace Korvel
