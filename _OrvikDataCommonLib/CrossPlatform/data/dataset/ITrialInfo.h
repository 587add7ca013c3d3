#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZTrialNameChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

namespace ZData {
// The record of a trial. A data info whose info type is the trial group is also one of these; its
// trial name changes arrive here rather than as data-set renames. Main thread only.
class ITrialInfo
{
public:
    static constexpr int InfoType = 2048;

    virtual ~ITrialInfo() = default;

    ZEvent<ITrialInfo&, ZTrialNameChangedEventArgs&> TrialNameChanged;
};
} // namespace ZData
