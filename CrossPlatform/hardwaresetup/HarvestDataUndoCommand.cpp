/*
 * Undo deletes the run through the experiment control and redo restores it under the parameter row
 * id that the constructor read.
 */
#include "CrossPlatform/hardwaresetup/HarvestDataUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

namespace {
constexpr int HarvestUndoText = 13543;
}

HarvestDataUndoCommand::HarvestDataUndoCommand(const ZNumberedObjectID& run)
    : mRunId(run)
{
    setText(ZResourceManager::GetString(HarvestUndoText).arg(QString::number(run.GetNumber())));
    // Read now, before an undo can delete the run. Without a parameter manager the id stays null,
    // and redo passes that null id to RestoreRun.
    if (ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager())
        mRunParametersUuid = parameters->GetRunRowId(uint32_t(run.GetNumber()));
}

void HarvestDataUndoCommand::redo()
{
    // QUndoStack::push calls redo at once. The flag is cleared before the return, so the next
    // redo, after an undo, does restore the run.
    const bool skip = mSkipFirstRedo;
    mSkipFirstRedo = false;
    if (skip)
        return;
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->RestoreRun(mRunId.GetNumber(), mRunParametersUuid, QUuid());
    else
        qWarning().noquote() << "HarvestDataUndoCommand::redo : no experiment control";
}

void HarvestDataUndoCommand::undo()
{
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->DeleteRun(mRunId, true, 0, QUuid());
    else
        qWarning().noquote() << "HarvestDataUndoCommand::undo : no experiment control";
}
