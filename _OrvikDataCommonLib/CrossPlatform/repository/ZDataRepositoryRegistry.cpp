// ZDataRepository: the source list, lookups, deferred and complete removal, and the cache factory.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

#include <QDebug>

#include <algorithm>
#include <memory>

namespace Types = SourceTypeCodes;

namespace {
// The source object behind a handed-out face; null for a face of no source kind.
ZDataSource* SourceBehind(ZData::IDataSource* source)
{
    return dynamic_cast<ZDataSource*>(source);
}
} // namespace

ZDataSource* ZDataRepository::FindSource(const QUuid& euid) const
{
    if (euid.isNull())
        return nullptr;
    const auto found = std::find_if(mSources.cbegin(), mSources.cend(),
        [&euid](const ZDataSource* source) { return source->GetEUID() == euid; });
    return found == mSources.cend() ? nullptr : *found;
}

ZData::IDataSource* ZDataRepository::GetDataSource(const QUuid& euid)
{
    ZDataSource* source = FindSource(euid);
    return source && !source->IsDeleted() ? source->GetDataSourceInterface() : nullptr;
}

ZData::IDataSource* ZDataRepository::GetDeletedDataSource(const QUuid& euid)
{
    ZDataSource* source = FindSource(euid);
    return source && source->IsDeleted() ? source->GetDataSourceInterface() : nullptr;
}

ZDataMeasurement* ZDataRepository::ToDataMeasurement(ZData::IDataSource* source)
{
    if (!source || !Types::IsDataMeasurement(source->GetSourceType()))
        return nullptr;
    return dynamic_cast<ZDataMeasurement*>(source);
}

void ZDataRepository::AddDataSource(ZData::IDataSource* source)
{
    if (!source)
        return;
    ZDataSource* object = SourceBehind(source);
    if (!object) {
        qWarning() << "ZDataRepository::AddDataSource : a face of no data-source kind is refused";
        return;
    }
    if (GetDataSource(object->GetEUID()))
        return;
    mSources.append(object);
    if (DataSourceAdded.HandlerCount() > 0) {
        ZData::ZDataSourceEventArgs args(source);
        DataSourceAdded.Raise(*this, args);
    }
}

void ZDataRepository::QueueSourceForDeletion(ZData::IDataSource* source)
{
    ZDataSource* object = SourceBehind(source);
    if (!object || !mSources.removeOne(object))
        return;
    ForgetMaster(object);
    mPendingSources.append(object);
    mCleanupTimer.Start();
}

void ZDataRepository::RemoveSourceForGood(ZDataSource* source)
{
    source->SetDeleted(true);
    if (DataSourceDeleted.HandlerCount() > 0) {
        ZData::ZDataSourceDeletedEventArgs args(source->GetDataSourceInterface(), false);
        DataSourceDeleted.Raise(*this, args);
    }
    mSources.removeOne(source);
    ForgetMaster(source);
    delete source;
}

void ZDataRepository::ForgetMaster(const ZDataSource* source)
{
    if (source == mMasterTime)
        mMasterTime = nullptr;
    if (source == mMasterDateTime)
        mMasterDateTime = nullptr;
}

void ZDataRepository::RemoveAllSources()
{
    QList<QUuid> calculations;
    QList<QUuid> crossRuns;
    QList<QUuid> independents;
    QList<QUuid> others;
    for (ZDataSource* source : qAsConst(mSources)) {
        source->SetMarkFlag();
        const int32_t type = source->GetDataSourceType();
        if (Types::IsCalculation(type))
            calculations.append(source->GetEUID());
        else if (type == Types::CrossRunMeasurement)
            crossRuns.append(source->GetEUID());
        else if (Types::IsIndependent(type))
            independents.append(source->GetEUID());
        else
            others.append(source->GetEUID());
    }
    // Followers go before what they follow; a destruction may take others with it, so each is looked
    // up again.
    const auto removeAll = [this](const QList<QUuid>& ids) {
        for (const QUuid& id : ids) {
            if (ZDataSource* source = FindSource(id))
                RemoveSourceForGood(source);
        }
    };
    removeAll(crossRuns);
    removeAll(calculations);
    DeletePendingObjects();
    removeAll(independents);
    DeletePendingObjects();
    removeAll(others);
    DeletePendingObjects();
    // Sources that share an EUID with one removed before them.
    while (!mSources.isEmpty())
        RemoveSourceForGood(mSources.first());
}

bool ZDataRepository::IsCollectionFinished() const
{
    return std::none_of(mSources.cbegin(), mSources.cend(), [](const ZDataSource* source) {
        return !source->IsDeleted() && source->HasRunTimeOffset() && !source->GetSecondRunFlag();
    });
}

// Caches

IDataStorage* ZDataRepository::CreateCache(
    int32_t kind, uint32_t capacity, double epsilon, bool keepTrailingUnset, bool deleteOnClose)
{
    std::unique_ptr<ZStorageCacheBase> cache;
    if (kind == -1)
        cache = std::make_unique<ZStringCache>(keepTrailingUnset);
    else if (kind == 1)
        cache = std::make_unique<ZDataCache>(keepTrailingUnset);
    else {
        qWarning() << "ZDataRepository::CreateCache : no cache of kind" << kind;
        return nullptr;
    }
    cache->SetDeleteOnClose(deleteOnClose);
    if (!cache->Reserve(capacity))
        qWarning() << "ZDataRepository::CreateCache : the cache could not reserve" << capacity << "values";
    cache->SetEpsilon(epsilon);
    return cache.release();
}

IDataStorage* ZDataRepository::CreateIntervalCache(double interval)
{
    return new ZIntervalCache(interval);
}

int32_t ZDataRepository::GetInitialReserveCount(double period, bool burst) const
{
    return InitialReserveCountFor(mRecordingMode, period, burst);
}

int32_t ZDataRepository::InitialReserveCountFor(int32_t recordingMode, double period, bool burst)
{
    if (recordingMode == ManualRecordingMode)
        return 10;
    if (burst)
        return 1500;
    if (period >= 0.02)
        return static_cast<int32_t>(120.0 / period);
    if (period >= 0.004)
        return static_cast<int32_t>(60.0 / period);
    if (period >= 0.0005)
        return static_cast<int32_t>(30.0 / period);
    if (period > 0.0)
        return static_cast<int32_t>(std::min(15.0 / period, 1000000.0));
    return 1000;
}
