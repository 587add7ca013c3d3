#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterInfoMap.h"

class ZRunParameterDataInfo;

// The run records of a run data-parameter measurement, by run number; saved as "DataSetAttributes"
// children with their "DataSetID". Main thread only.
class ZDataParameterMeasurementRunToDataInfoMap : public ZDataParameterInfoMap
{
public:
    ZDataParameterMeasurementRunToDataInfoMap();

    // A record for every run without one whose value of the parameter, or whose trial's, exists.
    void Populate(ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& parameterId);
    ZData::IDataInfo* FindById(const QUuid& id) const;
    // The owner's singleton-value notice for the run (group 1) or for each recorded run of the trial
    // (group 2048).
    void RaiseSingletonValueChanged(int32_t dataGroup, int32_t number);
};
