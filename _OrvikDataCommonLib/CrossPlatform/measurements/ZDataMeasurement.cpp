/*
 * Holds the data sets of one measurement and takes them through creation, collection, replay and
 * removal, with plain default answers that derived kinds override. The current data sets sit in
 * two containers under the same ids, one walked in id order and one for lookup, which PutDataSet
 * and TakeDataSet change together. Starting, resuming and replaying set the collection mode, the
 * collection data set or both, and the live-state queries read the two. A new data set is built on
 * a pair of storages and then goes through InsertDataSet or AddDataSet. Without a repository
 * instance no storages can be made, and callers must expect null pointers.
 */
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

#include <limits>

namespace {
// The tolerance of the caches of data measurements.
constexpr double MeasurementCacheEpsilon = 1e-8 / 10;
constexpr int AllRunsDataSetText = 15000;
} // namespace

const QUuid& ZDataMeasurement::PreviewDataSetId()
{
    return AutoRunDataSetId;
}

const QUuid& ZDataMeasurement::DataParameterDataSetId()
{
    // The run parameters' group id doubles as the data-parameter data set's id in saved experiments.
    return RunParameterGroup;
}

QString ZDataMeasurement::AllRunsDataSetName()
{
    return ZResourceManager::GetString(AllRunsDataSetText);
}

ZDataMeasurement::ZDataMeasurement(const QUuid& euid)
{
    SetEUID(euid);
    mNumberFormatter.SetFixedDecimals(2);
}

ZDataMeasurement::~ZDataMeasurement()
{
    // Data sets deleted for good wait for the flush that will not come.
    for (const std::unique_ptr<PendingDataSetEvent>& event : mPendingEvents) {
        // The kind must be tested before the cast below, because only an event of this kind is
        // treated as carrying deletion arguments.
        if (event->GetKind() != PendingDataSetEvent::Deleted)
            continue;
        auto* args = static_cast<ZData::ZDataSetDeletedEventArgs*>(event->GetArgs());
        // A recoverable data set is not freed through its event; only one that cannot come back
        // is.
        if (!args->mRecoverable)
            delete args->mDataSet;
    }
    // The events are cleared after the loop, since it reads the arguments through them.
    mPendingEvents.clear();
}

// Data-source operations

int32_t ZDataMeasurement::GetDataGroup() const
{
    return mDataGroup;
}

void ZDataMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    mNumberFormatter.CopyFormat(format);
}

// Returns a copy, so changing the result does not change the measurement; SetNumberFormatter does
// that.
ZNumberFormatter ZDataMeasurement::GetNumberFormatter() const
{
    return mNumberFormatter;
}

void ZDataMeasurement::InitDefaults()
{
    // The base defaults come first, then the formatter gives up the two fixed decimals set in the
    // constructor.
    ZDataSource::InitDefaults();
    mNumberFormatter.SetDefaultDigits();
}

// Queries

bool ZDataMeasurement::HasData()
{
    // A data set that exists but holds no values does not count as data. The walk stops at the
    // first one that has any.
    for (ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetCount() != 0)
            return true;
    }
    return false;
}

// The base offers no editing for any id, so a caller has to test the result for null.
ZData::IDataEdit* ZDataMeasurement::GetDataEdit(const QUuid&)
{
    return nullptr;
}

// An unknown or null id gives null rather than an error.
ZData::IDataRead* ZDataMeasurement::GetDataRead(const QUuid& dataSetId)
{
    ZDataSet* dataSet = LookupDataSet(dataSetId);
    return dataSet ? dataSet->GetDataRead() : nullptr;
}

ZData::IDataRead* ZDataMeasurement::GetLastDataRead(int32_t dataGroup)
{
    // When the group has no recorded data set the id is null, and the lookup turns that into a
    // null result.
    return GetDataRead(GetLastDataSetId(dataGroup));
}

