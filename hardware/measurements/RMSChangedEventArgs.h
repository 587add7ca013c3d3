#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
// An output's event: the output's RMS value in volts.
class RMSChangedEventArgs : public ZEventArgs
{
public:
    explicit RMSChangedEventArgs(double value)
        : mRms(value)
    {
    }

    double mRms;
};
} // namespace Korvel
