#include "CrossPlatform/movie/SetPlaybackRunCommand.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

#include <cmath>

SetPlaybackRunCommand::SetPlaybackRunCommand(const ZNumberedObjectID& oldRun, const ZNumberedObjectID& newRun)
    : mOldRun(oldRun)
    , mNewRun(newRun)
{
    SetText(ZResourceManager::GetString(12230).arg(ZExperimentControl::Instance()->GetRunName(newRun)));
}

void SetPlaybackRunCommand::redo()
{
    if (ExperimentControls::IExperimentSettings* settings
        = ZExperimentControl::Instance()->GetActiveSettings()) {
        mOldPosition = settings->GetPlaybackPosition(mOldRun.GetNumber());
        mNewPosition = settings->GetPlaybackPosition(mNewRun.GetNumber());
    }
    Apply(mNewRun, mNewPosition);
}

void SetPlaybackRunCommand::undo()
{
    Apply(mOldRun, mOldPosition);
}

void SetPlaybackRunCommand::Apply(const ZNumberedObjectID& run, double position)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control->GetActiveSettings();
    if (settings == nullptr)
        return;
    settings->SetPlaybackRun(run, false);
    // The settings know no position of a run not replayed yet.
    if (std::isfinite(position))
        control->SetPlaybackPosition(position);
}
