/*
 * Links one overlay object to one data set of a measurement: edits go down to the data set, and
 * changes of the data set come back as events keyed by time. Two process-wide counts per
 * measurement id decide its fate: live storages, where the last Delete removes the measurement in
 * a way Undelete can reverse, and references, where the last storage destroyed removes it for
 * good. Constructors bind, attach and then subscribe, in that order. Writers call Rebind first,
 * since the measurement may have gone and come back, and without a data set they do nothing. Video
 * rows are kept in time order with one row per time, user-entered rows in entry order.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSymbolChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int32_t StorageUserEnteredNumbers = 3;

// Storages bound to each measurement id, deleted ones included, until they are destroyed. There is
// no lock, so storages must be used from one thread.
QHash<QUuid, int>& StorageReferences()
{
    static QHash<QUuid, int> counts;
    return counts;
}

// Storages of each measurement id that are not in the deleted state: Delete lowers the count,
// Undelete raises it.
QHash<QUuid, int>& StorageLiveStorages()
{
    static QHash<QUuid, int> counts;
    return counts;
}

// False when the count went to zero (and the entry is gone).
bool StorageUncount(QHash<QUuid, int>& counts, const QUuid& id)
{
    // An unknown id also gives false, the same answer as reaching zero, so callers guard with
    // mCounted or mLive and uncount just once per count taken.
    auto found = counts.find(id);
    if (found == counts.end())
        return false;
    if (--found.value() > 0)
        return true;
    counts.erase(found);
    return false;
}

// An unset cell becomes NaN, so rows keep their positions in the vectors read; comparisons with
// NaN are false, which the time searches below rely on.
double StorageRead(const ZDataValue& value)
{
    return value.IsSet() ? value.GetValue() : std::numeric_limits<double>::quiet_NaN();
}
} // namespace

// Creates the measurement first, then one data set in it. If any step fails mMeasurement stays
// null and the object lives on as an empty storage whose edits do nothing.
ZDepositoryDataStorage::ZDepositoryDataStorage(uint32_t run, int unit, int genericType, const QString& name,
    const QString& shortName, const QString& symbolName, const QString& label, void* videoSource,
    ZData::IAnalysisObjectInfo* object, bool flag)
    : mUnit(unit)
    , mName(name)
    , mRepository(ZDataRepository::Instance())
{
    if (!mRepository)
        return;
    const ZDataToken token = run == UserEnteredRun
        ? mRepository->CreateUserEnteredData(name, StorageUserEnteredNumbers, 0, 0)
        : mRepository->CreateVideoAnalysisMeasurement(
            genericType, name, label, flag ? 1 : 2, static_cast<Korvel::IVideoSensor*>(videoSource), object);
    // Nothing has been counted yet at this point, so the destructor has no reference to give back.
    if (token.GetEUID().isNull()) {
        qDebug().noquote() << "ZDepositoryDataStorage::ZDepositoryDataStorage"
                           << "Failed retrieving measurement " << shortName << " for run " << run;
        return;
    }
    Bind(token.GetEUID());
    ZData::IDataSource* source = run == UserEnteredRun
        ? mRepository->GetMeasurement(mMeasurementId)
        : mRepository->GetVideoAnalysisMeasurement(mMeasurementId);
    if (!Attach(source))
        return;
    // The unit shown with the values too: a measurement made unitless would keep an empty unit name.
    mMeasurement->SetGenericTypeAndUnit(genericType, unit, true, 0);
    mMeasurement->SetShortName(shortName);
    mMeasurement->SetSymbolName(symbolName);
    if (mVideoAnalysisMeasurement)
        mVideoAnalysisMeasurement->CreateRunDataSet(mDataSetId, run, 0.0);
    else
        mUserEnteredMeasurement->CreateDataSet(mDataSetId, label);
    // Comes after the data set is created, because the subscription looks it up by mDataSetId.
    Subscribe();
}

ZDepositoryDataStorage::ZDepositoryDataStorage(
    const QUuid& measurementId, const QUuid& dataSetId, ZData::IAnalysisObjectInfo* object)
    : mDataSetId(dataSetId)
    , mRepository(ZDataRepository::Instance())
{
    if (!mRepository || measurementId.isNull())
        return;
    // The reference is taken before the lookups that may fail. If they do, mBoundSource was never
    // set by Attach, and so the release of this storage deletes nothing.
    Bind(measurementId);
    const ZDataToken token = mRepository->GetDataSetToken(measurementId, dataSetId);
    if (token.GetEUID().isNull())
        return;
    // A token of neither type leaves the source null, which Attach turns down.
    ZData::IDataSource* source = nullptr;
    if (token.GetDataSourceType() == VideoAnalysisType)
        source = mRepository->GetVideoAnalysisMeasurement(measurementId);
    else if (token.GetDataSourceType() == UserEnteredType)
        source = mRepository->GetMeasurement(measurementId);
    if (!Attach(source))
        return;
    if (mVideoAnalysisMeasurement)
        mVideoAnalysisMeasurement->SetAnalysisObject(object);
    // Unit and name come from the measurement here, while the creating constructor is given them.
    mUnit = mMeasurement->GetBaseUnit();
    mName = mMeasurement->GetLongName();
    Subscribe();
}

// Shares the source's measurement id and adds a data set of its own. With one storage before, both
// counts go from 1 to 2, so the measurement outlives whichever of the two goes first.
ZDepositoryDataStorage::ZDepositoryDataStorage(uint32_t run, ZDepositoryDataStorage& source)
    : mRepository(ZDataRepository::Instance())
{
    if (!mRepository || source.mMeasurementId.isNull())
        return;
    Bind(source.mMeasurementId);
    // The source's measurement must be a video one, even when the run asked for is the
    // user-entered one.
    if (!mRepository->GetVideoAnalysisMeasurement(mMeasurementId))
        return;
    mName = source.mName;
    mUnit = source.mUnit;
    ZData::IDataSource* found = run == UserEnteredRun
        ? mRepository->GetMeasurement(mMeasurementId)
        : mRepository->GetVideoAnalysisMeasurement(mMeasurementId);
    if (!Attach(found)) {
        qDebug().noquote() << "ZDepositoryDataStorage::ZDepositoryDataStorage"
                           << "Failed retrieving measurement "
                           << " for run " << run;
        return;
    }
    // The kind of data set follows from the type that Attach found, not from the run number.
    if (mVideoAnalysisMeasurement)
        mVideoAnalysisMeasurement->CreateRunDataSet(mDataSetId, run, 0.0);
    else
        mUserEnteredMeasurement->CreateDataSet(mDataSetId, mName);
    Subscribe();
}

// Handlers come off before Release, because Release may delete the measurement and its data set,
// and those events would otherwise reach an object half destroyed.
ZDepositoryDataStorage::~ZDepositoryDataStorage()
{
    if (mMeasurement) {
        UnsubscribeMeasurement();
        // Removed separately, since UnsubscribeMeasurement leaves this handler on for Delete.
        mMeasurement->DataSetUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnDataSetUndeleted));
    }
    UnsubscribeDataSet();
    Release();
    // A storage that went through Delete has already given up its live count; counting down again
    // would take the share of another storage.
    if (mLive) {
        StorageUncount(StorageLiveStorages(), mCountedId);
        mLive = false;
    }
}

int ZDepositoryDataStorage::CountReferences(const QUuid& measurementId)
{
    return StorageReferences().value(measurementId);
}

int ZDepositoryDataStorage::CountLive(const QUuid& measurementId)
{
    return StorageLiveStorages().value(measurementId);
}

// Takes one reference and one live count for the id. mCountedId remembers the id for the live
// count, while Release works on mMeasurementId, so an earlier reference must be released before
// that field is overwritten.
void ZDepositoryDataStorage::Bind(const QUuid& id)
{
    mCountedId = id;
    if (mMeasurementId != id)
        Release();
    mMeasurementId = id;
    // The hash creates a missing entry with 0, so the first storage of a measurement brings it to
    // 1.
    ++StorageReferences()[id];
    mCounted = true;
    ++StorageLiveStorages()[id];
    mLive = true;
    MeasurementReleased.AddHandler(ZOneArgDelegate(this, &ZDepositoryDataStorage::OnMeasurementReleased));
}

// Gives the reference back at most once: mCounted is cleared before the event is raised, so a
// second call finds nothing to do. The event goes out when the last reference is gone, for
// instance on 1 to 0 but not on 2 to 1.
void ZDepositoryDataStorage::Release()
{
    if (!mCounted)
        return;
    mCounted = false;
    if (!StorageUncount(StorageReferences(), mMeasurementId))
        MeasurementReleased.Raise(mMeasurementId);
}

void ZDepositoryDataStorage::OnMeasurementReleased(const QUuid& id)
{
    // Only the measurement this storage was bound to, in the repository it was bound in, and only
    // while it is still there: a closed experiment's storage leaves the next experiment alone.
    if (!mRepository || mRepository != ZDataRepository::Instance() || !mBoundSource)
        return;
    // Both the present and the deleted sources are searched, as the measurement may have been put
    // among the deleted ones by an earlier Delete. The pointer is compared and not followed, so it
    // may be stale.
    if (mRepository->GetDataSource(id) != mBoundSource
        && mRepository->GetDeletedDataSource(id) != mBoundSource)
        return;
    mRepository->DeleteDataSource(id, false);
}

// Sorts a source into one of the two supported kinds and tells whether it fitted. A null source
// casts to null and gives false. The video kind wins when both casts succeed.
bool ZDepositoryDataStorage::Attach(ZData::IDataSource* source)
{
    mVideoAnalysisMeasurement = dynamic_cast<ZData::IVideoAnalysisMeasurement*>(source);
    mUserEnteredMeasurement = dynamic_cast<ZData::IUserEnteredDataMeasurement*>(source);
    if (mVideoAnalysisMeasurement)
        mMeasurement = mVideoAnalysisMeasurement;
    else if (mUserEnteredMeasurement)
        mMeasurement = mUserEnteredMeasurement;
    else
        mMeasurement = nullptr;
    // A failed attach keeps the previous mBoundSource, which OnMeasurementReleased still needs
    // after the measurement pointers are cleared.
    if (mMeasurement)
        mBoundSource = mMeasurement;
    return mMeasurement != nullptr;
}

void ZDepositoryDataStorage::Subscribe()
{
    if (!mMeasurement)
        return;
    mMeasurement->Deleted.AddHandler(ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnMeasurementDeleted));
    mMeasurement->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnDataSetDeleted));
    mMeasurement->DataSetUndeleted.AddHandler(
        ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnDataSetUndeleted));
    mMeasurement->DisplayTextChanged.AddHandler(
        ZOneArgDelegate(this, &ZDepositoryDataStorage::OnDisplayTextChanged));
    SubscribeDataSet();
}

// Leaves DataSetUndeleted connected on purpose of its use: through it the storage still hears that
// its data set has come back.
void ZDepositoryDataStorage::UnsubscribeMeasurement()
{
    if (!mMeasurement)
        return;
    mMeasurement->Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnMeasurementDeleted));
    mMeasurement->DataSetDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnDataSetDeleted));
    mMeasurement->DisplayTextChanged.RemoveHandler(
        ZOneArgDelegate(this, &ZDepositoryDataStorage::OnDisplayTextChanged));
}

void ZDepositoryDataStorage::SubscribeDataSet()
{
    ZDataSet* dataSet = mMeasurement ? mMeasurement->GetDataSet(mDataSetId) : nullptr;
    // The same data set again, null included, needs no work; this keeps repeated calls through
    // Rebind from connecting its handlers twice.
    if (dataSet == mSubscribedDataSet)
        return;
    UnsubscribeDataSet();
    mSubscribedDataSet = dataSet;
    if (dataSet) {
        dataSet->DataSetChanged.AddHandler(ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnDataChanged));
        dataSet->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnSymbolChanged));
    }
}

void ZDepositoryDataStorage::UnsubscribeDataSet()
{
    // The data set may have gone with its measurement; only a live measurement's data set is touched.
    if (mSubscribedDataSet && mMeasurement && mMeasurement->GetDataSet(mDataSetId) == mSubscribedDataSet) {
        mSubscribedDataSet->DataSetChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnDataChanged));
        mSubscribedDataSet->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnSymbolChanged));
    }
    // Forgotten even when the handlers could not be removed, so that a pointer to a destroyed data
    // set is not kept.
    mSubscribedDataSet = nullptr;
}

// Finds the measurement again by its id after OnMeasurementDeleted has cleared the pointers, and
// picks up a data set object that has changed. A repository other than the one bound to is not
// searched, since the id belongs to the old one.
void ZDepositoryDataStorage::Rebind()
{
    if (!mMeasurement) {
        if (!mRepository || mRepository != ZDataRepository::Instance())
            return;
        ZData::IDataSource* source = mRepository->GetVideoAnalysisMeasurement(mMeasurementId);
        if (!source)
            source = mRepository->GetMeasurement(mMeasurementId);
        if (!Attach(source))
            return;
    }
    Subscribe();
}

// Looked up by id at each call, not cached, because the object can be replaced or go away between
// calls. Null means no measurement or a deleted data set, and callers must check for it.
ZDataSet* ZDepositoryDataStorage::DataSet()
{
    return mMeasurement && !mDataSetDeleted ? mMeasurement->GetDataSet(mDataSetId) : nullptr;
}

// Takes the data set out, and the measurement too when this was its last live storage. With two
// live storages the first Delete lowers the count from 2 to 1 and removes just its data set; the
// second reaches 0 and removes the measurement. The reference is kept, so the measurement can
// still be brought back while this storage exists.
void ZDepositoryDataStorage::Delete()
{
    if (mMeasurement) {
        // Disconnected first so that OnDataSetDeleted does not run for our own deletion.
        // mDataSetDeleted then stays false, which is how Undelete knows that the data set is its
        // to restore.
        UnsubscribeMeasurement();
        if (!mDataSetDeleted) {
            // Must precede the deletion: the handlers can be removed only while the measurement
            // still finds the data set.
            UnsubscribeDataSet();
            if (mVideoAnalysisMeasurement)
                mVideoAnalysisMeasurement->DeleteRunDataSet(mDataSetId, true);
            else
                mUserEnteredMeasurement->DeleteDataSet(mDataSetId, true);
        }
    }
    if (mLive) {
        mLive = false;
        // With the measurement already gone the count still drops, but there is nothing left to
        // delete.
        if (!StorageUncount(StorageLiveStorages(), mCountedId) && mRepository && mMeasurement)
            mRepository->DeleteDataSource(mMeasurementId, true);
    }
    mMeasurement = nullptr;
    mVideoAnalysisMeasurement = nullptr;
    mUserEnteredMeasurement = nullptr;
}

// Reverses Delete and does nothing for a storage that is still live. If the measurement cannot be
// attached, mLive stays false and a later call can try again.
void ZDepositoryDataStorage::Undelete()
{
    if (!mRepository || mLive)
        return;
    if (!mMeasurement) {
        // The measurement has to be back before the lookup below, and before its data set can be
        // restored.
        mRepository->UndeleteDataSource(mMeasurementId);
        ZData::IDataSource* source = mRepository->GetVideoAnalysisMeasurement(mMeasurementId);
        if (!source)
            source = mRepository->GetMeasurement(mMeasurementId);
        if (!Attach(source))
            return;
    }
    mMeasurement->Deleted.AddHandler(ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnMeasurementDeleted));
    mMeasurement->DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &ZDepositoryDataStorage::OnDataSetDeleted));
    mMeasurement->DisplayTextChanged.AddHandler(
        ZOneArgDelegate(this, &ZDepositoryDataStorage::OnDisplayTextChanged));
    // A data set that was deleted on its own, before Delete, stays deleted; OnDataSetUndeleted
    // takes care of its return.
    if (!mDataSetDeleted) {
        if (!mMeasurement->GetDataSet(mDataSetId)) {
            if (mVideoAnalysisMeasurement)
                mVideoAnalysisMeasurement->UndeleteDataSet(mDataSetId);
            else
                mUserEnteredMeasurement->UndeleteDataSet(mDataSetId);
        }
        SubscribeDataSet();
    }
    ++StorageLiveStorages()[mCountedId];
    mLive = true;
}

uint32_t ZDepositoryDataStorage::GetRunNumber()
{
    ZDataSet* dataSet = DataSet();
    return dataSet && dataSet->IsRunDataSet() ? dataSet->GetDataGroupNumber() : UserEnteredRun;
}

QString ZDepositoryDataStorage::GetLabel()
{
    if (!mMeasurement)
        return QString();
    return mVideoAnalysisMeasurement ? mVideoAnalysisMeasurement->GetObjectName()
                                     : mMeasurement->GetShortName();
}

void ZDepositoryDataStorage::SetLabel(const QString& label)
{
    if (mVideoAnalysisMeasurement)
        mVideoAnalysisMeasurement->SetObjectName(label);
    else if (ZDataSet* dataSet = DataSet())
        dataSet->SetName(label);
}

unsigned int ZDepositoryDataStorage::GetCount()
{
    ZDataSet* dataSet = DataSet();
    return dataSet ? dataSet->GetCount() : 0;
}

void ZDepositoryDataStorage::SetPointAt(unsigned int index, double time, double value)
{
    Rebind();
    if (ZDataSet* dataSet = DataSet())
        dataSet->SetValueAt(
            index, ZDataValue::MakeSet(time), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
}

// Without a data set the caller's value is left as it was, so it should be initialised; an unset
// cell gives NaN.
void ZDepositoryDataStorage::GetValueAt(unsigned int index, double& value)
{
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    ZDataValue read;
    dataSet->GetValue(index, read);
    value = StorageRead(read);
}

void ZDepositoryDataStorage::ClearData()
{
    ZDataSet* dataSet = DataSet();
    // The check for rows is needed: on an empty data set the unsigned count minus 1 would wrap to
    // 4294967295.
    if (dataSet && dataSet->GetCount() > 0) {
        QUuid id;
        dataSet->DeleteData(id, 0, dataSet->GetCount() - 1, false);
    }
}

// The unit is remembered even when there is no measurement to pass it to.
void ZDepositoryDataStorage::SetUnit(int unit)
{
    mUnit = unit;
    if (mMeasurement)
        mMeasurement->SetGenericTypeAndUnit(mMeasurement->GetGenericType(), unit, true, 0);
}

void ZDepositoryDataStorage::AppendUserValue(double value)
{
    Rebind();
    ZDataSet* dataSet = DataSet();
    if (!dataSet || IsVideo())
        return;
    // The row number serves as the time: with two rows stored, the new value gets time 2.
    dataSet->AppendValue(
        ZDataValue::MakeSet(dataSet->GetCount()), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
}

// Gives the first row whose time lies within the tolerance, or -1. Scans the rows one by one, as
// they may be out of order; unset times are skipped.
int ZDepositoryDataStorage::IndexOfTime(double time)
{
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return -1;
    uint32_t count = dataSet->GetCount();
    QVector<ZDataValue> times;
    dataSet->GetIndependentValues(0, count, times);
    for (int i = 0; i < times.size(); ++i)
        if (times[i].IsSet() && std::abs(times[i].GetValue() - time) <= ZDataValue::Tolerance)
            return i;
    return -1;
}

// For video data, overwrites the row of an equal time or inserts a new row by time; user-entered
// data is appended as it comes.
void ZDepositoryDataStorage::AddPoint(double time, double value)
{
    Rebind();
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    if (!IsVideo()) {
        dataSet->AppendValue(
            ZDataValue::MakeSet(time), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        return;
    }
    uint32_t count = dataSet->GetCount();
    QVector<ZDataValue> times;
    dataSet->GetIndependentValues(0, count, times);
    int at = times.size();
    for (int i = 0; i < times.size(); ++i) {
        const double each = StorageRead(times[i]);
        // Tested before the comparison below: a stored time that is larger by less than the
        // tolerance is the same row, and must not be taken for the next one.
        if (std::abs(each - time) <= ZDataValue::Tolerance) {
            dataSet->SetValueAt(
                i, ZDataValue::MakeSet(time), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
            return;
        }
        if (each > time) {
            at = i;
            break;
        }
    }
    if (at == times.size()) {
        dataSet->AppendValue(
            ZDataValue::MakeSet(time), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
        return;
    }
    // Inserted by time: the later points go and come back after it.
    QVector<double> allTimes;
    QVector<double> allValues;
    // Read before the deletion, which takes these rows away. With times 0, 1 and 3 stored and 2
    // added, at is 2: row 2 is deleted, then 2 and 3 are appended.
    ReadAll(allTimes, allValues);
    QVector<ZDataValue> independents { ZDataValue::MakeSet(time) };
    QVector<ZDataValue> dependents { ZDataValue::MakeSet(value) };
    for (int i = at; i < allTimes.size(); ++i) {
        independents.append(ZDataValue::MakeSet(allTimes[i]));
        dependents.append(ZDataValue::MakeSet(allValues[i]));
    }
    QUuid id;
    dataSet->DeleteData(id, at, dataSet->GetCount() - 1, false);
    dataSet->AppendValues(independents, dependents, ZDataSet::EditPolicy::Forced);
}

// The quick way for points that arrive in order: it reads one stored row instead of the whole
// track. False means nothing was written, and the point needs AddPoint instead.
bool ZDepositoryDataStorage::AppendAfterLast(double time, double value)
{
    Rebind();
    ZDataSet* dataSet = DataSet();
    if (!dataSet || !std::isfinite(time))
        return false;
    const uint32_t count = dataSet->GetCount();
    if (IsVideo() && count > 0) {
        QVector<ZDataValue> last;
        uint32_t one = 1;
        dataSet->GetIndependentValues(count - 1, one, last);
        // Written as a negated greater-than so that a NaN in the last row also refuses the append.
        if (last.size() != 1 || !(time - StorageRead(last[0]) > ZDataValue::Tolerance))
            return false;
    }
    dataSet->AppendValue(ZDataValue::MakeSet(time), ZDataValue::MakeSet(value), ZDataSet::EditPolicy::Forced);
    return true;
}

// Adds many points with at most one deletion and one append, where AddPoint would rewrite the tail
// for each. The times must be ascending and distinct, because new ones are merged in the order
// given and not compared with each other. The longer vector's surplus is ignored.
void ZDepositoryDataStorage::AddPoints(const QVector<double>& times, const QVector<double>& values)
{
    Rebind();
    const int count = std::min(times.size(), values.size());
    QVector<double> oldTimes;
    QVector<double> oldValues;
    if (IsVideo() && count > 1)
        ReadAll(oldTimes, oldValues);
    // Rows stored out of time order (edits of others) take the row-by-row way.
    const bool sorted = std::is_sorted(oldTimes.cbegin(), oldTimes.cend())
        && std::none_of(oldTimes.cbegin(), oldTimes.cend(), [](double t) { return std::isnan(t); });
    // The binary searches below need ordered times. NaN is ruled out separately above, as it can
    // slip through an ordering check.
    if (!IsVideo() || count < 2 || !sorted) {
        for (int i = 0; i < count; ++i)
            AddPoint(times[i], values[i]);
        return;
    }
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    // A time already stored has its row's value replaced in place; the others are merged in.
    QVector<double> insertTimes;
    QVector<double> insertValues;
    for (int i = 0; i < count; ++i) {
        // Searching from the time less the tolerance finds the first stored row that could match,
        // including one slightly earlier than the new time.
        const auto near
            = std::lower_bound(oldTimes.cbegin(), oldTimes.cend(), times[i] - ZDataValue::Tolerance);
        if (near != oldTimes.cend() && std::abs(*near - times[i]) <= ZDataValue::Tolerance) {
            const int row = int(near - oldTimes.cbegin());
            dataSet->SetValueAt(uint32_t(row), ZDataValue::MakeSet(times[i]), ZDataValue::MakeSet(values[i]),
                ZDataSet::EditPolicy::Forced);
            // The local copies follow the replacement, since rows after the first inserted one are
            // written back from them.
            oldTimes[row] = times[i];
            oldValues[row] = values[i];
        } else {
            insertTimes.append(times[i]);
            insertValues.append(values[i]);
        }
    }
    if (insertTimes.isEmpty())
        return;
    // The rows after the first new one go and come back merged with the new ones.
    const int at
        = int(std::upper_bound(oldTimes.cbegin(), oldTimes.cend(), insertTimes.front()) - oldTimes.cbegin());
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    // Merges two ordered lists. With 0, 1, 2, 3 stored and 1.5, 2.5 new, at is 2 and the merged
    // tail is 1.5, 2, 2.5, 3; stored rows 2 and 3 are then deleted and the four appended.
    for (int old = at, added = 0; old < oldTimes.size() || added < insertTimes.size();) {
        const bool takeOld
            = added == insertTimes.size() || (old < oldTimes.size() && oldTimes[old] < insertTimes[added]);
        independents.append(ZDataValue::MakeSet(takeOld ? oldTimes[old] : insertTimes[added]));
        // The indices advance here, after the time of the same row has been taken above; swapping
        // the two lines would pair times with the wrong values.
        dependents.append(ZDataValue::MakeSet(takeOld ? oldValues[old++] : insertValues[added++]));
    }
    // When every stored time precedes the new ones there is no tail, and the last index would lie
    // before the first.
    if (at < oldTimes.size()) {
        QUuid id;
        dataSet->DeleteData(id, uint32_t(at), dataSet->GetCount() - 1, false);
    }
    dataSet->AppendValues(independents, dependents, ZDataSet::EditPolicy::Forced);
}

void ZDepositoryDataStorage::RemovePointAt(double time)
{
    const int index = IndexOfTime(time);
    if (index >= 0)
        if (ZDataSet* dataSet = DataSet()) {
            QUuid id;
            dataSet->DeleteData(id, index, index, false);
        }
}

// Removes the rows whose time matches one of the given times, which must be ascending for the
// binary search. Neighbouring rows go in one deletion.
void ZDepositoryDataStorage::RemovePointsAt(const QVector<double>& times)
{
    ZDataSet* dataSet = DataSet();
    if (!dataSet || times.isEmpty())
        return;
    uint32_t count = dataSet->GetCount();
    QVector<ZDataValue> stored;
    dataSet->GetIndependentValues(0, count, stored);
    QVector<int> rows;
    for (int i = 0; i < stored.size(); ++i) {
        if (!stored[i].IsSet())
            continue;
        const double time = stored[i].GetValue();
        const auto near = std::lower_bound(times.cbegin(), times.cend(), time - ZDataValue::Tolerance);
        if (near != times.cend() && std::abs(*near - time) <= ZDataValue::Tolerance)
            rows.append(i);
    }
    // From the last stretch back, so that the rows before it keep their indices.
    for (int last = rows.size() - 1; last >= 0;) {
        // For matching rows 2, 3, 4 and 7 the first pass deletes 7 to 7 and the second 2 to 4.
        int first = last;
        while (first > 0 && rows[first - 1] == rows[first] - 1)
            --first;
        QUuid id;
        dataSet->DeleteData(id, unsigned(rows[first]), unsigned(rows[last]), false);
        last = first - 1;
    }
}

// Unlike the deletions with a local id, this one hands the id to the caller, who can pass it to
// UndoDelete.
void ZDepositoryDataStorage::DeleteRange(QUuid& id, unsigned int first, unsigned int last)
{
    if (ZDataSet* dataSet = DataSet())
        dataSet->DeleteData(id, first, last, true);
}

void ZDepositoryDataStorage::ReplaceData(const QVector<double>& times, const QVector<double>& values)
{
    Rebind();
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    if (dataSet->GetCount() > 0) {
        QUuid id;
        dataSet->DeleteData(id, 0, dataSet->GetCount() - 1, false);
    }
    // Raised between clearing and writing, so listeners can drop their old points before the new
    // ones are announced. The range runs to the largest index and so covers any row.
    DataReplaced.Raise(0, std::numeric_limits<uint32_t>::max());
    WriteValues(times, values, true);
}

// Keeps the rows before the first one and makes the given rows the new end. With 10 rows, first 4
// and 3 points, rows 4 to 6 are overwritten and 7 to 9 deleted. Empty input just cuts the data at
// the first row.
void ZDepositoryDataStorage::ReplaceRowsFrom(
    unsigned int first, const QVector<double>& times, const QVector<double>& values)
{
    Rebind();
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    // Limited to the row count, so that no gap can arise between the kept rows and the new ones.
    first = std::min(first, dataSet->GetCount());
    const int count = std::min(times.size(), values.size());
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    for (int i = 0; i < count; ++i) {
        independents.append(ZDataValue::MakeSet(times[i]));
        dependents.append(ZDataValue::MakeSet(values[i]));
    }
    if (count > 0)
        dataSet->WriteBlocks(first, independents, dependents, ZDataSet::EditPolicy::Forced);
    const uint32_t end = first + uint32_t(count);
    if (dataSet->GetCount() > end) {
        QUuid id;
        dataSet->DeleteData(id, end, dataSet->GetCount() - 1, false);
    }
}

void ZDepositoryDataStorage::WriteValues(
    const QVector<double>& times, const QVector<double>& values, bool withTimes)
{
    Rebind();
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    // The shorter vector limits the write even when the times are not used, so callers must pass
    // as many times as values.
    const int count = std::min(times.size(), values.size());
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    QStringList listed;
    for (int i = 0; i < count; ++i) {
        // For video data without times the row number stands in for the time.
        independents.append(ZDataValue::MakeSet(withTimes || !IsVideo() ? times[i] : double(i)));
        dependents.append(ZDataValue::MakeSet(values[i]));
        listed.append(QString::number(values[i]));
    }
    if (!IsVideo())
        qDebug().noquote() << listed.join(QLatin1Char(' '));
    // With enough rows present only the values are written and the stored times stay: 3 values
    // over 5 rows change rows 0 to 2. With fewer rows the times 0, 1, 2 are written as well.
    if (IsVideo() && !withTimes && dataSet->GetCount() >= uint32_t(count)) {
        dataSet->WriteDependentValues(0, dependents);
        return;
    }
    dataSet->WriteBlocks(0, independents, dependents, ZDataSet::EditPolicy::Forced);
}

void ZDepositoryDataStorage::ReadAll(QVector<double>& times, QVector<double>& values)
{
    times.clear();
    values.clear();
    ZDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    uint32_t count = dataSet->GetCount();
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    dataSet->GetIndependentValues(0, count, independents);
    // Set afresh for the second read rather than relying on what the first call left in the
    // variable.
    count = dataSet->GetCount();
    dataSet->GetValues(0, count, dependents);
    // Cut to the shorter result, so both vectors come out with the same length and equal positions
    // belong together.
    const int n = std::min(independents.size(), dependents.size());
    for (int i = 0; i < n; ++i) {
        times.append(StorageRead(independents[i]));
        values.append(StorageRead(dependents[i]));
    }
}

void ZDepositoryDataStorage::GetValues(QVector<double>& values)
{
    Rebind();
    QVector<double> times;
    ReadAll(times, values);
}

void ZDepositoryDataStorage::GetTimesAndValuesForFrames(QVector<double>& times, QVector<double>& values)
{
    GetTimesAndValues(times, values);
}

void ZDepositoryDataStorage::GetTimesAndValues(QVector<double>& times, QVector<double>& values)
{
    Rebind();
    ReadAll(times, values);
    // User-entered rows are reported by position, whatever time is stored with them.
    if (!IsVideo())
        for (int i = 0; i < times.size(); ++i)
            times[i] = i;
}

// When no row has this time the id is left unchanged, as nothing was deleted.
void ZDepositoryDataStorage::DeletePointAt(QUuid& id, double time)
{
    const int index = IndexOfTime(time);
    if (index >= 0)
        DeleteRange(id, index, index);
}

void ZDepositoryDataStorage::DeleteAllPoints(QUuid& id)
{
    const unsigned int count = GetCount();
    if (count > 0)
        DeleteRange(id, 0, count - 1);
}

void ZDepositoryDataStorage::UndoDelete(const QUuid& id)
{
    if (ZDataSet* dataSet = DataSet())
        dataSet->RecoverDeletion(id);
}

QColor ZDepositoryDataStorage::GetColor()
{
    ZDataSet* dataSet = DataSet();
    return dataSet ? QColor::fromRgba(dataSet->GetColor()) : QColor(Qt::white);
}

void ZDepositoryDataStorage::GetExclusionMap(QMap<double, bool>& map)
{
    map.clear();
    // The usual track has no excluded row: nothing to read then.
    ZDataSet* excluding = DataSet();
    if (!excluding || !excluding->HasExclusions())
        return;
    QVector<double> times;
    QVector<double> values;
    ReadAll(times, values);
    ZDataSet* dataSet = DataSet();
    // An empty map means no exclusions; otherwise rows that are not excluded are listed too, with
    // false. Of rows with an equal time the first one counts.
    for (int i = 0; dataSet && i < times.size(); ++i)
        if (!map.contains(times[i]))
            map.insert(times[i], dataSet->HasExclusionsIn(i, i));
}

// Reads an inclusive range cut to the rows that exist: -1 to 10 on 4 rows gives rows 0 to 3. A
// range wholly outside gives empty vectors.
void ZDepositoryDataStorage::ReadRows(int first, int last, QVector<double>& times, QVector<double>& values)
{
    times.clear();
    values.clear();
    ZDataSet* dataSet = DataSet();
    // A negative last index is turned away before the cast to unsigned, which would make it a huge
    // row number.
    if (!dataSet || last < 0)
        return;
    const uint32_t total = dataSet->GetCount();
    const uint32_t from = uint32_t(std::max(first, 0));
    // Also catches the empty data set, for which total minus 1 below would wrap around.
    if (from >= total || uint32_t(last) < from)
        return;
    const uint32_t to = std::min(uint32_t(last), total - 1);
    QVector<ZDataValue> independents;
    QVector<ZDataValue> dependents;
    uint32_t count = to - from + 1;
    dataSet->GetIndependentValues(from, count, independents);
    count = to - from + 1;
    dataSet->GetValues(from, count, dependents);
    const int n = std::min(independents.size(), dependents.size());
    times.reserve(n);
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        times.append(StorageRead(independents[i]));
        values.append(StorageRead(dependents[i]));
    }
}

QMap<double, double> ZDepositoryDataStorage::ReadMap(int first, int last)
{
    // Only the rows asked for: a track written a row at a time announces each, and reading every row
    // for each made a tracking run quadratic in its frames.
    QMap<double, double> points;
    QVector<double> times;
    QVector<double> values;
    ReadRows(first, last, times, values);
    // Rows sharing a time collapse into one entry, the last of them winning.
    for (int i = 0; i < times.size(); ++i)
        points.insert(times[i], values[i]);
    return points;
}

void ZDepositoryDataStorage::OnMeasurementDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&)
{
    // Has to run while mMeasurement is still set, because it looks the data set up through it.
    // mLive is not touched: Rebind can attach again if the measurement returns.
    UnsubscribeDataSet();
    mMeasurement = nullptr;
    mVideoAnalysisMeasurement = nullptr;
    mUserEnteredMeasurement = nullptr;
}

void ZDepositoryDataStorage::OnDataSetDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs& args)
{
    // The event covers each data set of the measurement, other runs included, so foreign ids are
    // ignored.
    if (args.mDataSetID != mDataSetId)
        return;
    UnsubscribeDataSet();
    mDataSetDeleted = true;
}

void ZDepositoryDataStorage::OnDataSetUndeleted(
    ZData::IDataMeasurement&, ZData::ZDataSetUndeletedEventArgs& args)
{
    if (args.mDataSetID != mDataSetId)
        return;
    // Cleared before Rebind, so that DataSet gives the restored data set again to whatever runs
    // from there on.
    mDataSetDeleted = false;
    Rebind();
}

void ZDepositoryDataStorage::OnSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    ColorChanged.Raise(QColor::fromRgba(args.mSymbol.GetColor()));
}

void ZDepositoryDataStorage::OnDisplayTextChanged(ZData::IDataSource&)
{
    if (mVideoAnalysisMeasurement)
        LabelChanged.Raise(this, mVideoAnalysisMeasurement->GetObjectName());
}

// Turns row-based changes of the data set into the time-based events of the storage. The rows are
// read back at this moment, so the events carry what is stored now.
void ZDepositoryDataStorage::OnDataChanged(ZDataSet&, ZData::ZDataChangedEventArgs& args)
{
    Rebind();
    switch (args.mChangeType) {
    case ZData::ChangeAppended:
    case ZData::ChangeInserted: {
        const QMap<double, double> points = ReadMap(args.mFirstIndex, args.mLastIndex);
        if (!points.isEmpty())
            PointsAdded.Raise(points);
        break;
    }
    case ZData::ChangeModified:
        if (!mMuteModified)
            PointsModified.Raise(ReadMap(args.mFirstIndex, args.mLastIndex));
        break;
    case ZData::ChangeDeleted:
        // Reported by row index, unlike the other changes: the rows are gone, and their times can
        // no longer be read.
        PointsDeleted.Raise(unsigned(args.mFirstIndex), unsigned(args.mLastIndex));
        break;
    case ZData::ChangeAttributeExclusion: {
        QMap<double, bool> flags;
        QVector<double> times;
        QVector<double> values;
        ReadRows(args.mFirstIndex, args.mLastIndex, times, values);
        ZDataSet* dataSet = DataSet();
        // The same lower limit as in ReadRows, so that entry i of the times belongs to row first +
        // i; with a first index of 5, entry 0 is row 5.
        const int first = std::max(args.mFirstIndex, 0);
        for (int i = 0; dataSet && i < times.size(); ++i)
            flags.insert(times[i], dataSet->HasExclusionsIn(uint32_t(first + i), uint32_t(first + i)));
        ExclusionChanged.Raise(flags);
        break;
    }
    default:
        break;
    }
}
