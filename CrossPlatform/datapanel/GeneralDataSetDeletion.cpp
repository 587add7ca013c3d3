#include "CrossPlatform/datapanel/GeneralDataSetDeletion.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int SnapshotDeletionTextId = 10152;

} // namespace

GeneralDataSetDeletion::GeneralDataSetDeletion(int dataGroup, const QUuid& dataSetId)
    : QUndoCommand(ZResourceManager::GetString(SnapshotDeletionTextId))
    , mDataSetId(dataSetId)
    , mDataGroup(dataGroup)
{
}

void GeneralDataSetDeletion::redo()
{
    if (ZData::IRepositoryRunControl* control = ZDataRepository::RunControl())
        control->DeleteSnapshotDataSet(mDataGroup, mDataSetId, true);
}

void GeneralDataSetDeletion::undo()
{
    if (ZData::IRepositoryRunControl* control = ZDataRepository::RunControl())
        control->UndeleteSnapshotDataSet(mDataGroup, mDataSetId);
}
