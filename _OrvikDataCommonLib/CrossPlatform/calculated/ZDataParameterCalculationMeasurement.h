#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

// A data parameter whose values a formula computes: of runs (1016) or of trials (1017). Computed as
// any calculation; it differs in its type, which the saved entry records.
class ZDataParameterCalculationMeasurement : public ZCalculationMeasurement
{
public:
    static constexpr int32_t RunSourceType = 1016;
    static constexpr int32_t TrialSourceType = 1017;

    ZDataParameterCalculationMeasurement(const QUuid& euid, bool ofRuns);

    bool IsOfRuns() const { return GetDataSourceType() == RunSourceType; }
};
