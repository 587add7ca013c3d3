/*
 * Deletes a run by its number and restores it by its row id. The constructor only builds the
 * step's text; redo() looks the id up and deletes, and undo() depends on the id that redo() left
 * behind.
 */
#include "CrossPlatform/datapanel/DeleteRunNumberCommand.h"

#include "CrossPlatform/controlbar/DeleteRunCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

namespace {

constexpr int DeleteRunTextId = 12225;
// The data measurements' deletion option that the run deletions pass on.
constexpr int32_t RunDeletionOption = 1;

} // namespace

DeleteRunNumberCommand::DeleteRunNumberCommand(int runNumber)
    : mRunNumber(runNumber)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without an experiment control the name is empty, and ShownRunName decides what the text
    // shows for it.
    const QString name
        = control ? control->GetRunName(ZNumberedObjectID(runNumber, RunNamespaceName)) : QString();
    SetText(ZResourceManager::GetString(DeleteRunTextId).arg(DeleteRunCommand::ShownRunName(name)));
}

void DeleteRunNumberCommand::redo()
{
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    ZData::IRepositoryRunControl* runs = ZDataRepository::RunControl();
    if (!parameters || !runs) {
        qWarning().noquote() << "DeleteRunNumberCommand: no repository for run" << mRunNumber;
        return;
    }
    // The id is taken while the run is still listed under its number, so this must come before the
    // deletion. Repeating the step looks it up again.
    mRunId = parameters->GetRunRowId(uint32_t(mRunNumber));
    runs->DeleteRunByNumber(mRunNumber, true, RunDeletionOption);
}

void DeleteRunNumberCommand::undo()
{
    ZData::IRepositoryRunControl* runs = ZDataRepository::RunControl();
    // The id is null until a redo has found the run, and then there is nothing to restore.
    if (runs && !mRunId.isNull())
        runs->UndeleteRun(mRunId);
}
