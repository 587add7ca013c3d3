#include "CrossPlatform/controlbar/RecordRunCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

using namespace ExperimentControls;

namespace {
// How the repository drops a recording that was undone.
constexpr int UndoneRecordingOption = 3;
} // namespace

RecordRunCommand::RecordRunCommand()
    : mPreviousCurrentRun(ZExperimentControl::Instance()->GetCurrentRun())
    , mSymbolsBefore(ZDataSymbol::GetAutomaticSequenceState())
{
    SetText(ZResourceManager::GetString(12222).arg(QString()));
}

RecordRunCommand::~RecordRunCommand()
{
    if (!mUndone)
        return;
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->DiscardRun(mParameterId, UndoneRecordingOption);
}

void RecordRunCommand::redo()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    mUndone = false;
    if (mFirstRedoPending) {
        // The recording has already started: note what it changed.
        const int text = control->InAlternateRunMode() ? 12778 : 12222;
        SetText(ZResourceManager::GetString(text).arg(mRun.GetNumber()));
        if (ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager())
            mParameterId = parameters->GetRunRowId(uint32_t(mRun.GetNumber()));
        mSymbolsAfter = ZDataSymbol::GetAutomaticSequenceState();
        mFirstRedoPending = false;
        return;
    }
    control->RestoreRun(mRun.GetNumber(), mParameterId, QUuid());
    control->SetCurrentRun(mRun);
    if (mStateAtUndo == Playback) {
        control->StartPlayback();
        control->GetActiveSettings()->SetToolMode(PlaybackTool);
    }
    ZDataSymbol::SetAutomaticSequenceState(mSymbolsAfter);
}

void RecordRunCommand::undo()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    mUndone = true;
    if (control->GetState() == Recording)
        control->Stop();
    mStateAtUndo = control->GetState();
    control->DeleteRun(mRun, true, UndoneRecordingOption, QUuid());
    control->SetCurrentRun(mPreviousCurrentRun);
    control->GetActiveSettings()->SetPlaybackRun(mPreviousCurrentRun, false);
    ZDataSymbol::SetAutomaticSequenceState(mSymbolsBefore);
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl()) {
        if (ZData::IDataTimer* timer = runControl->GetDataTimer())
            timer->ResetTime();
    }
}
