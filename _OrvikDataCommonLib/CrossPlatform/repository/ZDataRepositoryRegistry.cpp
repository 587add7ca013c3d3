// ZDataRepository: the source list, lookups, deferred and complete removal, and the cache factory.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Types = SourceTypeCodes;

namespace {
// The catalog flag of sensors whose measurements offer a second set of units.
constexpr int AlternativeUnitSensorFlag = 24;

// The source object behind a handed-out face; null for a face of no source kind.
ZDataSource* SourceBehind(ZData::IDataSource* source)
{
    return dynamic_cast<ZDataSource*>(source);
}
} // namespace

// Also returns sources flagged as deleted, so callers that want live ones must test IsDeleted
// themselves. The first match in list order wins, and a null id finds nothing, even if a source
// has a null id.
ZDataSource* ZDataRepository::FindSource(const QUuid& euid) const
{
    if (euid.isNull())
        return nullptr;
    const auto found = std::find_if(mSources.cbegin(), mSources.cend(),
        [&euid](const ZDataSource* source) { return source->GetEUID() == euid; });
    return found == mSources.cend() ? nullptr : *found;
}

// Hides a source that is flagged as deleted, although it may still be in mSources.
ZData::IDataSource* ZDataRepository::GetDataSource(const QUuid& euid)
{
    ZDataSource* source = FindSource(euid);
    return source && !source->IsDeleted() ? source->GetDataSourceInterface() : nullptr;
}

// Reaches only sources that are flagged as deleted and still listed. One handed to
// QueueSourceForDeletion has left mSources and is found neither here nor by GetDataSource.
ZData::IDataSource* ZDataRepository::GetDeletedDataSource(const QUuid& euid)
{
    ZDataSource* source = FindSource(euid);
    return source && source->IsDeleted() ? source->GetDataSourceInterface() : nullptr;
}

// The typed getters below rest on this: it finds the source, drops a deleted one and then asks
// about its type code. The test is a plain function pointer, so a lambda passed here must not
// capture anything.
ZDataSource* ZDataRepository::FindLiveOfTypes(const QUuid& euid, bool (*accepts)(int32_t)) const
{
    ZDataSource* source = FindSource(euid);
    return source && !source->IsDeleted() && accepts(source->GetDataSourceType()) ? source : nullptr;
}

ZData::IDataSource* ZDataRepository::GetVideoDataSource(const QUuid& euid)
{
    ZDataSource* source = FindLiveOfTypes(euid, &Types::IsVideo);
    return source ? source->GetDataSourceInterface() : nullptr;
}

ZData::IDataSource* ZDataRepository::GetDataSetSource(const QUuid& euid)
{
    ZDataSource* source = FindLiveOfTypes(euid, &Types::IsDataSetSource);
    return source ? source->GetDataSourceInterface() : nullptr;
}

// Both the type code and the cast must agree; if the face doesn't offer the sensor interface, the
// result is null like that for an unknown id.
ZData::ISensorMeasurement* ZDataRepository::GetSensorMeasurement(const QUuid& euid)
{
    ZDataSource* source
        = FindLiveOfTypes(euid, [](int32_t type) { return type == Types::SensorMeasurement; });
    return source ? dynamic_cast<ZData::ISensorMeasurement*>(source->GetDataSourceInterface()) : nullptr;
}

ZData::ISingleValueDataSource* ZDataRepository::GetSingleValueSource(const QUuid& euid)
{
    ZDataSource* source = FindLiveOfTypes(euid, &Types::IsSingleValue);
    return source ? dynamic_cast<ZData::ISingleValueDataSource*>(source->GetDataSourceInterface()) : nullptr;
}

ZData::IDataMeasurement* ZDataRepository::GetVideoAnalysisMeasurement(const QUuid& euid)
{
    ZDataSource* source
        = FindLiveOfTypes(euid, [](int32_t type) { return type == Types::VideoAnalysisMeasurement; });
    return source ? dynamic_cast<ZData::IDataMeasurement*>(source->GetDataSourceInterface()) : nullptr;
}

// Gives the source object itself, where GetMeasurement gives its measurement interface.
ZDataSource* ZDataRepository::FindMeasurement(const QUuid& euid) const
{
    return FindLiveOfTypes(euid, &Types::IsMeasurement);
}

