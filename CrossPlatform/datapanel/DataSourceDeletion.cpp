/*
 * Deletes and restores a source through the repository. The command holds the id instead of a
 * pointer and hands it over at each step; without a repository it does nothing.
 */
#include "CrossPlatform/datapanel/DataSourceDeletion.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int SourceDeletionTextId = 10147;

} // namespace

DataSourceDeletion::DataSourceDeletion(const QUuid& euid)
    : QUndoCommand(ZResourceManager::GetString(SourceDeletionTextId))
    , mEUID(euid)
{
}

void DataSourceDeletion::redo()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DeleteDataSource(mEUID, true);
}

void DataSourceDeletion::undo()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->UndeleteDataSource(mEUID);
}
