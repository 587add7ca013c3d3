#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
// An output's event: the new maximum of the voltage limit.
class VoltageLimitChangedEventArgs : public ZEventArgs
{
public:
    explicit VoltageLimitChangedEventArgs(double value)
        : mMaximum(value)
    {
    }

    double mMaximum;
};
} // namespace Korvel