ZData::IDataMeasurement* ZDataRepository::GetMeasurement(const QUuid& euid)
{
    ZDataSource* source = FindMeasurement(euid);
    return source ? dynamic_cast<ZData::IDataMeasurement*>(source->GetDataSourceInterface()) : nullptr;
}

ZDataSet* ZDataRepository::GetSourceDataSet(const QUuid& euid, const QUuid& dataSetId)
{
    // The range test relies on the numeric order of the type codes: a code placed between
    // SensorMeasurement and DataParameterLast is accepted here without further change.
    ZDataSource* source = FindLiveOfTypes(euid,
        [](int32_t type) { return type >= Types::SensorMeasurement && type <= Types::DataParameterLast; });
    auto* measurement
        = source ? dynamic_cast<ZData::IDataMeasurement*>(source->GetDataSourceInterface()) : nullptr;
    return measurement ? measurement->GetDataSet(dataSetId) : nullptr;
}

// Answers InvalidValue for a missing data set or a NaN, InvalidOperation when the data set can't
// hold an offset, and otherwise whatever the data set returns.
uint32_t ZDataRepository::SetDataSetStartValue(const QUuid& euid, const QUuid& dataSetId, double value)
{
    ZDataSet* dataSet = GetSourceDataSet(euid, dataSetId);
    if (!dataSet || std::isnan(value)) {
        qDebug() << "ZDataRepository::SetDataSetStartValue : no data set" << dataSetId << "of" << euid
                 << "or no number:" << value;
        return ZData::InvalidValue;
    }
    if (!dataSet->IndependentSupportsOffset())
        return ZData::InvalidOperation;
    return dataSet->SetIndependentOffset(value, false);
}

// Turns the shift into an absolute offset: with a present offset of 2.0 and a delta of 0.5 it sets
// 2.5. Without a data set the bare delta is passed on, and SetDataSetStartValue looks again, finds
// nothing and reports the failure.
uint32_t ZDataRepository::ShiftDataSetStartValue(const QUuid& euid, const QUuid& dataSetId, double delta)
{
    ZDataSet* dataSet = GetSourceDataSet(euid, dataSetId);
    return SetDataSetStartValue(euid, dataSetId, dataSet ? dataSet->GetIndependentOffset() + delta : delta);
}

// Returns a list of its own, so a caller can walk it without depending on mSources staying
// unchanged meanwhile.
QList<ZDataSource*> ZDataRepository::LiveSensorMeasurements() const
{
    QList<ZDataSource*> sensors;
    for (ZDataSource* source : mSources) {
        if (!source->IsDeleted() && source->GetDataSourceType() == Types::SensorMeasurement)
            sensors.append(source);
    }
    return sensors;
}

// Sensor facts come from the current hardware object; without one the answer is false, whatever is
// listed.
bool ZDataRepository::HasAlternativeUnitSensor()
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!hardware)
        return false;
    const Korvel::ISensor* previous = nullptr;
    for (ZDataSource* source : LiveSensorMeasurements()) {
        auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(source->GetDataSourceInterface());
        Korvel::IMeasurement* measurement
            = sensorMeasurement ? sensorMeasurement->GetHardwareMeasurement() : nullptr;
        ZData::ISensorHardware::Sensor sensor;
        // ReadSensor has to succeed before the sensor facts are used, and a measurement without
        // hardware is passed over.
        if (!measurement || !hardware->ReadSensor(*measurement, sensor) || sensor.mSensor == previous)
            continue;
        previous = sensor.mSensor;
        if (ZDatasheetCatalog::Instance().SensorHasFlag(sensor.mCatalogId, AlternativeUnitSensorFlag)
            && sensorMeasurement->HasData())
            return true;
    }
    return false;
}

// Hidden sources are left out as well as deleted ones, so the count can be lower than the number
// of live sources of the type.
int32_t ZDataRepository::CountVisibleSourcesOfType(int32_t type)
{
    return static_cast<int32_t>(
        std::count_if(mSources.cbegin(), mSources.cend(), [type](const ZDataSource* source) {
            return !source->IsDeleted() && source->IsVisible() && source->GetDataSourceType() == type;
        }));
}

