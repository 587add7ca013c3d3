// ZExperimentControl: the triggers of the oscilloscope and FFT displays.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"

using namespace ExperimentControls;

QSet<ZTriggerManager*> ZExperimentControl::GetTriggersOfSettings(int settingsId)
{
    QSet<ZTriggerManager*> triggers;
    for (ZTriggerManager* trigger : ZTriggerManager::GetLiveTriggers()) {
        if (trigger->GetSettingsId() == settingsId)
            triggers.insert(trigger);
    }
    return triggers;
}

// ---- Not built yet: no trigger manager can be made, so there is none to remove or restore. Each
// operation logs NotImplemented and answers it.

int ZExperimentControl::CreateTrigger(ZTriggerManager*& trigger, int32_t)
{
    trigger = nullptr;
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return NotImplemented;
}

int ZExperimentControl::RemoveTrigger(Conditions::ICondition*, bool)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return NotImplemented;
}

int ZExperimentControl::RestoreTrigger(Conditions::ICondition*)
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return NotImplemented;
}

// ---- End of not built yet.
