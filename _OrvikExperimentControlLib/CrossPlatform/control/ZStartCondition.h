#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"

// The condition that starts a recording.
class ZStartCondition : public ZStartStopCondition
{
public:
    ZStartCondition()
        : ZStartStopCondition(true)
    {
    }
};