QUuid ZDataMeasurement::GetLastDataSetId(int32_t dataGroup)
{
    // The highest number; of equal numbers the last in id order, as the listing by number keeps.
    const ZDataSet* last = nullptr;
    // This start value is never compared: the test for no candidate yet lets the first match in,
    // even with a negative number.
    int32_t lastNumber = 0;
    for (const ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetDataGroup() != dataGroup
            || !IsSelected(dataSet, ZData::IDataMeasurement::SelectRecorded, true))
            continue;
        const auto number = static_cast<int32_t>(dataSet->GetDataGroupNumber());
        // Equal numbers replace the candidate. With numbers 1, 3 and 3 in id order, the second 3
        // is the one returned.
        if (!last || number >= lastNumber) {
            last = dataSet;
            lastNumber = number;
        }
    }
    return last ? last->GetID() : QUuid();
}

QUuid ZDataMeasurement::GetLastOwnDataSetId()
{
    return GetLastDataSetId(GetDataGroup());
}

ZDataSet* ZDataMeasurement::GetDataSet(const QUuid& dataSetId)
{
    return LookupDataSet(dataSetId);
}

// Returns the first match in id order, or null. The stored group number is unsigned, so it is cast
// before it is compared with the signed argument.
ZDataSet* ZDataMeasurement::FindDataSet(int32_t dataGroup, int32_t dataGroupNumber)
{
    for (ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetDataGroup() == dataGroup
            && static_cast<int32_t>(dataSet->GetDataGroupNumber()) == dataGroupNumber)
            return dataSet;
    }
    return nullptr;
}

int32_t ZDataMeasurement::CountDataSets(int32_t flags)
{
    // Selecting everything needs no test of each data set, so the size of the container is the
    // answer.
    if (flags == ZData::IDataMeasurement::SelectAll)
        return mDataSets.size();
    int32_t count = 0;
    for (const ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (IsSelected(dataSet, flags, false))
            ++count;
    }
    return count;
}

ZDataAdapter* ZDataMeasurement::CreateDataSetAdapter(const QUuid& dataSetId)
{
    ZDataSet* dataSet = LookupDataSet(dataSetId);
    // Each call makes a new adapter that is not kept here, so it is up to the caller to hold on to
    // it.
    return dataSet ? new ZDataSetAdapter(dataSet) : nullptr;
}

// CreateStoragesForType passes this answer on as the kind of the dependent cache. ZClockTimerBase
// overrides it with 1.
int32_t ZDataMeasurement::GetValueStorageKind(int32_t) const
{
    return 0;
}

int32_t ZDataMeasurement::GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum)
{
    // Both bounds are unset before the undefined result is returned, so a caller that ignores the
    // result does not go on with old values.
    minimum.Reset();
    maximum.Reset();
    return ZData::UndefinedResult;
}

int32_t ZDataMeasurement::GetIndependentVariableType() const
{
    return 0;
}

bool ZDataMeasurement::IsFixedInterval() const
{
    return false;
}

double ZDataMeasurement::GetFixedInterval() const
{
    return 0.0;
}

int32_t ZDataMeasurement::GetDataSetIndependentVariableType(const QUuid&) const
{
    return 0;
}

int32_t ZDataMeasurement::GetNaturalIndependentVariableType(const QUuid&) const
{
    return 0;
}

void ZDataMeasurement::SetSourceMode(int32_t)
{
}

void ZDataMeasurement::SetSourceDataSet(const QUuid&)
{
}

double ZDataMeasurement::GetAccuracy() const
{
    return 0.0;
}

bool ZDataMeasurement::IsDataSetFixedInterval(const QUuid&) const
{
    return false;
}

bool ZDataMeasurement::GetMeasurementFlag() const
{
    return false;
}

double ZDataMeasurement::GetDataSetInterval(const QUuid&) const
{
    return 0.0;
}

void ZDataMeasurement::SetNeverPreviews(bool never)
{
    mNeverPreviews = never;
}

void ZDataMeasurement::SetExpectsFramedData(bool framed)
{
    mExpectsFramedData = framed;
}

bool ZDataMeasurement::IsExcludedFromAssociation() const
{
    return mExcludedFromAssociation;
}

