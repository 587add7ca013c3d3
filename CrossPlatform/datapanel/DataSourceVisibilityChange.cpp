/*
 * Sets a source's visible flag, looking the source up by id at each step, so a step whose source
 * is not found does nothing.
 */
#include "CrossPlatform/datapanel/DataSourceVisibilityChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int SourceVisibilityTextId = 10148;
constexpr int NamedSourceVisibilityTextId = 10149;

// Returns the source whether it is shown or hidden, and null without a repository.
ZData::IDataSource* FindVisibleSource(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->GetDataSource(euid) : nullptr;
}

} // namespace

DataSourceVisibilityChange::DataSourceVisibilityChange(const QUuid& euid, bool visible)
    : mEUID(euid)
    , mVisible(visible)
{
    // The name is read once, so the command's text keeps it after a rename.
    ZData::IDataSource* source = FindVisibleSource(euid);
    setText(source ? ZResourceManager::GetString(NamedSourceVisibilityTextId).arg(source->GetLongName())
                   : ZResourceManager::GetString(SourceVisibilityTextId));
}

void DataSourceVisibilityChange::redo()
{
    Apply(mVisible);
}

void DataSourceVisibilityChange::undo()
{
    // The earlier state is not recorded: showing a source that was already visible and then
    // undoing hides it.
    Apply(!mVisible);
}

void DataSourceVisibilityChange::Apply(bool visible)
{
    if (ZData::IDataSource* source = FindVisibleSource(mEUID))
        source->SetVisible(visible);
}
