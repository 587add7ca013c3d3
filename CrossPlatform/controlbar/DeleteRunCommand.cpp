/*
 * Redo first records the tool mode, the replay position, the symbol sequence and the run's
 * parameter row, and only then has the experiment control delete the run, because the deletion may
 * change what can be read. Undo hands the row id and the holding id back to the control and then
 * reapplies the records, with the replay last. The holding id is made once in the constructor, so
 * each redo and undo of one command refers to the same kept run.
 */
#include "CrossPlatform/controlbar/DeleteRunCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

using namespace ExperimentControls;

namespace {
// How the repository keeps a run the user deleted.
constexpr int UserDeletionOption = 1;
} // namespace

DeleteRunCommand::DeleteRunCommand(const ZNumberedObjectID& run)
    : mRun(run)
    , mHoldingId(ZExperimentUIDManager::Instance().CreateUID())
{
    // The lookup id is rebuilt in the run namespace, so only the number of the given id matters
    // for the label.
    const QString name
        = ZExperimentControl::Instance()->GetRunName(ZNumberedObjectID(run.GetNumber(), RunNamespaceName));
    SetText(ZResourceManager::GetString(12225).arg(ShownRunName(name)));
}

QString DeleteRunCommand::ShownRunName(const QString& name)
{
    // Undo lists show the text as it is; a name from a file keeps to one short line.
    QString shown = name.simplified();
    // A name of 130 characters becomes its first 99 plus the ellipsis, exactly 100; a name of 100
    // stays whole.
    if (shown.size() > MaxNameLength)
        shown = shown.left(MaxNameLength - 1) + QChar(0x2026);
    return shown;
}

void DeleteRunCommand::redo()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without active settings (a document between set-ups) the run still goes; there is no tool mode
    // or replay to keep.
    IExperimentSettings* active = control->GetActiveSettings();
    // Undo checks this flag, so the initial mode 0 is not applied as if it had been recorded.
    mHasToolMode = active != nullptr;
    if (active)
        mToolMode = active->GetToolMode();
    else
        qWarning().noquote() << QStringLiteral(
            "DeleteRunCommand: no active settings; the tool mode is not kept");
    mState = control->GetState();
    if (mState == Playback && active) {
        mPlaybackRun = active->GetPlaybackRun();
        ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl();
        mHasPlaybackTime = replay != nullptr;
        mPlaybackTime = replay != nullptr ? replay->GetReplayTime() : 0.0;
    }
    // The pair of -1 means nothing is recorded yet. A later redo finds it filled and keeps the
    // first record.
    if (mSymbols == qMakePair(-1, -1))
        mSymbols = ZDataSymbol::GetAutomaticSequenceState();
    // The row is found by run number, so it has to be read before the run is deleted.
    if (ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager())
        mParameterId = parameters->GetRunRowId(uint32_t(mRun.GetNumber()));
    control->DeleteRun(mRun, true, UserDeletionOption, mHoldingId);
    // With the last run gone, symbols start over and the tool mode returns to Record. The settings
    // are fetched again, since the deletion may have changed which are active.
    if (control->GetRuns().isEmpty()) {
        ZDataSymbol::ResetAutomaticSequence();
        if (IExperimentSettings* settings = control->GetActiveSettings())
            settings->SetToolMode(ToolMode::Record);
    }
    mFirstRedoPending = false;
}

void DeleteRunCommand::undo()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* active = control->GetActiveSettings();
    if (mHasToolMode && active)
        active->SetToolMode(mToolMode);
    control->RestoreRun(mRun.GetNumber(), mParameterId, mHoldingId);
    control->SetCurrentRun(mRun);
    // The restore may have made other settings active.
    active = control->GetActiveSettings();
    if (mHasToolMode && active)
        active->SetToolMode(mToolMode);
    ZDataSymbol::SetAutomaticSequenceState(mSymbols);
    if (mState != Playback)
        return;
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->StartReplay(mPlaybackRun.GetNumber());
    // The time is set after the replay has started on the recorded run; without a recorded time it
    // begins at 0.
    if (ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl())
        replay->SetReplayTime(mHasPlaybackTime ? mPlaybackTime : 0.0);
}
