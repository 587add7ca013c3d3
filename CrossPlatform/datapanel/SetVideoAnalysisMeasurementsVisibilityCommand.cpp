#include "CrossPlatform/datapanel/SetVideoAnalysisMeasurementsVisibilityCommand.h"

#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysisObjectProxy.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

ZData::IDataSource* FindVideoMeasurement(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->GetDataSource(euid) : nullptr;
}

} // namespace

SetVideoAnalysisMeasurementsVisibilityCommand::SetVideoAnalysisMeasurementsVisibilityCommand(
    bool visible, ExperimentDataVideoAnalysisObjectProxy* proxy, bool firstGroup)
    : mVisible(visible)
    , mFirstGroup(firstGroup)
    , mProxy(proxy)
{
    if (!proxy)
        return;
    setText(ZResourceManager::GetString(TextId).arg(
        ZResourceManager::GetString(firstGroup ? FirstGroupTextId : SecondGroupTextId)));
    mMeasurements = firstGroup ? proxy->mFirstGroup : proxy->mSecondGroup;
    for (const QUuid& euid : mMeasurements) {
        ZData::IDataSource* source = FindVideoMeasurement(euid);
        mWasVisible.append(source ? source->IsVisible() : true);
    }
}

void SetVideoAnalysisMeasurementsVisibilityCommand::SetGroupFlag(bool visible)
{
    if (!mProxy)
        return;
    if (mFirstGroup)
        mProxy->mFirstGroupVisible = visible;
    else
        mProxy->mSecondGroupVisible = visible;
    emit mProxy->SignalMeasurementVisibilityChanged(mProxy);
}

void SetVideoAnalysisMeasurementsVisibilityCommand::redo()
{
    for (const QUuid& euid : mMeasurements) {
        if (ZData::IDataSource* source = FindVideoMeasurement(euid))
            source->SetVisible(mVisible);
    }
    SetGroupFlag(mVisible);
}

void SetVideoAnalysisMeasurementsVisibilityCommand::undo()
{
    for (int i = 0; i < mMeasurements.size(); ++i) {
        if (ZData::IDataSource* source = FindVideoMeasurement(mMeasurements.at(i)))
            source->SetVisible(mWasVisible.value(i, true));
    }
    SetGroupFlag(!mVisible);
}
