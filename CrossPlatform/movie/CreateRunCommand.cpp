/*
 * Makes the creation of a run undoable by deleting and restoring it through the experiment
 * controller. The constructor takes the run's id and UUID while the run exists, since redo needs
 * both to bring it back. The undone flag tells the destructor whether the run must be discarded
 * from the repository.
 */
#include "CrossPlatform/movie/CreateRunCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"

#include <QDebug>

namespace {
// How the repository lets go of a run whose creation was undone.
constexpr int RunCreationUndoneOption = 1;
} // namespace

CreateRunCommand::CreateRunCommand(VNVideoPlayer* display, int runNumber)
    : mDisplay(display)
    , mRunNumber(runNumber)
{
    setText(QStringLiteral("Create Run"));
    ZExperimentControl* control = ZExperimentControl::Instance();
    // A number of 0 or less, or a missing controller, leaves mRunID at its default value, which
    // undo, redo and the destructor test before they touch a run.
    if (mRunNumber > 0 && control) {
        mRunID = ZNumberedObjectID(mRunNumber, RunNamespaceName);
        mRunUUID = control->GetRunUid(mRunID);
    }
}

CreateRunCommand::~CreateRunCommand()
{
    if (!mUndone || mRunID == ZNumberedObjectID())
        return;
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->DiscardRun(mRunUUID, RunCreationUndoneOption);
}

int CreateRunCommand::MakeRun()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int number = control ? control->CreateEmptyRun() : 0;
    if (number <= 0)
        qWarning() << "CreateRunCommand: the experiment made no run";
    return number;
}

void CreateRunCommand::redo()
{
    mUndone = false;
    ZExperimentControl* control = ZExperimentControl::Instance();
    // QUndoStack calls redo() on push, when the run is already there; restoring starts with the
    // redo after an undo.
    if (mFirstRedo) {
        // The caller made the run just before the push.
        mFirstRedo = false;
    } else if (control && mRunID != ZNumberedObjectID()) {
        // The run has to be back before it can become the current run and the playback run.
        control->RestoreRun(mRunNumber, mRunUUID, QUuid());
        control->SetCurrentRun(mRunID);
        if (ExperimentControls::IExperimentSettings* settings = control->GetActiveSettings())
            settings->SetPlaybackRun(mRunID, false);
    }
    if (mDisplay)
        emit mDisplay->UpdateProperties(true);
}

void CreateRunCommand::undo()
{
    mUndone = true;
    ZExperimentControl* control = ZExperimentControl::Instance();
    // A run no longer among the experiment's numbers is not deleted again.
    if (!control || mRunID == ZNumberedObjectID() || !control->GetRunNumbers().contains(mRunNumber))
        return;
    control->DeleteRun(mRunID, true, RunCreationUndoneOption, QUuid());
}
