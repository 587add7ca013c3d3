#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// The status of the device program of a Bluetooth LE interface as the device reports it, or the
// outcome of an upload: 0 a program was loaded, 1 the upload failed, 2 the uploaded code was empty.
class OrvcodeStatusChangedEventArgs : public ZEventArgs
{
public:
    OrvcodeStatusChangedEventArgs() = default;
    OrvcodeStatusChangedEventArgs(IInterface* iface, int32_t status)
        : mInterface(iface)
        , mStatus(status)
    {
    }

    IInterface* mInterface = nullptr;
    int32_t mStatus = 0;
};
} // namespace Korvel
