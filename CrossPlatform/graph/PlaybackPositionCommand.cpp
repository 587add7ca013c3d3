#include "CrossPlatform/graph/PlaybackPositionCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

PlaybackPositionCommand::PlaybackPositionCommand(double newTime, double oldTime, int runNumber)
    : mNewTime(newTime)
    , mOldTime(oldTime)
    , mRunNumber(runNumber)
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
    if (mRunNumber < 0)
        return;
    if (ExperimentControls::IExperimentSettings* settings = control->FindSettings(mRunNumber))
        settings->SetPlaybackPosition(settings->GetSettingsId(), time);
}
