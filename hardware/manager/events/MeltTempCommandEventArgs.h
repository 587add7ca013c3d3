#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
class IInterface;

// A step or state change of the melting-temperature apparatus: commands 0 to 5 are program steps, 6
// and 7 manual commands, 8 and 9 completion reports, 10 the end of the program. mStep is -1 for a
// command that is not a program step; the two values are the step's parameters.
class MeltTempCommandEventArgs : public ZEventArgs
{
public:
    MeltTempCommandEventArgs() = default;
    MeltTempCommandEventArgs(IInterface* iface, int32_t command, int32_t step, int32_t intValue, double value)
        : mInterface(iface)
        , mCommand(command)
        , mStep(step)
        , mIntValue(intValue)
        , mValue(value)
    {
    }

    IInterface* mInterface = nullptr;
    int32_t mCommand = 0;
    int32_t mStep = 0;
    int32_t mIntValue = 0;
    double mValue = 0.0;
};
} // namespace Korvel
