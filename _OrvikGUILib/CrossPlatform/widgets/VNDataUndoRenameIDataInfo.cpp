/*
 * Picks between renaming one data set and renaming all copies of a snapshot, by the data group
 * read at construction. redo and undo test the same stored group, so both normally take the same
 * branch; they differ in the name handed to ApplyToAll. The base class handles the single rename.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataUndoRenameIDataInfo.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

// A null info gives group 0 instead of a crash in this initializer.
VNDataUndoRenameIDataInfo::VNDataUndoRenameIDataInfo(
    const QString& text, const QString& newName, ZData::IDataInfo* info)
    : ZDataUndoRenameIDataInfo(text, newName, info)
    , mDataGroup(info ? info->GetDataGroup() : 0)
{
}

void VNDataUndoRenameIDataInfo::redo()
{
    if (IsSnapshotDataGroupExtended(mDataGroup))
        ApplyToAll(mNewName);
    else
        ZDataUndoRenameIDataInfo::redo();
}

void VNDataUndoRenameIDataInfo::undo()
{
    if (IsSnapshotDataGroupExtended(mDataGroup))
        ApplyToAll(mOldName);
    else
        ZDataUndoRenameIDataInfo::undo();
}

void VNDataUndoRenameIDataInfo::ApplyToAll(const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return;
    const QUuid id = mToken.GetDataSetID();
    // A copy: a rename may raise events that change the source list.
    const QList<ZDataSource*> sources = repository->GetSources();
    for (ZDataSource* source : sources) {
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
        ZDataSet* dataSet = measurement ? measurement->GetDataSet(id) : nullptr;
        // The shared id alone isn't enough: the group must match too. Sources that aren't
        // measurements, or that have no data set with this id, are passed over.
        if (dataSet && dataSet->GetDataGroup() == mDataGroup)
            dataSet->SetName(name);
    }
}