// Use counts

void ZDataRepository::AcquireSource(const ZDataToken& token)
{
    // Only a live source is counted. A token whose source is unknown or deleted is passed over in
    // silence.
    if (ZData::IDataSource* source = GetDataSource(token.GetEUID()))
        source->IncrementUseCount();
}

// The counterpart of AcquireSource: each acquired token should be released once to keep the count
// in balance.
void ZDataRepository::ReleaseSource(const ZDataToken& token)
{
    if (ZData::IDataSource* source = GetDataSource(token.GetEUID()))
        source->DecrementUseCount();
}

void ZDataRepository::SetHoldSensorMeasurements(bool hold)
{
    // Use counts add up, so a repeated call with the same value must do nothing; otherwise two
    // holds followed by one release would leave each sensor with a count too many.
    if (hold == mHoldSensorMeasurements)
        return;
    mHoldSensorMeasurements = hold;
    for (ZDataSource* sensor : LiveSensorMeasurements()) {
        if (hold)
            sensor->IncrementUseCount();
        else
            sensor->DecrementUseCount();
    }
}

// Accepts null. The type code is tested before the cast, so a ZDataMeasurement whose code is not
// among the data measurements gives null too.
ZDataMeasurement* ZDataRepository::ToDataMeasurement(ZData::IDataSource* source)
{
    if (!source || !Types::IsDataMeasurement(source->GetSourceType()))
        return nullptr;
    return dynamic_cast<ZDataMeasurement*>(source);
}

// From here on the repository owns the object, and RemoveSourceForGood deletes it. A source whose
// id already belongs to a live one is ignored without a message, and then stays with the caller. A
// deleted source with the same id doesn't block it, so two entries can share an id.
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
    // The source is listed before the event is raised, so a handler can already look it up by its
    // id.
    mSources.append(object);
    RaiseSourceAdded(source);
    TellMasters(object->GetDataToken());
}

void ZDataRepository::RaiseSourceAdded(ZData::IDataSource* source)
{
    if (DataSourceAdded.HandlerCount() > 0) {
        ZData::ZDataSourceEventArgs args(source);
        DataSourceAdded.Raise(*this, args);
    }
}

// Takes the source out of the list and leaves its destruction to a later cleanup. A second call
// for the same source finds nothing to remove and returns, so the source can't be queued twice.
// DataSourceDeleted is not raised here.
void ZDataRepository::QueueSourceForDeletion(ZData::IDataSource* source)
{
    ZDataSource* object = SourceBehind(source);
    if (!object || !mSources.removeOne(object))
        return;
    // The master pointers must let go now, since the object is destroyed later without passing
    // through this list again.
    ForgetMaster(object);
    mPendingSources.append(object);
    mCleanupTimer.Start();
}

// Destroys the source at once, in a fixed order: flag, unlink, event, notice, removal from the
// list, delete. While handlers run, the object still exists and is still listed, but GetDataSource
// no longer returns it.
void ZDataRepository::RemoveSourceForGood(ZDataSource* source)
{
    source->SetDeleted(true);
    UnlinkSingleValue(source);
    if (DataSourceDeleted.HandlerCount() > 0) {
        ZData::ZDataSourceDeletedEventArgs args(source->GetDataSourceInterface(), false);
        DataSourceDeleted.Raise(*this, args);
    }
    // Heard from the destructor, the notice would reach listeners that call back into a kind already
    // torn down (a calculation releasing the bundles that read its data sets).
    source->AnnounceDeletedForGood();
    // The list entry and the master pointers must go before the delete, or they would point at a
    // destroyed object.
    mSources.removeOne(source);
    ForgetMaster(source);
    delete source;
}

// The tests are independent, not a chain of else branches, so a source held in several of these
// roles is cleared from each.
void ZDataRepository::ForgetMaster(const ZDataSource* source)
{
    if (source == mMasterTime)
        mMasterTime = nullptr;
    if (source == mMasterDateTime)
        mMasterDateTime = nullptr;
    if (source == mMasterIndex)
        mMasterIndex = nullptr;
    if (source == mMasterWavelength)
        mMasterWavelength = nullptr;
    if (source == mDataTimer)
        mDataTimer = nullptr;
}

