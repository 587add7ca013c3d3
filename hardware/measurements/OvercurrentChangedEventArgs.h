#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
// An output's event: true while the output is in over-current.
class OvercurrentChangedEventArgs : public ZEventArgs
{
public:
    explicit OvercurrentChangedEventArgs(bool value)
        : mOvercurrent(value)
    {
    }

    bool mOvercurrent;
};
} // namespace Korvel