ZData::IDataControl* ZDataMeasurement::GetDataControl()
{
    return nullptr;
}

// Collection

int32_t ZDataMeasurement::StartCollection(
    const QUuid&, int32_t, int32_t, int32_t mode, double, bool, double, bool)
{
    // Only the mode is recorded. The collection data set is not chosen here, so
    // GetDataSetLiveState stays 0 until something else sets one.
    mCollectionMode = mode;
    return mode;
}

void ZDataMeasurement::ResumeCollection(const QUuid& runId, int32_t mode)
{
    // An unknown run id sets the collection data set to null. The mode is still stored, but the
    // measurement does not count as live.
    mCollectionDataSet = LookupDataSet(runId);
    mCollectionMode = mode;
}

void ZDataMeasurement::StartTimedCollection(double, double, int32_t mode, double)
{
    mCollectionMode = mode;
}

int32_t ZDataMeasurement::GetDataSetLiveState(const QUuid& dataSetId) const
{
    // A null id asks whether anything is being collected at all; any other id must be that of the
    // collection data set.
    const bool live = mCollectionMode != 0 && mCollectionDataSet
        && (dataSetId.isNull() || mCollectionDataSet->GetID() == dataSetId);
    return live ? 1 : 0;
}

int32_t ZDataMeasurement::StoreManualSample(int32_t, const ZDataValue&)
{
    // The base stores nothing and still reports success, so a caller cannot tell from the result
    // that the sample was dropped.
    return ZData::NoError;
}

void ZDataMeasurement::StopCollection(double)
{
    // Mode 0 alone ends the live state. The collection data set pointer is left as it is, so code
    // that reads it must check the mode too.
    mCollectionMode = 0;
    SetCollectingFlag(false);
    SetSecondRunFlag(false);
}

void ZDataMeasurement::StartCollectionShort(const QUuid&, int32_t, int32_t, int32_t mode)
{
    mCollectionMode = mode;
}

void ZDataMeasurement::EndCollection()
{
    // The call is virtual, so a derived stop receives the largest double as its end time, a limit
    // that no recorded time exceeds.
    StopCollection(std::numeric_limits<double>::max());
}

// Lookups

ZDataSet* ZDataMeasurement::FindDeletedDataSet(int32_t dataGroup, int32_t dataGroupNumber)
{
    // Walking from the back makes the latest entry win when several deleted data sets share a
    // group and number.
    for (int i = mDeletedDataSets.size() - 1; i >= 0; --i) {
        ZDataSet* dataSet = mDeletedDataSets.at(i);
        if (dataSet->GetDataGroup() == dataGroup
            && static_cast<int32_t>(dataSet->GetDataGroupNumber()) == dataGroupNumber)
            return dataSet;
    }
    return nullptr;
}

ZDataSet* ZDataMeasurement::GetDeletedDataSet(const QUuid& dataSetId)
{
    // A negative index means the id is not among the deleted data sets.
    const int32_t index = FindDeletedIndex(dataSetId);
    return index < 0 ? nullptr : mDeletedDataSets.at(index);
}

void ZDataMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    RemoveDataSet(dataSetId, keepForUndo);
}

void ZDataMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    RestoreDataSet(dataSetId);
}

ZDataSet* ZDataMeasurement::FindDataSetDirect(int32_t dataGroup, int32_t dataGroupNumber)
{
    return FindDataSet(dataGroup, dataGroupNumber);
}

ZDataSet* ZDataMeasurement::LookupDataSet(const QUuid& dataSetId)
{
    // A null id is never looked up, so it cannot match an entry by accident. Callers rely on this
    // when they pass on the null id of a failed search.
    return dataSetId.isNull() ? nullptr : mDataSetsById.value(dataSetId, nullptr);
}

// Both containers and the change counter must move together, or a walk and a lookup would
// disagree. An entry already under the id is replaced without being freed.
void ZDataMeasurement::PutDataSet(const QUuid& id, ZDataSet* dataSet)
{
    mDataSets.insert(id, dataSet);
    mDataSetsById.insert(id, dataSet);
    ++mDataSetsChanges;
}

