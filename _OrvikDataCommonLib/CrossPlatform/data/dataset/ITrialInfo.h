#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZTrialNameChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <cstdint>

namespace ZData {
class ITrialMeasurement;

// The record of a trial. A data info whose info type is the trial group is also one of these; its
// trial name and symbol changes arrive here rather than as data-set notices. Main thread only.
class ITrialInfo
{
public:
    static constexpr int InfoType = 2048;

    virtual ~ITrialInfo() = default;

    // The measurement whose trial this is, null when it follows no trials.
    virtual ITrialMeasurement* GetTrialMeasurement() = 0;
    // Whether the run with that number belongs to this trial.
    virtual bool ContainsRun(uint32_t runNumber) = 0;
    // Whether the trial has a value of the measurement's parameter, as a text that is not empty.
    virtual bool HasValue() = 0;

    ZEvent<ITrialInfo&, ZTrialNameChangedEventArgs&> TrialNameChanged;
    ZEvent<ITrialInfo&, ZDataSymbolChangedEventArgs&> TrialSymbolChanged;
};
} // namespace ZData
