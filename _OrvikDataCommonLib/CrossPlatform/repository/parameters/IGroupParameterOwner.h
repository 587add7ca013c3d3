#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataGroupParameterEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"

// What a parameter group reports to its owner: every value or preset change, inside the changing call,
// and every newly defined parameter. Main thread only.
class IGroupParameterOwner
{
public:
    virtual ~IGroupParameterOwner() = default;
    virtual void OnParameterValueChanged(ZData::ZDataParameterValueChangedEventArgs args, bool deferred) = 0;
    virtual void OnGroupParameterEvent(ZData::ZDataGroupParameterEventArgs args) = 0;
};
