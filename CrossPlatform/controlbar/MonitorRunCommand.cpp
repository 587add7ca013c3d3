#include "CrossPlatform/controlbar/MonitorRunCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
// How the repository drops the data of an undone monitoring run.
constexpr int UndoneMonitoringOption = 3;
} // namespace

MonitorRunCommand::~MonitorRunCommand()
{
    if (mUndone)
        DiscardData();
}

void MonitorRunCommand::redo()
{
    // Monitoring is not started again: the data it showed are gone.
    if (mDone)
        return;
    mUndone = false;
    mDone = true;
    SetText(ZResourceManager::GetString(12223));
}

void MonitorRunCommand::undo()
{
    mUndone = true;
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->GetState() == ExperimentControls::Monitoring)
        control->Stop();
    DiscardData();
}

void MonitorRunCommand::DiscardData()
{
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->DiscardRun(mParameterId, UndoneMonitoringOption);
}
