#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"

// The condition that stops a recording.
class ZStopCondition : public ZStartStopCondition
{
public:
    ZStopCondition()
        : ZStartStopCondition(false)
    {
    }
};
