#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

namespace Conditions {
// A condition was met: the time the data set gives for the value that met it.
class ZConditionTriggeredEventArgs : public ZEventArgs
{
public:
    explicit ZConditionTriggeredEventArgs(const ZDataValue& time)
        : Time(time)
    {
    }

    ZDataValue Time;
};
} // namespace Conditions
