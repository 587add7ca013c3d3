#include "CrossPlatform/controlbar/ReassignTrialOfRunCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/language/ZResourceManager.h"

#include <QUuid>
#include <QVariant>

ReassignTrialOfRunCommand::ReassignTrialOfRunCommand(int runNumber, int newTrialNumber)
    : mRunNumber(runNumber)
    , mNewTrialNumber(newTrialNumber)
{
    if (ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
        manager && runNumber > 0) {
        QVariant trialId;
        if (manager->GetRunParameterValue(
                trialId, uint32_t(runNumber), BuiltInParameterIds[RunTrialParameter])
            == DataParameterCodes::Done) {
            const QUuid id(trialId.toString());
            if (!id.isNull())
                mPreviousTrialNumber = int(manager->GetTrialNumber(id));
        }
    }
    setText(ZResourceManager::GetString(13377));
}

void ReassignTrialOfRunCommand::redo()
{
    // The trial control refuses a missing trial or run and a run already there.
    if (mNewTrialNumber > 0 && mRunNumber > 0)
        if (ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl())
            trials->MoveRunToTrial(uint32_t(mRunNumber), uint32_t(mNewTrialNumber));
}

void ReassignTrialOfRunCommand::undo()
{
    if (mPreviousTrialNumber > 0 && mRunNumber > 0)
        if (ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl())
            trials->MoveRunToTrial(uint32_t(mRunNumber), uint32_t(mPreviousTrialNumber));
}
