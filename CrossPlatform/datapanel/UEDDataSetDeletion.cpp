#include "CrossPlatform/datapanel/UEDDataSetDeletion.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int UserDataSetDeletionTextId = 10151;

ZData::IUserEnteredDataMeasurement* FindUserDataMeasurement(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? dynamic_cast<ZData::IUserEnteredDataMeasurement*>(repository->GetDataSource(euid))
                      : nullptr;
}

} // namespace

UEDDataSetDeletion::UEDDataSetDeletion(const QUuid& euid, const QUuid& dataSetId)
    : QUndoCommand(ZResourceManager::GetString(UserDataSetDeletionTextId))
    , mEUID(euid)
    , mDataSetId(dataSetId)
{
}

void UEDDataSetDeletion::redo()
{
    if (ZData::IUserEnteredDataMeasurement* measurement = FindUserDataMeasurement(mEUID))
        measurement->DeleteDataSet(mDataSetId, true);
}

void UEDDataSetDeletion::undo()
{
    if (ZData::IUserEnteredDataMeasurement* measurement = FindUserDataMeasurement(mEUID))
        measurement->UndeleteDataSet(mDataSetId);
}
