/*
 * Sets the repeat flag of one settings entry through Apply, with the new value on redo and the
 * stored old value on undo. Undo doesn't flip the current flag, so a change made in between can't
 * turn it the wrong way.
 */
#include "CrossPlatform/controlbar/SetPlaybackRepeatCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

SetPlaybackRepeatCommand::SetPlaybackRepeatCommand(int settingsId, bool oldRepeat, bool newRepeat)
    : mSettingsId(settingsId)
    , mOldRepeat(oldRepeat)
    , mNewRepeat(newRepeat)
{
    SetText(ZResourceManager::GetString(newRepeat ? 12847 : 12846));
}

void SetPlaybackRepeatCommand::redo()
{
    Apply(mNewRepeat);
}

void SetPlaybackRepeatCommand::undo()
{
    Apply(mOldRepeat);
}

void SetPlaybackRepeatCommand::Apply(bool repeat)
{
    if (ExperimentControls::IExperimentSettings* settings
        = ZExperimentControl::Instance()->FindSettings(mSettingsId))
        settings->SetPlaybackRepeat(repeat);
}
