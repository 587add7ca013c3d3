/*
 * Hands a sampling rate to the active settings for the trigger's source sensors, stores it in the
 * condition and, where needed, makes the primary input's sensor the active one. Its early returns
 * answer Ok, because a missing sensor or missing settings leave nothing further to do.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTrigger.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"

int ZTrigger::ApplyRateToSourceSensors(const SamplingRate& rate, int settingsId)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    auto* settings = dynamic_cast<ZExperimentSettings*>(control->GetActiveSettings());
    if (!settings)
        return ExperimentControls::Ok;
    // The settings work on a copy, so the condition stores the rate exactly as requested.
    SamplingRate applied = rate;
    settings->SetSensorsSamplingRate(mSourceSensors, applied);
    ZCondition::SetSamplingRate(rate);
    if (mSourceSensors.contains(settings->GetActiveSensor()))
        return ExperimentControls::Ok;
    // Stays null when the input has no hardware sensor, hence the second test.
    Korvel::ISensor* sensor = nullptr;
    if (GetInputSensor(mDataBundle, mDataBundleInput, sensor) != ExperimentControls::Ok || !sensor)
        return ExperimentControls::Ok;
    ExperimentControls::IExperimentSettings* inUse = control->GetInUseSettings();
    if (settings->GetSettingsId() == settingsId || (inUse && inUse->GetSettingsId() == settingsId))
        settings->SetActiveSensor(ExperimentHardware::UidOf(sensor), false);
    return ExperimentControls::Ok;
}
