/*
 * Gives each bundle a fresh id and takes the repository that is current during construction, so
 * the repository has to be registered before a bundle is made.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

ZDataBundle::ZDataBundle(ZData::IDataBundleOwner* owner)
    : mBundleId(ZExperimentUIDManager::Instance().CreateUID())
    , mOwner(owner)
    , mRepository(IDataSourceServices::Current())
{
}

ZDataBundle::~ZDataBundle() = default;

void ZDataBundle::ReplaceInputDataSource(const QUuid&, const QUuid&, int32_t)
{
}
