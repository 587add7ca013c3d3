#include "CrossPlatform/datapanel/SnapshotDataSetCreation.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

SnapshotDataSetCreation::SnapshotDataSetCreation(
    const QString& text, int dataGroup, const QList<QUuid>& dataSetIds)
    : QUndoCommand(text)
    , mDataSetIds(dataSetIds)
    , mDataGroup(dataGroup)
{
}

void SnapshotDataSetCreation::redo()
{
    if (mFirstRedo) {
        mFirstRedo = false;
        return;
    }
    ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
    if (!control)
        return;
    for (const QUuid& id : mDataSetIds)
        control->UndeleteSnapshotDataSet(mDataGroup, id);
}

void SnapshotDataSetCreation::undo()
{
    ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
    if (!control)
        return;
    for (const QUuid& id : mDataSetIds)
        control->DeleteSnapshotDataSet(mDataGroup, id, true);
}
