#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;

// The interface that owns an output (the output is the event's sender) and a flag set by the raiser:
// the new enabled state for the enabled-changed event, the current one for the display-name event.
class OutputChangedEventArgs : public ZEventArgs
{
public:
    OutputChangedEventArgs() = default;
    OutputChangedEventArgs(IInterface* iface, bool flag)
        : mInterface(iface)
        , mFlag(flag)
    {
    }

    IInterface* mInterface = nullptr;
    bool mFlag = false;
};
} // namespace Korvel
