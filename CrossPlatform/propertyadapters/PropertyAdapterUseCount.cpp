/*
 * Pairs one increment of the source's use count with one decrement at destruction; mTaken records
 * that the increment took place.
 */
#include "CrossPlatform/propertyadapters/PropertyAdapterUseCount.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"

PropertyAdapterUseCount::PropertyAdapterUseCount(ZData::IDataSource* source, bool counted)
    : mSource(source)
    , mCounted(counted)
{
}

PropertyAdapterUseCount::~PropertyAdapterUseCount()
{
    // A taken count calls into the source, which must therefore still exist.
    if (mTaken && mSource)
        mSource->DecrementUseCount();
}

void PropertyAdapterUseCount::Take()
{
    if (mTaken || !mCounted || !mSource)
        return;
    mSource->IncrementUseCount();
    mTaken = true;
}
