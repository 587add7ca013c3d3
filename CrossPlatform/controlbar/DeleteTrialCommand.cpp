/*
 * Deletes a trial by first running one run command for each of its runs and then removing the
 * trial itself. The constructor gathers what this needs: label, row id, whether the trial is
 * current, and the run commands, which it builds but does not execute. Redo then chooses or
 * creates a current trial if the deleted one was current. Undo removes such a replacement first,
 * then brings back the runs, the trial and its current state.
 */
#include "CrossPlatform/controlbar/DeleteTrialCommand.h"

#include "CrossPlatform/controlbar/DeleteRunCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/language/ZResourceManager.h"

#include <QVariant>

DeleteTrialCommand::DeleteTrialCommand(int trialNumber)
    : mTrialNumber(trialNumber)
{
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    QString name = QString::number(trialNumber);
    QVariant value;
    // The label falls back to the plain number when there is no parameter manager, the number is
    // not positive or the name cannot be read.
    if (manager != nullptr && trialNumber > 0
        && manager->GetTrialParameterValue(
               value, uint32_t(trialNumber), BuiltInParameterIds[TrialNameParameter])
            == DataParameterCodes::Done)
        name = value.toString();
    setText(ZResourceManager::GetString(13356).arg(DeleteRunCommand::ShownRunName(name)));
    if (trialNumber <= 0 || manager == nullptr)
        return;
    // The row id is taken while the trial still exists under its number; undo uses it to bring the
    // trial back.
    mTrialId = manager->GetTrialRowId(uint32_t(trialNumber));
    if (ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl())
        mWasCurrent = trials->GetCurrentTrialNumber() == uint32_t(trialNumber);
    const QVector<uint32_t> runs = manager->GetRunsOfTrial(uint32_t(trialNumber));
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (runs.isEmpty() || control == nullptr)
        return;
    const QMap<int, ZNumberedObjectID> runMap = control->GetRuns();
    // The run map is walked in key order. With runs 1, 2, 3 and 5 in the experiment and 2 and 5 in
    // the trial, the commands are for 2 and then 5.
    for (auto it = runMap.cbegin(); it != runMap.cend(); ++it)
        if (it.key() > 0 && runs.contains(uint32_t(it.key())))
            mRunCommands.push_back(new DeleteRunCommand(it.value()));
}

DeleteTrialCommand::~DeleteTrialCommand()
{
    // The command owns its run commands through raw pointers, which is why copying is disabled: a
    // copy would delete them twice.
    while (!mRunCommands.empty()) {
        DeleteRunCommand* command = mRunCommands.back();
        mRunCommands.pop_back();
        delete command;
    }
}

void DeleteTrialCommand::redo()
{
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    if (mTrialNumber <= 0 || trials == nullptr)
        return;
    for (DeleteRunCommand* command : mRunCommands)
        command->redo();
    trials->DeleteTrial(uint32_t(mTrialNumber), true);
    // Deleting a trial that was not current leaves the current one alone, so no replacement is
    // needed.
    if (!mWasCurrent)
        return;
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    const QVector<uint32_t> remaining = manager ? manager->GetTrialNumbers() : QVector<uint32_t>();
    if (!remaining.isEmpty()) {
        trials->SetCurrentTrial(remaining.last());
        return;
    }
    // The experiment always has a trial for new runs to join.
    mReplacementTrialId = trials->CreateTrial(1, ZResourceManager::GetString(10166).arg(1));
    trials->SetCurrentTrial(1);
}

void DeleteTrialCommand::undo()
{
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    if (mTrialNumber <= 0 || trials == nullptr)
        return;
    // The replacement took number 1, which may be the number of the deleted trial too, so it has
    // to go before that trial returns.
    if (!mReplacementTrialId.isNull()) {
        ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
        // Number 1 may by now belong to another trial. Only when the row ids agree is it deleted
        // by number; otherwise the replacement is discarded by its own id.
        if (manager != nullptr && manager->GetTrialRowId(1) == mReplacementTrialId)
            trials->DeleteTrial(1, false);
        else
            trials->DiscardTrial(mReplacementTrialId);
        // Cleared so that the next undo does not remove it again; a later redo records a new id if
        // it creates another replacement.
        mReplacementTrialId = QUuid();
    }
    for (DeleteRunCommand* command : mRunCommands)
        command->undo();
    if (!mTrialId.isNull())
        trials->UndeleteTrial(mTrialId);
    if (mWasCurrent)
        trials->SetCurrentTrial(uint32_t(mTrialNumber));
}