// Empties the repository in stages: bundles are detached and queued, then cross-run measurements
// and calculations go, then the timer and the time masters, then the followers, then the rest.
// Pending objects are destroyed between stages, so what was queued by one is gone before the next
// begins.
void ZDataRepository::RemoveAllSources()
{
    // Bundles stop following the sources before these go, and go at the first cleanup; one that another
    // bundle made (an FFT's time series) goes after that one, whose destructor lets go of it.
    QList<ZDataBundle*> inner;
    for (ZDataBundle* bundle : qAsConst(mBundles)) {
        bundle->SetGoing();
        bundle->ClearRepository();
        if (dynamic_cast<ZDataBundle*>(bundle->GetOwner()))
            inner.append(bundle);
        else
            mPendingBundles.append(bundle);
    }
    // Bundles owned by another bundle are appended last, behind their owners in the pending list.
    mPendingBundles.append(inner);
    mBundles.clear();
    mBundlesById.clear();
    mBundleIds.clear();
    mSamplingRecords.clear();
    QList<QUuid> calculations;
    QList<QUuid> crossRuns;
    QList<QUuid> followers;
    QList<QUuid> others;
    const ZDataSource* timeMasters[] = { mMasterTime, mMasterDateTime };
    for (ZDataSource* source : qAsConst(mSources)) {
        source->SetMarkFlag();
        const int32_t type = source->GetDataSourceType();
        // The timer and both time masters are kept out of the id lists because they are removed
        // one by one further down.
        if (source == timeMasters[0] || source == timeMasters[1] || source == mDataTimer)
            continue;
        // The order of these tests matters: the first that fits decides the stage. The index and
        // wavelength masters are independent too, but are held back from the followers and go with
        // the rest.
        if (Types::IsCalculation(type))
            calculations.append(source->GetEUID());
        else if (type == Types::CrossRunMeasurement)
            crossRuns.append(source->GetEUID());
        else if (Types::IsIndependent(type) && source != mMasterIndex && source != mMasterWavelength)
            followers.append(source->GetEUID());
        else
            others.append(source->GetEUID());
    }
    // A destruction may take others with it, so each is looked up again. The data timer goes before
    // the master time it runs on, and the time masters before their followers, which then answer from
    // what they copied of them.
    const auto removeAll = [this](const QList<QUuid>& ids) {
        // An id whose source was already destroyed by an earlier removal finds nothing and is
        // skipped. FindSource also returns sources flagged as deleted, which GetDataSource would
        // leave behind.
        for (const QUuid& id : ids) {
            if (ZDataSource* source = FindSource(id))
                RemoveSourceForGood(source);
        }
    };
    removeAll(crossRuns);
    removeAll(calculations);
    DeletePendingObjects();
    for (ZDataSource* clock : { static_cast<ZDataSource*>(mDataTimer), static_cast<ZDataSource*>(mMasterTime),
             static_cast<ZDataSource*>(mMasterDateTime) }) {
        if (clock)
            RemoveSourceForGood(clock);
    }
    removeAll(followers);
    DeletePendingObjects();
    removeAll(others);
    DeletePendingObjects();
    // Sources that share an EUID with one removed before them.
    while (!mSources.isEmpty())
        RemoveSourceForGood(mSources.first());
}

// One live source that has a run-time offset but not its second-run flag makes this false. With no
// sources at all it is true.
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
    // The smart pointer owns the cache until release hands it to the caller, who then has to
    // delete it.
    std::unique_ptr<ZStorageCacheBase> cache;
    // The kinds accepted are -1 for text and 1 for numbers; another value gives a warning and
    // null, so callers must be ready for null.
    if (kind == -1)
        cache = std::make_unique<ZStringCache>(keepTrailingUnset);
    else if (kind == 1)
        cache = std::make_unique<ZDataCache>(keepTrailingUnset);
    else {
        qWarning() << "ZDataRepository::CreateCache : no cache of kind" << kind;
        return nullptr;
    }
    cache->SetDeleteOnClose(deleteOnClose);
    // A failed reservation is only logged; the cache is still set up and returned, just without
    // the requested room.
    if (!cache->Reserve(capacity))
        qWarning() << "ZDataRepository::CreateCache : the cache could not reserve" << capacity << "values";
    cache->SetEpsilon(epsilon);
    return cache.release();
}

