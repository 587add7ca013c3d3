/*
 * Sends a replay speed to the active settings and to the experiment control, the new one on redo
 * and the old one on undo. Since the speed is an exponent, 3 means 8 times and -1 means half.
 */
#include "CrossPlatform/controlbar/SetPlaybackSpeedCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

SetPlaybackSpeedCommand::SetPlaybackSpeedCommand(int settingsId, int oldSpeed, int newSpeed)
    : mSettingsId(settingsId)
    , mOldSpeed(oldSpeed)
    , mNewSpeed(newSpeed)
{
    SetText(ZResourceManager::GetString(12233));
}

void SetPlaybackSpeedCommand::redo()
{
    Apply(mNewSpeed);
}

void SetPlaybackSpeedCommand::undo()
{
    Apply(mOldSpeed);
}

void SetPlaybackSpeedCommand::Apply(int speed)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (ExperimentControls::IExperimentSettings* settings = control->GetActiveSettings())
        settings->SetPlaybackSpeed(speed);
    // Runs even with no active settings, so the replay itself still changes speed.
    control->SetPlaybackSpeed(speed);
}
