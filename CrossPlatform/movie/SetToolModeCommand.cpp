/*
 * Writes the new or the old tool mode into a settings entry, looked up anew for each redo or undo,
 * so no settings pointer is held in between.
 */
#include "CrossPlatform/movie/SetToolModeCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

SetToolModeCommand::SetToolModeCommand(int settingsId, int oldMode, int newMode)
    : mSettingsId(settingsId)
    , mOldMode(oldMode)
    , mNewMode(newMode)
{
}

void SetToolModeCommand::redo()
{
    Apply(mNewMode);
    mFirstRedoPending = false;
}

void SetToolModeCommand::undo()
{
    Apply(mOldMode);
}

void SetToolModeCommand::Apply(int mode)
{
    // A null entry makes the step do nothing.
    if (ExperimentControls::IExperimentSettings* settings
        = ZExperimentControl::Instance()->GetSettings(mSettingsId))
        settings->SetToolMode(mode);
}
