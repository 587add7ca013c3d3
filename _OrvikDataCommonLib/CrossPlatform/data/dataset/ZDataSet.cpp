/*
 * Holds a data set as an ordered list of segments that share one run of indexes, and answers for
 * the whole set by walking them. Reads take the read lock. Changes take the write lock and pass
 * WriteGranted, which counts the write and first settles any storage borrowed from another data
 * set. Names, times and recording mode come from the run's parameters when the set belongs to a
 * run, with own fields as fallback for the name. Changes go out as events, and the container hears
 * of filter changes and storage failures.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataAnnouncement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDateTime>
#include <QDebug>

using namespace ZData;

const QUuid ZDataSet::StandardDataSetID = QUuid(QStringLiteral("{dda94ba9-0a86-441f-bf48-b4db4dbf23e8}"));

// Starts with one segment that takes over both storages, so there is a segment to read and to
// write at once. The container is only pointed to: the destructor does not delete it.
ZDataSet::ZDataSet(const QUuid& id, const uint32_t& dataGroupNumber, int dataGroup, bool readOnly,
    int indVarType, IDataStorage* independentStorage, IDataStorage* dependentStorage,
    IDataSetContainer* container)
    : mDataSetID(id)
    , mDataGroupNumber(dataGroupNumber)
    , mDataGroup(dataGroup)
    , mContainer(container)
    , mIndVarType(indVarType)
    , mReadOnly(readOnly)
{
    ZDataSegment* segment = CreateSegment(dependentStorage, independentStorage);
    mSegments.append(segment);
    mWriteSegment = mReadSegment = segment;
    FollowParameterChanges();
}

// Makes a set without segments. The methods here that look at the first or last segment therefore
// test for an empty list before they do.
ZDataSet::ZDataSet(IDataSetContainer* container)
    : mContainer(container)
{
}

ZDataSet::~ZDataSet()
{
    // Raised before the lock is taken and while the segments still exist, so handlers can still
    // read the data set.
    if (DataSetDeleted.HandlerCount() > 0) {
        ZDataSetDeletedEventArgs args(mDataSetID, this, false);
        DataSetDeleted.Raise(*this, args);
    }
    // The event handler host drops the subscription to a replay control that still exists.
    WriteLocker lock(mLock);
    // Destroyed all the same: the segments must go with their owner.
    WriteGranted(lock, "~ZDataSet", Borrowed::Kept);
    // A read segment outside the list would not be reached by the loop below, so it is deleted on
    // its own. The pointers are cleared before the loop so that neither is left pointing at a
    // deleted segment.
    if (mReadSegment != mWriteSegment && !mSegments.contains(mReadSegment))
        delete mReadSegment;
    mReadSegment = mWriteSegment = nullptr;
    while (!mSegments.isEmpty())
        delete mSegments.takeFirst();
    mDataSetID = QUuid();
}

// Segments

// The same storage given for both sides serves both (see ZDataSegment); the constructor, AppendSegment and
// ReplaceStorage come here.
ZDataSegment* ZDataSet::CreateSegment(IDataStorage* dependent, IDataStorage* independent)
{
    // The new segment is numbered but not added to the list; the caller appends it, and must do so
    // before it makes another, or both would get the same start index.
    auto* segment = new ZDataSegment(dependent, independent, this);
    if (mSegments.isEmpty())
        segment->SetStartIndex(0);
    else {
        const ZDataSegment* last = mSegments.last();
        // Start plus count also works when the last segment is empty, where its end index would be
        // 0xFFFFFFFF. A last segment that starts at 100 with 50 values gives 150; with no values
        // it gives 100 again.
        segment->SetStartIndex(last->GetStartIndex() + last->GetCount());
    }
    return segment;
}

// Both storages change hands whatever the outcome, so the caller must not use or delete them after
// a refusal. The new segment becomes the one for reading and for writing.
void ZDataSet::AppendSegment(IDataStorage* dependent, IDataStorage* independent)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "AppendSegment")) {
        // The data set owns what it is given, also when it refuses it.
        delete dependent;
        // The same storage may stand for both sides; without this test it would be deleted twice.
        if (independent != dependent)
            delete independent;
        return;
    }
    ZDataSegment* segment = CreateSegment(dependent, independent);
    mSegments.append(segment);
    mWriteSegment = mReadSegment = segment;
}

// Closes the gaps in the numbering after a segment has gone or counts have changed. Counts of 3, 0
// and 4 give the start indexes 0, 3 and 3: an empty segment shares its start with the next one.
// Storages are not touched, so borrowed ones may stay borrowed.
void ZDataSet::RenumberSegments()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "RenumberSegments", Borrowed::Kept))
        return;
    uint32_t next = 0;
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        segment->SetStartIndex(next);
        next += segment->GetCount();
    }
}

// The first segment speaks for all of them. Only an empty list gives 0; a first segment without a
// dependent storage counts as numbers.
int ZDataSet::GetCacheKind() const
{
    if (mSegments.isEmpty())
        return 0;
    const IDataStorage* dependent = mSegments.first()->GetDependentStorage();
    return dependent && dependent->IsText() ? -1 : 1;
}

// Gives -1 when there is no segment or the first one has no independent storage.
int ZDataSet::GetIndependentStorageType() const
{
    ReadLocker lock(mLock);
    const IDataStorage* independent
        = mSegments.isEmpty() ? nullptr : mSegments.first()->GetIndependentStorage();
    return independent ? independent->GetStorageType() : -1;
}

bool ZDataSet::IsFixedRateRecording()
{
    return IsIndependentEvenlySpaced() && mContainer && mContainer->IsFixedRate(mDataSetID);
}

ZDataSegment* ZDataSet::FindSegment(uint32_t index) const
{
    if (index == NoIndex)
        return nullptr;
    for (ZDataSegment* segment : mSegments)
        if (segment->Holds(index))
            return segment;
    return nullptr;
}

// Deletes the segment, so the caller's pointer is dead afterwards. A segment that is not in the
// list is left alone and not deleted.
void ZDataSet::RemoveSegment(ZDataSegment* segment)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "RemoveSegment", Borrowed::Kept))
        return;
    if (!mSegments.removeOne(segment))
        return;
    if (segment == mWriteSegment) {
        // Compared before the write segment moves on: a read segment that was the same one has to
        // follow it, or it would point at the segment deleted below.
        const bool same = mReadSegment == mWriteSegment;
        mWriteSegment = mSegments.isEmpty() ? nullptr : mSegments.last();
        if (same)
            mReadSegment = mWriteSegment;
    }
    delete segment;
    // Takes the write lock a second time on this thread, which the recursive lock allows. With
    // counts of 10, 20 and 5, removing the middle segment moves the last one from start 30 to 10.
    RenumberSegments();
}

// Every change goes through here right after asking for the lock, and must stop on false. Kept is
// for work that leaves stored values alone, Emptied for work that discards them anyway, so that no
// copy need be made; otherwise each borrowed storage is copied first, since writing to it would
// change the other data set too.
bool ZDataSet::WriteGranted(
    const ZRecursiveReadWriteLock::WriteLocker& lock, const char* operation, Borrowed borrowed)
{
    if (!lock.IsLocked()) {
        qWarning(
            "ZDataSet::%s : the write lock was refused, since this thread holds a read lock; nothing changed",
            operation);
        ZRecursiveReadWriteLock::ReportRefusedWrite(operation);
        return false;
    }
    // Counted before the borrowed storages are dealt with, so the count can rise although the
    // operation is then refused.
    mWrites.fetch_add(1, std::memory_order_acq_rel);
    if (borrowed == Borrowed::Kept)
        return true;
    for (ZDataSegment* segment : qAsConst(mSegments)) {
        if (!segment->BorrowsStorage())
            continue;
        if (borrowed == Borrowed::Emptied) {
            // When no empty storage of the kind can be made, control falls through to the copy
            // below, which costs more but serves as well.
            if (std::unique_ptr<IDataStorage> empty = EmptyStorageLike(*segment->GetDependentStorage())) {
                segment->LetGoOfBorrowedStorage(std::move(empty));
                continue;
            }
        }
        if (segment->OwnStorage() != NoError) {
            qWarning(
                "ZDataSet::%s : a storage shared with another data set could not be copied; nothing changed",
                operation);
            return false;
        }
    }
    return true;
}

// Falls back to the first segment when all are empty, so null means that there are no segments at
// all.
ZDataSegment* ZDataSet::FirstFilledSegment() const
{
    for (ZDataSegment* segment : mSegments)
        if (segment->GetCount() != 0)
            return segment;
    return mSegments.isEmpty() ? nullptr : mSegments.first();
}

// Keeps the kind of storage but none of its values. Room for the old count is reserved, and an
// interval storage keeps its interval. Null, for a kind not handled here or when CreateEmpty gives
// nothing, tells the caller to copy instead.
std::unique_ptr<IDataStorage> ZDataSet::EmptyStorageLike(IDataStorage& storage)
{
    if (auto* stored = dynamic_cast<ZStorageCacheBase*>(&storage)) {
        std::unique_ptr<ZStorageCacheBase> empty = stored->CreateEmpty();
        if (empty)
            empty->Reserve(stored->GetCount());
        return empty;
    }
    if (storage.GetStorageType() == IDataStorage::IntervalCache)
        return std::make_unique<ZIntervalCache>(storage.GetInterval());
    if (storage.GetStorageType() == IDataStorage::IndexCache)
        return std::make_unique<ZIndexCache>();
    return nullptr;
}

int ZDataSet::GetSegmentCount() const
{
    ReadLocker lock(mLock);
    return mSegments.size();
}

QStringList ZDataSet::GetValueFileNames() const
{
    ReadLocker lock(mLock);
    QStringList names;
    for (const ZDataSegment* segment : mSegments) {
        for (IDataStorage* storage : { segment->GetDependentStorage(), segment->GetIndependentStorage() }) {
            const auto* stored = dynamic_cast<const ZStorageCacheBase*>(storage);
            // Segments whose sides share a storage return the same pointer twice, so names already
            // in the list are passed over. A missing storage casts to null and is skipped.
            if (stored && !stored->GetSavedName().isEmpty() && !names.contains(stored->GetSavedName()))
                names << stored->GetSavedName();
        }
    }
    return names;
}

uint32_t ZDataSet::TotalCount() const
{
    uint32_t total = 0;
    for (const ZDataSegment* segment : mSegments)
        total += segment->GetCount();
    return total;
}

// While a replay runs, only the values it has reached count, unless the caller asks for the full
// count.
uint32_t ZDataSet::VisibleCount(bool full) const
{
    if (mSegments.isEmpty())
        return 0;
    if (!full && mReplayActive)
        return mReplayCount;
    return TotalCount();
}

// Returns the segments from the one holding first to the one holding last, in order. With segments
// 0 to 9 and 10 to 19, the range 5 to 12 gives both. When no segment holds first, the list is
// empty; when none holds last, it runs to the final segment.
QList<ZDataSegment*> ZDataSet::SegmentsOf(uint32_t first, uint32_t last) const
{
    QList<ZDataSegment*> segments;
    if (last < first || last == NoIndex)
        return segments;
    int i = 0;
    while (i < mSegments.size() && !mSegments.at(i)->Holds(first))
        ++i;
    for (; i < mSegments.size(); ++i) {
        segments.append(mSegments.at(i));
        if (mSegments.at(i)->Holds(last))
            break;
    }
    return segments;
}

// Info face

QVariant ZDataSet::ReadRunParameter(const QUuid& parameterId) const
{
    ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
    if (!control || GetDataGroup() != DataGroupRun)
        return QVariant();
    // The stored value, not the text forms shown to people.
    QVariant value(QStringLiteral("NoFormat"));
    if (control->GetRunParameterValue(value, mDataGroupNumber, parameterId) != 0)
        return QVariant();
    return value;
}

QString ZDataSet::GetName() const
{
    if (GetDataGroup() == DataGroupCalibrationRun) {
        IDataSourceServices* services = IDataSourceServices::Current();
        const QString name = services ? services->GetCalibrationRunName() : QString();
        // The name is a pattern: "Cal %1" with group number 3 becomes "Cal 3". Replacing, unlike
        // QString::arg, gives no warning for a pattern without the marker.
        return name.isEmpty() ? mName
                              : QString(name).replace(QLatin1String("%1"), QString::number(mDataGroupNumber));
    }
    const QString runName = ReadRunParameter(BuiltInParameterIds[RunNameParameter]).toString();
    return runName.isEmpty() ? mName : runName;
}

QDateTime ZDataSet::GetStartTime() const
{
    // A start time held by the set itself wins over the run's parameter; the stop time has no such
    // field.
    if (mStartTime.isValid())
        return mStartTime;
    return ReadRunParameter(BuiltInParameterIds[RunStartTimeParameter]).toDateTime();
}

QDateTime ZDataSet::GetStopTime() const
{
    return ReadRunParameter(BuiltInParameterIds[RunStopTimeParameter]).toDateTime();
}

ZData::IDataMeasurement* ZDataSet::GetMeasurement()
{
    return mContainer ? mContainer->GetMeasurement() : nullptr;
}

ZDataToken ZDataSet::GetToken()
{
    ZDataToken token;
    if (mContainer)
        mContainer->FillToken(token);
    // Set after the container has filled the token, so that this set's ID is the one that stays.
    token.SetDataSetID(mDataSetID);
    return token;
}

bool ZDataSet::MatchesToken(const ZDataToken& token)
{
    return mContainer && token.GetEUID() == mContainer->GetMeasurementID()
        && token.GetDataSetID() == mDataSetID;
}

// Made on first use, so a set that is never drawn needs no symbol. The preferred colour is applied
// only at that moment; later calls return the symbol as it stands.
const ZDataSymbol& ZDataSet::GetSymbol()
{
    if (!mSymbol) {
        // The run's symbol, as its data sets of other measurements have it.
        mSymbol = std::make_unique<ZDataSymbol>(ZDataSymbol::OfRun(mDataSetID));
        if (mContainer && mContainer->UsesPreferredColor())
            mSymbol->SetColor(static_cast<uint32_t>(mContainer->GetPreferredColorOrNone()));
    }
    return *mSymbol;
}

// Only the first storage is asked whether it is equally spaced; the others must report exactly the
// same interval, with no tolerance. The step from one segment to the next is not compared, so true
// does not rule out a gap between segments.
bool ZDataSet::EvenlySpaced(bool independent)
{
    ReadLocker lock(mLock);
    if (mSegments.isEmpty())
        return false;
    const auto storageOf = [independent](const ZDataSegment* segment) {
        return independent ? segment->GetIndependentStorage() : segment->GetDependentStorage();
    };
    const IDataStorage* first = storageOf(mSegments.first());
    if (!first || !first->IsEquallySpaced())
        return false;
    for (const ZDataSegment* segment : qAsConst(mSegments)) {
        const IDataStorage* storage = storageOf(segment);
        if (!storage || storage->GetInterval() != first->GetInterval())
            return false;
    }
    return true;
}

// 0.0 stands for not evenly spaced, so callers should not divide by the result unchecked.
double ZDataSet::Interval(bool independent)
{
    if (!EvenlySpaced(independent))
        return 0.0;
    ReadLocker lock(mLock);
    const ZDataSegment* first = mSegments.first();
    return independent ? first->GetIndependentStorage()->GetInterval()
                       : first->GetDependentStorage()->GetInterval();
}

bool ZDataSet::IsIndependentEvenlySpaced()
{
    return EvenlySpaced(true);
}

bool ZDataSet::IsDependentEvenlySpaced()
{
    return EvenlySpaced(false);
}

double ZDataSet::GetIndependentInterval()
{
    return Interval(true);
}

double ZDataSet::GetDependentInterval()
{
    return Interval(false);
}

bool ZDataSet::IsTimeSeries()
{
    return (mIndVarType == 1 || mIndVarType == 2) && GetRecordingMode() != 2;
}

// Each storage vouches for its own values only, so the joins between segments are checked here as
// well. A set without segments is not increasing.
bool ZDataSet::IsDependentIncreasing()
{
    ReadLocker lock(mLock);
    ZDataValue previousLast;
    for (int i = 0; i < mSegments.size(); ++i) {
        ZDataSegment* segment = mSegments.at(i);
        IDataStorage* dependent = segment->GetDependentStorage();
        // An empty last segment after others, such as one just appended, does not spoil the
        // answer. The test comes before the value reads, because with a count of 0 the position
        // count - 1 would wrap to 0xFFFFFFFF.
        if (i > 0 && i == mSegments.size() - 1 && dependent && dependent->GetCount() == 0)
            return true;
        if (!dependent || !dependent->IsIncreasing())
            return false;
        const uint32_t count = dependent->GetCount();
        ZDataValue first;
        ZDataValue last;
        if (dependent->GetValueAt(0, first) != NoError || dependent->GetValueAt(count - 1, last) != NoError)
            return false;
        // The first value of a segment must lie above the last value of the one before by more
        // than the tolerance; equal values at a join make the answer false.
        if (i > 0
            && CompareWithTolerance(first.GetRealValue(), previousLast.GetRealValue(), ValueTolerance) != 1)
            return false;
        previousLast = last;
    }
    return !mSegments.isEmpty();
}

bool ZDataSet::GetContainerFlag() const
{
    return mContainer && mContainer->GetFlag();
}

double ZDataSet::GetRecordedRate() const
{
    return mContainer ? mContainer->GetRecordedRate(mDataSetID) : 0.0;
}

bool ZDataSet::IsReplayActive() const
{
    ReadLocker lock(mLock);
    return mReplayActive;
}

bool ZDataSet::IsCollectingLive() const
{
    return mContainer && mContainer->IsCollectingLive() && IsCollecting();
}

// Takes the write lock although it only asks, so a thread that already holds a read lock is
// refused and gets false. The call also raises the write count.
bool ZDataSet::HasExclusions()
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "HasExclusions", Borrowed::Kept))
        return false;
    for (ZDataSegment* segment : qAsConst(mSegments))
        if (segment->HasExclusions())
            return true;
    return false;
}

bool ZDataSet::HasExclusionsIn(uint32_t first, uint32_t last)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "HasExclusionsIn", Borrowed::Kept))
        return false;
    // Narrowing to the segments of the range first means that a range starting outside the data
    // gives false.
    for (ZDataSegment* segment : SegmentsOf(first, last))
        if (segment->HasExclusionsIn(first, last))
            return true;
    return false;
}

bool ZDataSet::HasInclusionsIn(uint32_t first, uint32_t last)
{
    WriteLocker lock(mLock);
    if (!WriteGranted(lock, "HasInclusionsIn", Borrowed::Kept))
        return false;
    for (ZDataSegment* segment : SegmentsOf(first, last))
        if (segment->HasInclusionsIn(first, last))
            return true;
    return false;
}

// 0 covers no control, a set that is not a run, a failed read and a value that is not a number.
// IsTimeSeries treats it like any mode other than 2.
int ZDataSet::GetRecordingMode() const
{
    ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
    if (!control || GetDataGroup() != DataGroupRun)
        return 0;
    QVariant mode;
    if (control->GetParameterValue(mode, mDataSetID, BuiltInParameterIds[RecordingModeParameter]) != 0)
        return 0;
    return mode.toInt();
}

bool ZDataSet::IndependentSupportsOffset()
{
    ReadLocker lock(mLock);
    return !mSegments.isEmpty() && mSegments.first()->GetIndependentStorage()
        && mSegments.first()->GetIndependentStorage()->SupportsOffset();
}

bool ZDataSet::DependentSupportsOffset()
{
    ReadLocker lock(mLock);
    return !mSegments.isEmpty() && mSegments.first()->GetDependentStorage()
        && mSegments.first()->GetDependentStorage()->SupportsOffset();
}

// The first segment's offset stands for the whole set. 0.0 is also the answer without a segment or
// storage, so ask IndependentSupportsOffset to tell these apart.
double ZDataSet::GetIndependentOffset()
{
    ReadLocker lock(mLock);
    if (mSegments.isEmpty() || !mSegments.first()->GetIndependentStorage())
        return 0.0;
    return mSegments.first()->GetIndependentStorage()->GetOffset();
}

double ZDataSet::GetDependentOffset()
{
    ReadLocker lock(mLock);
    if (mSegments.isEmpty() || !mSegments.first()->GetDependentStorage())
        return 0.0;
    return mSegments.first()->GetDependentStorage()->GetOffset();
}

bool ZDataSet::IsStandardDataSet() const
{
    return mDataSetID != StandardDataSetID && mDataGroup != DataGroupCalibrationRun;
}

// Read filter

void ZDataSet::SetFilter(int mode, const QList<int>& list)
{
    mFilterMode = mode;
    // A list that shares its data with the current one is already equal, so the assignment is
    // spared. The container is told either way, also when neither mode nor list has changed.
    if (!mFilterList.isSharedWith(list))
        mFilterList = list;
    if (mContainer)
        mContainer->FilterChanged(mDataSetID);
}

int ZDataSet::GetFilter(QList<int>& list) const
{
    list = mFilterList;
    return mFilterMode;
}

void ZDataSet::SetFilterVector(int mode, const QVector<int>& list)
{
    SetFilter(mode, list.toList());
}

int ZDataSet::GetFilterVector(QVector<int>& list) const
{
    list = mFilterList.toVector();
    return mFilterMode;
}

void ZDataSet::ClearFilter()
{
    SetFilter(0, QList<int>());
}

// The scope object lives until the function returns and so covers both events. Both get the same
// argument object, so whatever a DataSetChanged handler changes in it is seen by the DataChanged
// handlers.
void ZDataSet::RaiseChange(ZDataChangedEventArgs& args)
{
    const ZDataAnnouncement::Scope announcing;
    DataSetChanged.Raise(*this, args);
    DataChanged.Raise(*this, args);
}

namespace {
bool IsReportedStorageFailure(uint32_t code)
{
    return code == FileSystemError || code == StorageBufferOverflow;
}
} // namespace

bool ZDataSet::ContainerCollecting() const
{
    return mContainer && mContainer->IsCollecting();
}

// Other error codes are dropped here without a word; callers can pass any result on, success
// included.
void ZDataSet::ReportStorageFailure(uint32_t code)
{
    if (mContainer && IsReportedStorageFailure(code))
        mContainer->OnStorageFailed(code);
}

void ZDataSet::Announce(uint32_t first, uint32_t last, int32_t changeType, bool dependentOnly)
{
    // The event carries signed indexes, so 0xFFFFFFFF arrives at the handlers as -1.
    ZDataChangedEventArgs args(
        int32_t(first), int32_t(last), changeType, false, ContainerCollecting(), dependentOnly);
    RaiseChange(args);
}

// Renaming and symbol

void ZDataSet::SetNameDirect(const QString& name)
{
    if (name == mName)
        return;
    // Stored before the events go out, so that handlers which look at the set find the new name.
    // An unchanged name raises nothing, which also ends a loop of handlers setting the same name.
    mName = name;
    ZDataSetNameChangedEventArgs args(name);
    NameChanged.Raise(*this, args);
    AnnounceRename();
}

// For a run known to the parameter control, the name is written there and mName stays as it is,
// since GetName asks the control first. No event is raised here on that path. A run the control
// does not know is renamed directly, but only under the conditions at the end; otherwise the call
// does nothing.
void ZDataSet::SetName(const QString& name)
{
    if (GetDataGroup() != DataGroupRun) {
        SetNameDirect(name);
        return;
    }
    if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
        control && control->HasRun(mDataGroupNumber)) {
        const int32_t result
            = control->SetValue(mDataGroupNumber, BuiltInParameterIds[RunNameParameter], QVariant(name));
        if (result != 0)
            qWarning().noquote() << "ZDataSet::SetName : run" << mDataGroupNumber << "keeps its name; code"
                                 << result;
        return;
    }
    ZData::IDataMeasurement* measurement = GetMeasurement();
    // The container needs no null test: GetMeasurement returns a measurement only when there is
    // one.
    if (measurement && measurement->GetSourceType() == 1001 && mContainer->AllowsRunDataSetRename())
        SetNameDirect(name);
}

void ZDataSet::AnnounceRename()
{
    if (ZData::IDataMeasurement* measurement = GetMeasurement()) {
        ZData::ZDataSetUndeletedEventArgs args(mDataSetID, this);
        measurement->DataSetRenamed.Raise(*measurement, args);
    }
}

void ZDataSet::SetSymbol(const ZDataSymbol& symbol)
{
    // An equal symbol raises no event. While no symbol has been made yet there is nothing to
    // compare with, so the first one set is announced even if it equals the run's.
    if (mSymbol && !(*mSymbol != symbol))
        return;
    // The existing object is assigned to, not replaced, so references handed out by GetSymbol stay
    // valid and show the new symbol.
    if (!mSymbol)
        mSymbol = std::make_unique<ZDataSymbol>();
    *mSymbol = symbol;
    ZDataSymbolChangedEventArgs args(*mSymbol);
    SymbolChanged.Raise(*this, args);
}