// Returns the data set without deleting it, or null for an unknown id. The change counter goes up
// in both cases.
ZDataSet* ZDataMeasurement::TakeDataSet(const QUuid& id)
{
    ++mDataSetsChanges;
    mDataSetsById.remove(id);
    return mDataSets.take(id);
}

// Nothing here keeps names unique; of several data sets with the same name the first in id order
// is returned.
ZDataSet* ZDataMeasurement::FindDataSetByName(const QString& name)
{
    for (ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetName() == name)
            return dataSet;
    }
    return nullptr;
}

// Replay

void ZDataMeasurement::AttachReplay(const QUuid& dataSetId, ZData::IDataReplayControl* control)
{
    mReplayDataSetId = dataSetId;
    mReplayControl = control;
    ZDataSet* dataSet = LookupDataSet(dataSetId);
    // Only a time-based data set outside the numbered group follows a replay. An unknown id ends
    // here as well, before the attached flag is set.
    if (!dataSet || dataSet->GetIndVarType() != ZDataSet::IndVarTime
        || dataSet->GetDataGroup() == DataGroupNumbered)
        return;
    // Replay uses the same pointer as a recording, so the collection data set means the replayed
    // one until DetachReplay clears it.
    mCollectionDataSet = dataSet;
    mReplayAttached = true;
    dataSet->BeginReplay(control);
}

void ZDataMeasurement::DetachReplay()
{
    if (!mReplayAttached)
        return;
    // The control and the flag are cleared before EndReplay, so a call back into this object
    // already finds the replay detached. The data set pointer must outlast that call.
    mReplayControl = nullptr;
    mReplayAttached = false;
    if (mCollectionDataSet)
        mCollectionDataSet->EndReplay();
    mCollectionDataSet = nullptr;
    mReplayDataSetId = QUuid();
}

void ZDataMeasurement::OnReplayTimeUpdated(const ZDataValue&)
{
}

bool ZDataMeasurement::GetCollectionDataSetFlag() const
{
    return false;
}

void ZDataMeasurement::SetCollectionDataSetFlag(bool)
{
}

// Creating data sets

void ZDataMeasurement::CreateDataSet(QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber,
    const QUuid& givenId, const QString& name, int32_t indVarType, bool readOnly,
    IDataStorage* independentStorage, IDataStorage* dependentStorage, double zeroOffset)
{
    // This method owns both storages from the moment it is called. If either is missing, the other
    // is deleted too, and the id is cleared to show that no data set was made.
    if (!independentStorage || !dependentStorage) {
        qWarning() << "ZDataMeasurement::CreateDataSet : no storage for a data set of group" << dataGroup;
        delete independentStorage;
        delete dependentStorage;
        dataSetId = QUuid();
        return;
    }
    dataSetId = givenId.isNull() ? ZExperimentUIDManager::Instance().CreateUID() : givenId;
    auto* dataSet = new ZDataSet(dataSetId, static_cast<uint32_t>(dataGroupNumber), dataGroup, readOnly,
        indVarType, independentStorage, dependentStorage, this);
    // Name and offset are set before the insertion, so whatever the insertion sets off already
    // sees their final values.
    dataSet->SetNameDirect(name);
    dataSet->SetZeroOffsetValue(zeroOffset);
    InsertDataSet(dataSet);
}

void ZDataMeasurement::CreateNumberedDataSet(
    QUuid& dataSetId, const QString& pattern, int32_t number, int32_t indVarType)
{
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    // Both storages are plain caches of kind 1. No interval is used, even for a time-based data
    // set.
    CreateStorages(indVarType, 1, independent, dependent, 0.0, false);
    // The caller may choose the id by passing one in; a null id is replaced by a new one.
    if (dataSetId.isNull())
        dataSetId = ZExperimentUIDManager::Instance().CreateUID();
    const QString placeholder = QStringLiteral("%1");
    // Number 4 turns "Run %1" into "Run 4". A pattern without the placeholder is used as the name
    // unchanged.
    const QString name = pattern.contains(placeholder, Qt::CaseSensitive)
        ? QString(pattern).replace(placeholder, QString::number(number))
        : pattern;
    QUuid madeId;
    CreateDataSet(
        madeId, DataGroupNumbered, number, dataSetId, name, indVarType, false, independent, dependent, 0.0);
}