// The caller owns the returned cache, as with the other factory methods here.
IDataStorage* ZDataRepository::CreateIntervalCache(double interval)
{
    return new ZIntervalCache(interval);
}

IDataStorage* ZDataRepository::CreateIndexCache()
{
    return new ZIndexCache();
}

IDataStorage* ZDataRepository::CreateModelRangeCache(double begin, double end, uint32_t steps)
{
    return new ZModelRangeCache(begin, end, steps);
}

// Differs from the overload above only in the type of the last argument: an unsigned count means
// steps, a double means the increment. A plain int converts equally well to both and won't
// compile, so the caller has to write 10u or 10.0.
IDataStorage* ZDataRepository::CreateModelRangeCache(double begin, double end, double increment)
{
    return new ZModelRangeCache(begin, end, increment);
}

// Copies the kind and settings of a cache but none of its values. The caller owns the result; a
// null cache or a storage type not listed gives null.
IDataStorage* ZDataRepository::CloneCacheLayout(const IDataStorage* cache)
{
    if (!cache)
        return nullptr;
    switch (cache->GetStorageType()) {
    case IDataStorage::NumberCache:
    case IDataStorage::TextCache: {
        // The cast is unchecked and relies on the storage type: a class that reports NumberCache
        // or TextCache must derive from ZStorageCacheBase.
        const auto& stored = static_cast<const ZStorageCacheBase&>(*cache);
        std::unique_ptr<ZStorageCacheBase> copy = stored.CreateEmpty();
        copy->SetDeleteOnClose(stored.GetDeleteOnClose());
        // Nothing is reserved if the original had nothing reserved. A failed reservation is logged
        // and the copy is still returned.
        if (stored.GetReservedCount() > 0 && !copy->Reserve(stored.GetReservedCount()))
            qWarning() << "ZDataRepository::CloneCacheLayout : the copy could not reserve"
                       << stored.GetReservedCount() << "values";
        copy->SetEpsilon(stored.GetEpsilon());
        return copy.release();
    }
    case IDataStorage::IntervalCache:
        return new ZIntervalCache(cache->GetInterval());
    case IDataStorage::ModelRangeCache: {
        const auto& range = static_cast<const ZModelRangeCache&>(*cache);
        // The flag picks the constructor: a range that ends exactly on its last value is rebuilt
        // from its step count, another one from its increment.
        if (range.GetEndIsLast())
            return new ZModelRangeCache(range.GetBegin(), range.GetEnd(), range.GetSteps());
        return new ZModelRangeCache(range.GetBegin(), range.GetEnd(), range.GetInterval());
    }
    case IDataStorage::IndexCache:
        return new ZIndexCache();
    default:
        return nullptr;
    }
}

// Takes the recording mode from the present collection state, so the same period can give another
// count after the mode changes.
int32_t ZDataRepository::GetInitialReserveCount(double period, bool burst) const
{
    return InitialReserveCountFor(mCollectionState.mRecordingMode, period, burst);
}

uint32_t ZDataRepository::GetCachePreallocation(double samplePeriod, bool separate)
{
    // The cast can't wrap, because InitialReserveCountFor returns no negative count.
    return uint32_t(GetInitialReserveCount(samplePeriod, separate));
}

// Shorter periods reserve a shorter stretch of time but more values: a period of 0.1 gives 120 /
// 0.1 = 1200, 0.01 gives 60 / 0.01 = 6000 and 0.001 gives 30 / 0.001 = 30000. The thresholds are
// tested from the largest down, so their order must be kept.
int32_t ZDataRepository::InitialReserveCountFor(int32_t recordingMode, double period, bool burst)
{
    // Tested first, so in manual recording neither the period nor the burst flag matters.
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
    // The cap takes effect for periods below 0.000015. It is applied before the cast, since a tiny
    // period could give a quotient too large for int32_t.
    if (period > 0.0)
        return static_cast<int32_t>(std::min(15.0 / period, 1000000.0));
    // Reached with a zero or negative period, and with NaN, for which the comparisons above are
    // false.
    return 1000;
}
