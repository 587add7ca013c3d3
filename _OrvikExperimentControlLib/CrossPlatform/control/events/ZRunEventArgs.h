#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// A run (its number in the "Run" namespace; -4 is the monitor run) and another run concerned.
class ZRunEventArgs : public ZEventArgs
{
public:
    ZRunEventArgs(int runNumber, int otherRunNumber)
        : RunNumber(runNumber)
        , OtherRunNumber(otherRunNumber)
    {
    }

    int RunNumber;
    int OtherRunNumber;
};
} // namespace ExperimentControls