void ZDataMeasurement::CreateCrossRunDataSets()
{
    // The mean data set stands for the pair: if it is there, nothing is made. This keeps repeated
    // calls from UpdateCrossRunData from adding duplicates.
    for (const ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetDataGroup() == DataGroupCrossRunMean)
            return;
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    const QString meanName = repository ? repository->GetWellKnownName(ZDataRepository::CrossRunName)
                                        : QStringLiteral("!CrossRun!");
    const QString deviationName = repository
        ? repository->GetWellKnownName(ZDataRepository::CrossRunStandardDeviationName)
        : QStringLiteral("!CrossRunStandardDeviation!");
    const int32_t type = GetIndependentVariableType();
    // Makes one data set of the pair. A storage failure is logged and skips only that one, after
    // freeing whichever storage was made.
    const auto addOne = [&](int32_t group, int32_t number, const QString& name) {
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        CreateStoragesForType(type, independent, dependent, 0.0, false);
        if (!independent || !dependent) {
            qWarning() << "ZDataMeasurement::CreateCrossRunDataSets : no storage for data group" << group;
            delete independent;
            delete dependent;
            return;
        }
        auto* dataSet = new ZDataSet(ZExperimentUIDManager::Instance().CreateUID(),
            static_cast<uint32_t>(number), group, false, type, independent, dependent, this);
        dataSet->SetNameDirect(name);
        // AddDataSet is used instead of InsertDataSet because the deviation group takes its own
        // way in there.
        AddDataSet(dataSet);
    };
    addOne(DataGroupCrossRunMean, CrossRunMeanNumber, meanName);
    addOne(DataGroupCrossRunDeviation, CrossRunDeviationNumber, deviationName);
}

void ZDataMeasurement::UpdateCrossRunData(const QVector<int32_t>& runNumbers)
{
    // The data sets are made first, so that they exist when the repository is asked to update
    // them. UpdateCrossRunDataForRun does not create them.
    CreateCrossRunDataSets();
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->UpdateCrossRunDataSource(GetEUID(), runNumbers);
}

void ZDataMeasurement::UpdateCrossRunDataForRun(int32_t runNumber, bool flag)
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->UpdateCrossRunDataSourceRun(GetEUID(), runNumber, flag);
}

void ZDataMeasurement::AddDataSet(ZDataSet* dataSet)
{
    // A deviation data set is put straight into the containers and does not pass through
    // InsertDataSet. Every other group, and a null pointer, goes on to InsertDataSet.
    if (dataSet && dataSet->GetDataGroup() == DataGroupCrossRunDeviation) {
        const ZDataSet* old = LookupDataSet(dataSet->GetID());
        // Another data set under the same id is removed without undo first. Adding the very same
        // object again must not remove it, hence the pointer comparison.
        if (old && old != dataSet)
            RemoveDataSet(dataSet->GetID(), false);
        PutDataSet(dataSet->GetID(), dataSet);
        return;
    }
    InsertDataSet(dataSet);
}

bool ZDataMeasurement::SavesDataSets() const
{
    return true;
}

void ZDataMeasurement::CreateStorages(int32_t indVarType, int32_t kind, IDataStorage*& independentStorage,
    IDataStorage*& dependentStorage, double interval, bool useInterval)
{
    // Both outputs are cleared first, so without a repository the caller gets two null pointers
    // instead of leftovers and can test for them.
    independentStorage = nullptr;
    dependentStorage = nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning() << "ZDataMeasurement::CreateStorages : no repository makes caches";
        return;
    }
    // The burst capacity follows a hint of the hardware manager, which this library cannot ask; off.
    const auto capacity = static_cast<uint32_t>(repository->GetInitialReserveCount(interval, false));
    // The kind applies to the dependent values only. The independent ones get a cache of kind 1 or
    // an interval cache.
    dependentStorage = repository->CreateCache(kind, capacity, MeasurementCacheEpsilon, false, false);
    // An interval cache needs both a time-based variable and the caller's request; for any other
    // variable the request is ignored.
    if (indVarType == ZDataSet::IndVarTime && useInterval)
        independentStorage = ZDataRepository::CreateIntervalCache(interval);
    else
        independentStorage = repository->CreateCache(1, capacity, MeasurementCacheEpsilon, false, false);
}

