#include "CrossPlatform/controlbar/PlaybackSkipCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

PlaybackSkipCommand::PlaybackSkipCommand(int kind, const QString& text)
    : mKind(kind)
{
    SetText(text);
}

void PlaybackSkipCommand::redo()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    mTime = control->GetPlaybackPosition();
    control->PlaybackSkip(mKind);
}

void PlaybackSkipCommand::undo()
{
    ZExperimentControl::Instance()->SetPlaybackPosition(mTime);
}
