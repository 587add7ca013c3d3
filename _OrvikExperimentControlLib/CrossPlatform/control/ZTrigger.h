#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZCondition.h"

// The common base of the trigger manager and its software and hardware implementations. Main thread
// only.
class ZTrigger : public ZCondition
{
public:
    using ZCondition::ZCondition;

protected:
    // The active settings give the rate to the trigger's sensors and the condition keeps it; when the
    // settings' active sensor is none of them, the sensor of the primary input becomes it, provided
    // the active or the in-use settings are those of the trigger. Ok, also without active settings.
    int ApplyRateToSourceSensors(const SamplingRate& rate, int settingsId);
};
