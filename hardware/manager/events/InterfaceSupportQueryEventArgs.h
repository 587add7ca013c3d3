#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
// Query: is an interface type supported? Preset true for every type but the computer's on-board sensor
// interface, which is offered only when a subscriber answers true.
class InterfaceSupportQueryEventArgs : public ZEventArgs
{
public:
    static constexpr int32_t OnBoardSensorInterfaceType = 23;

    InterfaceSupportQueryEventArgs() = default;
    explicit InterfaceSupportQueryEventArgs(int32_t interfaceType)
        : mInterfaceType(interfaceType)
        , mSupported(interfaceType != OnBoardSensorInterfaceType)
    {
    }

    int32_t mInterfaceType = 0;
    bool mSupported = false;
};
} // namespace Korvel
