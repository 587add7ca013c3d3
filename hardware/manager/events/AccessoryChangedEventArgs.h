#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// The accessory kind concerned: the new kind for an added accessory, the old kind for a removed one.
class AccessoryChangedEventArgs : public ZEventArgs
{
public:
    AccessoryChangedEventArgs() = default;
    AccessoryChangedEventArgs(IInterface* iface, int32_t accessory)
        : mInterface(iface)
        , mAccessory(accessory)
    {
    }

    IInterface* mInterface = nullptr;
    int32_t mAccessory = 0;
};
} // namespace Korvel
