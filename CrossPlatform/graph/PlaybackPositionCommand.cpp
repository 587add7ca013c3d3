#include "CrossPlatform/graph/PlaybackPositionCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

PlaybackPositionCommand::PlaybackPositionCommand(double newTime, double oldTime, int settingsId)
    : mNewTime(newTime)
    , mOldTime(oldTime)
    , mSettingsId(settingsId)
{
}

void PlaybackPositionCommand::redo()
{
    Apply(mNewTime);
    mFirstRedoPending = false;
}

void PlaybackPositionCommand::undo()
{
    Apply(mOldTime);
}

void PlaybackPositionCommand::Apply(double time)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control)
        return;
    control->SetPlaybackPosition(time);
    if (mSettingsId < 0)
        return;
    // The settings remember the time as the position of their own playback run.
    if (ExperimentControls::IExperimentSettings* settings = control->FindSettings(mSettingsId))
        settings->SetPlaybackPosition(settings->GetPlaybackRun().GetNumber(), time);
}
