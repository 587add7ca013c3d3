#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;
}

namespace ZData {
// The interface that was connected or changed.
class ZHubInterfaceEventArgs : public ZEventArgs
{
public:
    explicit ZHubInterfaceEventArgs(Korvel::IInterface* iface)
        : mInterface(iface)
    {
    }

    Korvel::IInterface* mInterface;
};
} // namespace ZData
