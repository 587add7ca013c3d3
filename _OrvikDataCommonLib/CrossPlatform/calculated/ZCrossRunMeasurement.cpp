// ZCrossRunMeasurement: who it summarises and over which runs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

ZCrossRunMeasurement::ZCrossRunMeasurement(const QUuid& euid, const QUuid& sourceEUID, int32_t dataGroup)
    : ZDataMeasurementFace<ZData::IDataMeasurement>(euid)
    , mSourceEUID(sourceEUID)
    , mIsMean(dataGroup == DataGroupCrossRunMean)
{
    SetDataGroup(dataGroup);
    const ZDataRepository* repository = ZDataRepository::Instance();
    const ZDataSource* source = repository ? repository->FindMeasurement(sourceEUID) : nullptr;
    SetDefaultUnit(source ? source->GetDefaultUnit() : -1);
    SetHidden(true);
    // Made again by the next cross-run update of an opened experiment.
    SetPersistent(false);
}

void ZCrossRunMeasurement::SetRuns(const QVector<int32_t>& runs)
{
    mRuns = runs;
}

void ZCrossRunMeasurement::AddOrRemoveRun(int32_t runNumber, bool add)
{
    const int index = mRuns.indexOf(runNumber);
    if (add && index < 0)
        mRuns.append(runNumber);
    else if (!add && index >= 0)
        mRuns.remove(index);
}
