#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZCondition.h"

// The common base of the trigger manager and its software and hardware implementations. Main thread
// only.
class ZTrigger : public ZCondition
{
public:
    using ZCondition::ZCondition;
};
