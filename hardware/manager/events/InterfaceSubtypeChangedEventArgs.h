#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// A Bluetooth LE interface read another subtype from its device (raised only when the two differ).
class InterfaceSubtypeChangedEventArgs : public ZEventArgs
{
public:
    InterfaceSubtypeChangedEventArgs() = default;
    InterfaceSubtypeChangedEventArgs(IInterface* iface, int32_t oldSubtype, int32_t newSubtype)
        : mInterface(iface)
        , mOldSubtype(oldSubtype)
        , mNewSubtype(newSubtype)
    {
    }

    IInterface* mInterface = nullptr;
    int32_t mOldSubtype = 0;
    int32_t mNewSubtype = 0;
};
} // namespace Korvel
