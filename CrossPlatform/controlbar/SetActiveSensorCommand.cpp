/*
 * Switches the rate target of one settings entry and can switch it back. When the switch will
 * overwrite the sensors' rates, redo notes them first and then sets the new target; undo puts the
 * noted rates back before it sets the old target. The settings are looked up by id on each run,
 * and both do nothing when the entry is missing.
 */
#include "CrossPlatform/controlbar/SetActiveSensorCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"

using namespace ExperimentControls;

SetActiveSensorCommand::SetActiveSensorCommand(int settingsId, const QUuid& oldTarget, const QUuid& newTarget)
    : mSettingsId(settingsId)
    , mOldTarget(oldTarget)
    , mNewTarget(newTarget)
{
    // The common rate has no sensor to name, so it gets a fixed text. Otherwise the text stays
    // unset when the settings, the entry or its sensor can't be found.
    if (mNewTarget.isNull()) {
        SetText(ZResourceManager::GetString(12234));
        return;
    }
    IExperimentSettings* settings = ZExperimentControl::Instance()->GetSettings(mSettingsId);
    ISensorSettings* entry
        = settings != nullptr ? settings->GetSensorSettingsCollection().value(mNewTarget, nullptr) : nullptr;
    if (entry != nullptr && entry->GetSensor() != nullptr)
        SetText(ZResourceManager::GetString(12235).arg(entry->GetSensor()->GetName()));
}

void SetActiveSensorCommand::redo()
{
    IExperimentSettings* settings = ZExperimentControl::Instance()->GetSettings(mSettingsId);
    if (settings == nullptr)
        return;
    const bool apply = LeavesSensorForCommonRate();
    // Emptied on each run, so that a redo after an undo notes the rates as they are then and keeps
    // no ids from the earlier run.
    mSavedRates.clear();
    if (apply) {
        // A copy, since handing out the common rate may change the collection.
        const SensorSettingsCollection sensors = settings->GetSensorSettingsCollection();
        for (auto it = sensors.cbegin(); it != sensors.cend(); ++it) {
            if (it.value() != nullptr)
                mSavedRates.insert(it.key(), it.value()->GetSamplingRate());
        }
    }
    // Has to follow the loop: with apply true this call replaces the very rates being noted.
    settings->SetActiveSensor(mNewTarget, apply);
}

void SetActiveSensorCommand::undo()
{
    IExperimentSettings* settings = ZExperimentControl::Instance()->GetSettings(mSettingsId);
    if (settings == nullptr)
        return;
    if (LeavesSensorForCommonRate()) {
        const SensorSettingsCollection sensors = settings->GetSensorSettingsCollection();
        for (auto it = sensors.cbegin(); it != sensors.cend(); ++it) {
            // A sensor that came later keeps its rate; an empty rate would leave it without one.
            const auto saved = mSavedRates.constFind(it.key());
            if (it.value() != nullptr && saved != mSavedRates.cend())
                it.value()->SetSamplingRate(saved.value());
        }
    }
    // When rates were given back above, the old target isn't null, so the flag is false and the
    // common rate isn't handed out over them.
    settings->SetActiveSensor(mOldTarget, mOldTarget.isNull());
}