void ZDataMeasurement::CreateStoragesForType(int32_t indVarType, IDataStorage*& independentStorage,
    IDataStorage*& dependentStorage, double interval, bool useInterval)
{
    CreateStorages(indVarType, GetValueStorageKind(indVarType), independentStorage, dependentStorage,
        interval, useInterval);
}

// What the data sets ask

bool ZDataMeasurement::IsManualCollectionActive() const
{
    // All three must hold: a collection data set, one that says it is collecting, and a manual or
    // pre-start mode. A replayed data set alone does not meet the mode condition.
    return mCollectionDataSet && mCollectionDataSet->IsCollecting()
        && (mCollectionMode == ManualMode || mCollectionMode == PreStartMode);
}

void ZDataMeasurement::MarkCollectionFinished()
{
    // The flag is set before the repository checks, so it is already in place when the check runs.
    SetSecondRunFlag(true);
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->CheckCollectionFinished();
}

void ZDataMeasurement::ReportStorageError()
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->ReportStorageError();
    else
        qWarning() << "ZDataMeasurement::ReportStorageError : no repository to report to";
}

void ZDataMeasurement::FillToken(ZDataToken& token)
{
    // The caller's token is overwritten as a whole.
    token = GetDataToken();
}

QUuid ZDataMeasurement::GetMeasurementID() const
{
    return GetEUID();
}

double ZDataMeasurement::GetSamplingPeriod() const
{
    // This and the next queries pass the data sets' questions on to virtual methods, so a derived
    // kind changes them by overriding those. ZClockTimerMeasurement gives 0.0 here.
    return GetFixedInterval();
}

bool ZDataMeasurement::IsFixedRate(const QUuid& dataSetId) const
{
    return IsDataSetFixedInterval(dataSetId);
}

bool ZDataMeasurement::GetFlag() const
{
    return GetMeasurementFlag();
}

double ZDataMeasurement::GetRecordedRate(const QUuid& dataSetId) const
{
    // The value is an interval, not a count per second. A ZClockTimerMeasurement with a period of
    // 0.1 answers 0.1.
    return GetDataSetInterval(dataSetId);
}

ZData::IDataMeasurement* ZDataMeasurement::GetMeasurement()
{
    return AsDataMeasurement();
}

void ZDataMeasurement::OnStorageFailed(uint32_t)
{
    // The error code is not passed on; every storage failure is reported in the same way.
    ReportStorageError();
}

void ZDataMeasurement::FilterChanged(const QUuid& dataSetId)
{
    // A changed filter affects values already stored, so the data set is filled again.
    RefillDataSet(dataSetId);
}

bool ZDataMeasurement::IsCollectingLive() const
{
    return IsManualCollectionActive();
}

bool ZDataMeasurement::IsCollecting() const
{
    // This reflects a change of collection in progress, not the collection mode; IsCollectingLive
    // answers for a manual recording.
    return IsChangingCollection();
}

void ZDataMeasurement::OnEndTimeReached()
{
    MarkCollectionFinished();
}

bool ZDataMeasurement::UsesPreferredColor() const
{
    return GetUsePreferredColor();
}

int32_t ZDataMeasurement::GetPreferredColorOrNone() const
{
    // A stored color is hidden while its use is switched off, so callers get NoColor and need not
    // ask UsesPreferredColor first.
    return GetUsePreferredColor() ? GetPreferredColor() : ZDataSource::NoColor;
}
