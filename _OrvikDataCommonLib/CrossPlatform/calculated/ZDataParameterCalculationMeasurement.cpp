#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"

ZDataParameterCalculationMeasurement::ZDataParameterCalculationMeasurement(const QUuid& euid, bool ofRuns)
    : ZCalculationMeasurement(euid, ofRuns ? RunSourceType : TrialSourceType)
{
}
