// ZExperimentSettings: the sensors taking part, with their own rates and the rates they share.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"

using namespace ExperimentControls;

// ---- Not built yet: no settings are kept per sensor, every sensor samples at the common rate.
// Each operation logs NotImplemented and answers false, none, or nothing.

bool ZExperimentSettings::CanUseCommonSamplingRate()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

bool ZExperimentSettings::SetCommonRateSensors(const QList<QUuid>&)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

bool ZExperimentSettings::CanStepCommonSensorsFaster()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

bool ZExperimentSettings::CanStepCommonSensorsSlower()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

void ZExperimentSettings::StepCommonSamplingRateSlower()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
}

bool ZExperimentSettings::CanEditSamplingRates()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

bool ZExperimentSettings::CanStepCommonSamplingRateFaster()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

bool ZExperimentSettings::CanStepCommonSamplingRateSlower()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

ISensorSettings* ZExperimentSettings::GetActiveSensorSettings()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return nullptr;
}

void ZExperimentSettings::SetActiveSensor(const QUuid&, bool)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
}

void ZExperimentSettings::SetActiveSensorSettings(ISensorSettings*, bool)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
}

bool ZExperimentSettings::AddSensor(const QUuid&)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

bool ZExperimentSettings::RemoveSensor(const QUuid&)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

bool ZExperimentSettings::KeepOnlySensor(const QUuid&)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return false;
}

// ---- End of not built yet.
