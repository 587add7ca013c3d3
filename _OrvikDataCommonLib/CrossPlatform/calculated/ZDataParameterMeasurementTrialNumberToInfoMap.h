#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterInfoMap.h"

namespace ZData {
class ITrialInfo;
}

// The trial records of a trial data-parameter measurement, by trial number; saved as
// "TrialAttributes" children with their "TrialID". Main thread only.
class ZDataParameterMeasurementTrialNumberToInfoMap : public ZDataParameterInfoMap
{
public:
    ZDataParameterMeasurementTrialNumberToInfoMap();

    // A record for every trial without one that has a value of the parameter.
    void Populate(ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& parameterId);
    ZData::ITrialInfo* FindById(const QUuid& id) const;
    // The owner's singleton-value notice for the trial (group 2048 only).
    void RaiseSingletonValueChanged(int32_t dataGroup, int32_t number);
};
