#include "CrossPlatform/datapanel/UndoDeleteHistogramDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int SnapshotSourceDeletionTextId = 10147;

} // namespace

UndoDeleteHistogramDataSource::UndoDeleteHistogramDataSource(ZData::IDataSource* source)
    : QUndoCommand(ZResourceManager::GetString(SnapshotSourceDeletionTextId))
    , mEUID(source ? source->GetEUID() : QUuid())
{
}

void UndoDeleteHistogramDataSource::redo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && !mEUID.isNull())
        repository->DeleteDataSource(mEUID, true);
}

void UndoDeleteHistogramDataSource::undo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && !mEUID.isNull())
        repository->UndeleteDataSource(mEUID);
}
