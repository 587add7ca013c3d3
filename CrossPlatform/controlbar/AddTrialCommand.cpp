/*
 * Adds a numbered trial as a step that can be undone and redone, and makes it the current one if
 * asked. The stored id of the created trial ties the calls together: the first redo() creates the
 * trial and keeps its id, undo() deletes the trial if that id still holds the number, and a later
 * redo() restores it by the id.
 */
#include "CrossPlatform/controlbar/AddTrialCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

AddTrialCommand::AddTrialCommand(int trialNumber, bool makeCurrent)
    : mTrialNumber(trialNumber)
    , mMakeCurrent(makeCurrent)
{
    // Read before redo() changes it: with trial 3 current, adding 4 as the current trial goes to
    // 4, and undo() returns to 3.
    if (ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl())
        mPreviousCurrentTrial = int(trials->GetCurrentTrialNumber());
    setText(ZResourceManager::GetString(13354));
}

void AddTrialCommand::redo()
{
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    if (trials == nullptr || mTrialNumber <= 0)
        return;
    const auto number = uint32_t(mTrialNumber);
    // A null id means nothing has been created yet, so a redo() after a refused creation tries to
    // create again.
    if (mTrialId.isNull()) {
        mTrialId = trials->CreateTrial(number, ZResourceManager::GetString(10166).arg(mTrialNumber));
        if (mTrialId.isNull())
            qWarning() << "AddTrialCommand: trial" << mTrialNumber << "exists already; nothing created";
    } else if (trials->TrialExists(number)) {
        // Restoring would give two trials one number.
        qWarning() << "AddTrialCommand: trial" << mTrialNumber << "was taken meanwhile; not restored";
    } else {
        trials->UndeleteTrial(mTrialId);
    }
    // Also reached when the number was taken: the trial that holds it becomes current.
    if (mMakeCurrent)
        trials->SetCurrentTrial(number);
}

void AddTrialCommand::undo()
{
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    if (trials == nullptr || mTrialNumber <= 0)
        return;
    // A trial this command did not create (the number was taken) is not its to delete; nor is one
    // that took the number after this command's trial went.
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    if (!mTrialId.isNull() && manager != nullptr
        && manager->GetTrialRowId(uint32_t(mTrialNumber)) == mTrialId)
        trials->DeleteTrial(uint32_t(mTrialNumber), true);
    if (mMakeCurrent)
        trials->SetCurrentTrial(uint32_t(mPreviousCurrentTrial));
}
