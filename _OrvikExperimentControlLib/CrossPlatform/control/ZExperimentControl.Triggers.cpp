// ZExperimentControl: the triggers of the oscilloscope and FFT displays.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"

using namespace ExperimentControls;

// Builds a new set on each call by going through all live triggers; an id without triggers gives
// an empty set.
QSet<ZTriggerManager*> ZExperimentControl::GetTriggersOfSettings(int settingsId)
{
    QSet<ZTriggerManager*> triggers;
    for (ZTriggerManager* trigger : ZTriggerManager::GetLiveTriggers()) {
        if (trigger->GetSettingsId() == settingsId)
            triggers.insert(trigger);
    }
    return triggers;
}

int ZExperimentControl::CreateTrigger(ZTriggerManager*& trigger, int32_t kind)
{
    trigger = new ZTriggerManager(kind);
    // A settings id without an entry gives null, which the cast passes on, so the trigger is made
    // but not watched.
    if (auto* settings = dynamic_cast<ZExperimentSettings*>(FindSettings(trigger->GetSettingsId())))
        settings->WatchCondition(*trigger);
    return Ok;
}

int ZExperimentControl::RemoveTrigger(Conditions::ICondition* trigger, bool keep)
{
    // The entry stops watching before the trigger is removed, while its settings id can still be
    // read. A condition of another type skips this step and is left to ZTriggerManager to judge.
    if (auto* manager = dynamic_cast<ZTriggerManager*>(trigger)) {
        if (auto* settings = dynamic_cast<ZExperimentSettings*>(FindSettings(manager->GetSettingsId())))
            settings->UnwatchCondition(*manager);
    }
    return ZTriggerManager::RemoveTrigger(trigger, keep) ? Ok : InvalidParameterValue;
}

int ZExperimentControl::RestoreTrigger(Conditions::ICondition* trigger)
{
    // Whatever the reason for a failure, the caller sees TriggerDoesNotExist.
    return ZTriggerManager::RestoreTrigger(trigger) == Ok ? Ok : TriggerDoesNotExist;
}
