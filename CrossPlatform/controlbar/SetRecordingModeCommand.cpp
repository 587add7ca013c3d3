/*
 * Passes the new mode on redo and the old one on undo to the settings active at that moment. No
 * settings id is kept, so an undo acts on the settings active then, even if the redo changed
 * others.
 */
#include "CrossPlatform/controlbar/SetRecordingModeCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

SetRecordingModeCommand::SetRecordingModeCommand(int oldMode, int newMode, const QString& text)
    : mOldMode(oldMode)
    , mNewMode(newMode)
{
    SetText(text);
}

void SetRecordingModeCommand::redo()
{
    Apply(mNewMode);
    mFirstRedoPending = false;
}

void SetRecordingModeCommand::undo()
{
    Apply(mOldMode);
}

void SetRecordingModeCommand::Apply(int mode)
{
    ZExperimentControl::Instance()->GetActiveSettings()->SetRecordingMode(mode);
}
