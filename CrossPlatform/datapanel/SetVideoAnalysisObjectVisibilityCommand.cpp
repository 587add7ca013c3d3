#include "CrossPlatform/datapanel/SetVideoAnalysisObjectVisibilityCommand.h"

#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "framework/core/language/ZResourceManager.h"

SetVideoAnalysisObjectVisibilityCommand::SetVideoAnalysisObjectVisibilityCommand(
    bool visible, ExperimentDataVideoAnalysisObjectProxy* proxy)
    : mVisible(visible)
    , mProxy(proxy)
{
    const QString name = proxy && proxy->mObject ? proxy->mObject->GetName() : QString();
    setText(ZResourceManager::GetString(TextId).arg(name));
}

void SetVideoAnalysisObjectVisibilityCommand::Apply(bool visible)
{
    if (!mProxy)
        return;
    mProxy->mObjectVisible = visible;
    emit mProxy->SignalObjectVisibilityChanged(mProxy);
}

void SetVideoAnalysisObjectVisibilityCommand::redo()
{
    Apply(mVisible);
}

void SetVideoAnalysisObjectVisibilityCommand::undo()
{
    Apply(!mVisible);
}
