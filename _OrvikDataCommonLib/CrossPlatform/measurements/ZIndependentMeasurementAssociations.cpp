// ZIndependentMeasurement: the followed measurements, the data sets kept in step with theirs, and the
// storage each one gets.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDateTime>
#include <QDebug>

#include <limits>
#include <utility>

namespace Types = SourceTypeCodes;

namespace {
// Data sets of a source that the following selects: the recorded ones and the kind's own.
constexpr int32_t FollowedDataSets = 5;
// Goes to CreateCache for storage that holds each value; the interval caches used for even spacing
// take no such tolerance.
constexpr double CacheEpsilon = 1e-9;

// The last two listed types are accepted only when the caller says it is a follower. A type not
// listed here is refused, so a new source type must be added before it can be followed.
bool IsFollowedType(int32_t type, bool follower)
{
    switch (type) {
    case Types::VideoSnapshotSource:
    case Types::SensorMeasurement:
    case Types::Calculation:
    case Types::VideoAnalysisMeasurement:
    case Types::ConfigurableMeasurement:
    case Types::SenseAndControlMeasurement:
        return true;
    case Types::TimeMeasurement:
    case Types::SnapshotMeasurement:
        return follower;
    default:
        return false;
    }
}

// Time and date-time kinds both end in the default branch as IndVarTime, so the type of a data set
// cannot tell them apart; AddAssociation compares the kinds themselves for that reason.
int32_t IndependentVariableTypeOfKind(int32_t kind)
{
    switch (kind) {
    case ZData::IIndependentMeasurement::IndexKind:
        return 2;
    case ZData::IIndependentMeasurement::WavelengthKind:
        return 6;
    default:
        return ZDataSet::IndVarTime;
    }
}
} // namespace

// A nonzero mark flag stops SyncDataSets, so that a measurement on its way out builds and refills
// nothing.
bool ZIndependentMeasurement::IsRemovalPending() const
{
    return GetMarkFlag() != 0;
}

// Associations

bool ZIndependentMeasurement::FollowsSourceType(int32_t type, bool follower)
{
    return IsFollowedType(type, follower);
}

// Every check comes before the association is built, so a refused token leaves the list, the
// accuracy and the data sets untouched. The caller gets no notice of a refusal.
void ZIndependentMeasurement::AddAssociation(const ZDataToken& token)
{
    if (!IsFollowedType(token.GetDataSourceType(), mIsFollower))
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(token.GetEUID()) : nullptr;
    // A measurement following itself would receive its own changes as source changes.
    if (!source || source->GetEUID() == GetEUID())
        return;
    if (Types::IsIndependent(source->GetSourceType())) {
        const auto* other = dynamic_cast<ZData::IIndependentMeasurement*>(source);
        const int32_t otherKind = other ? other->GetIndependentKind() : 0;
        constexpr int32_t Time = ZData::IIndependentMeasurement::TimeKind;
        constexpr int32_t DateTime = ZData::IIndependentMeasurement::DateTimeKind;
        // Refused in both directions: a column mixing the two kinds would have no common zero
        // point, though both can pass as time.
        if ((mKind == Time && otherKind == DateTime) || (mKind == DateTime && otherKind == Time))
            return;
    }
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (!measurement)
        return;
    // A null data set id means the whole source is followed, and then the measurement's own
    // variable type is compared. An id the measurement does not find falls back to that type as
    // well and is not refused for it.
    ZDataSet* followed
        = token.GetDataSetID().isNull() ? nullptr : measurement->GetDataSet(token.GetDataSetID());
    const int32_t type = followed ? followed->GetIndVarType() : measurement->GetIndependentVariableType();
    if (type != GetIndependentVariableType())
        return;
    if (IsMaster() && measurement->IsExcludedFromAssociation())
        return;
    auto association = std::make_unique<ZDataAssociation>(this);
    association->SetRelayAllDataChanges(mCopyFromSource);
    // The data set first: attached, it listens to that one only, not to every run of the source.
    association->SetDataSetID(token.GetDataSetID());
    association->Attach(source);
    // Only a source whose accuracy exceeds the default changes ours, and an accuracy that was set
    // explicitly stays.
    if (!mAccuracyExplicit && measurement->GetAccuracy() > GetDefaultAccuracy())
        SetAccuracyUnlessExplicit(measurement->GetAccuracy());
    // The hook runs while the association is attached but not yet in mAssociations. SyncDataSets
    // has to come after the push, since it reads that list.
    OnAssociationAdded(*association);
    mAssociations.push_back(std::move(association));
    SyncDataSets();
}

void ZIndependentMeasurement::RemoveAssociationAt(int index, bool destroying)
{
    if (index >= 0 && index < CountAssociations()) {
        // Moved out before the erase, so that the object outlives its place in the list: the hook
        // and Detach still need it, while code walking mAssociations no longer meets it. It is
        // destroyed at the end of this block, before the data sets are synchronised.
        std::unique_ptr<ZDataAssociation> association = std::move(mAssociations[size_t(index)]);
        mAssociations.erase(mAssociations.begin() + index);
        OnAssociationRemoved(*association, destroying);
        association->Detach();
    }
    SyncDataSets();
}

// An association matches by source and data set id together, since one source can be followed
// through several of its data sets. The accuracy is recomputed even when nothing matched.
void ZIndependentMeasurement::RemoveAssociation(const ZDataToken& token)
{
    for (int i = 0; i < CountAssociations(); ++i) {
        const ZDataAssociation& association = *mAssociations.at(size_t(i));
        if (association.GetSource() && association.GetSource()->GetEUID() == token.GetEUID()
            && association.GetDataSetID() == token.GetDataSetID()) {
            RemoveAssociationAt(i, false);
            // The removal shifted the list and destroyed the object behind the reference, so the
            // loop must not go on.
            break;
        }
    }
    RecomputeAccuracy();
}

void ZIndependentMeasurement::ReassignAssociationDataSet(const ZDataToken& token, const QUuid& dataSetId)
{
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        if (association->GetSource() && association->GetSource()->GetEUID() == token.GetEUID()
            && association->GetDataSetID() == token.GetDataSetID()) {
            // The current data set of a follower keeps its own id; only the run behind it changes,
            // because SourceFor resolves it through this association id. The sync then refills it
            // from the new run.
            association->SetDataSetID(dataSetId);
            SyncDataSets();
            return;
        }
    }
}

void ZIndependentMeasurement::ResumeUpdates()
{
    // Cleared before anything else, because SyncDataSets returns at once while it is set.
    mSuspended = false;
    // The ids were queued by OnDataSetDeleted. Taking the list out leaves the member empty before
    // the refills start, and an id whose data set has gone meanwhile is skipped.
    const QList<QUuid> pending = std::exchange(mRefillPending, {});
    for (const QUuid& id : pending) {
        if (LookupDataSet(id))
            RefillDataSet(id);
    }
    SyncDataSets();
}

void ZIndependentMeasurement::SetUpdateOption(bool detached)
{
    if (detached == mDetached)
        return;
    // The sync carries out the switch: detached, it finds no targets and removes all but the
    // current data set; attached again, it rebuilds them from the associations.
    mDetached = detached;
    SyncDataSets();
}

void ZIndependentMeasurement::OnAssociationAdded(ZDataAssociation&)
{
}

void ZIndependentMeasurement::OnAssociationRemoved(ZDataAssociation&, bool)
{
}

// Called before InsertDataSet and before the name, symbol and start time are set, so an override
// should work on the pointer it is given and not look the data set up by id.
void ZIndependentMeasurement::OnDataSetCreated(ZDataSet*, int32_t)
{
}

// True for an empty list. A single source still inside its frame holds back the completion for all
// of them.
bool ZIndependentMeasurement::AreAssociationsReady() const
{
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        if (!association->IsFrameCompleted())
            return false;
    }
    return true;
}

// An association with a null id follows its whole source and so accepts every id, without checking
// that the source has such a data set.
bool ZIndependentMeasurement::FollowsDataSet(const QUuid& dataSetId) const
{
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        if (association->GetDataSetID().isNull() || association->GetDataSetID() == dataSetId)
            return true;
    }
    return false;
}

ZDataSet* ZIndependentMeasurement::SourceFor(ZDataAssociation& association, const QUuid& dataSetId)
{
    ZDataSet* source = nullptr;
    // The current data set of a follower stands for the run each association names, so its own id
    // would find nothing useful in a source. An association with a null id names no run and
    // contributes nothing to it.
    if (mIsFollower && dataSetId == mCurrentDataSetId && !mCurrentDataSetId.isNull()) {
        if (!association.GetDataSetID().isNull())
            source = association.FindDataSet(association.GetDataSetID());
    } else {
        source = association.FindDataSet(dataSetId);
    }
    return source && source->GetIndVarType() == GetIndependentVariableType() ? source : nullptr;
}

QList<ZDataSet*> ZIndependentMeasurement::SourcesFor(const ZDataSet& dataSet)
{
    QList<ZDataSet*> sources;
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        ZDataSet* source = SourceFor(*association, dataSet.GetID());
        // Two associations can resolve to the same data set; listed once, it is not counted as two
        // sources, which matters where exactly one source is required.
        if (source && !sources.contains(source))
            sources.append(source);
    }
    return sources;
}

// Synchronising

void ZIndependentMeasurement::SyncDataSets()
{
    // With no associations left the method stops before the removal pass, so taking away the last
    // one leaves the data sets and their values in place.
    if (mSuspended || IsRemovalPending() || mAssociations.empty())
        return;
    // Data group, then number, then data set id: each slot holds one id. While detached the map
    // stays empty, which makes the pass below remove everything but the current data set.
    QMap<int32_t, QMap<int32_t, QUuid>> targets;
    QMap<QUuid, QString> snapshotNames;
    if (!mDetached) {
        for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
            const QList<QUuid> ids = association->GetDataSetID().isNull()
                ? association->ListDataSetIDs(FollowedDataSets)
                : QList<QUuid> { association->GetDataSetID() };
            for (const QUuid& id : ids) {
                const ZDataSet* dataSet = association->FindDataSet(id);
                if (!dataSet)
                    continue;
                // If two sources have a number 3 in the same group under different ids, the id met
                // first takes slot 3 and the other gets no data set here. Under the same id they
                // share one data set, fed by both.
                const int32_t group = dataSet->GetDataGroup();
                const int32_t number = int32_t(dataSet->GetDataGroupNumber());
                // The first association wins.
                if (!targets.value(group).contains(number))
                    targets[group].insert(number, id);
                if (IsSnapshotDataGroup(group))
                    snapshotNames.insert(id, dataSet->GetName());
            }
        }
        // Inserted after the loop because QMap::insert replaces: the current data set gets its
        // slot even if a source run has the same number.
        if (mIsFollower && !mCurrentDataSetId.isNull())
            targets[DataGroupRun].insert(mCurrentNumber, mCurrentDataSetId);
    }

    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(own)) {
        // Every data set goes while detached except the current one.
        if (IsCurrentDataSet(dataSet))
            continue;
        const int32_t number = int32_t(dataSet->GetDataGroupNumber());
        if (number == mCurrentNumber && !mDetached)
            continue;
        const QUuid id = dataSet->GetID();
        // The ids are compared, not just the slots. If slot 3 passed from run A to run B, A is
        // removed here and B is created below; an empty slot yields a null id and matches nothing.
        if (targets.value(dataSet->GetDataGroup()).value(number) == id)
            continue;
        DropCache(id);
        RemoveDataSet(id, IsMaster());
    }

    // Existing data sets pass through here too. Without keepStorage they may get new, empty
    // storage, which is why all of them are refilled further down.
    for (auto group = targets.cbegin(); group != targets.cend(); ++group) {
        for (auto number = group.value().cbegin(); number != group.value().cend(); ++number)
            CreateOrReuseDataSet(
                number.value(), group.key(), number.key(), snapshotNames.value(number.value()), false);
    }

    // A shortest interval of 0.5 gives a tolerance of 0.05, so neighbouring values stay ten
    // tolerances apart. It is set before the refills.
    mValueTolerance = GetMinimumInterval() / 10.0;

    if (CountDataSets(ZData::IDataMeasurement::SelectAll) == 0)
        return;
    QList<QUuid> ids;
    GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
    for (const QUuid& id : qAsConst(ids)) {
        RefillDataSet(id);
        // The refill rewrote the rows under the replay, so its count has to be taken again.
        if (id == GetReplayDataSetId() && IsReplayAttached()) {
            if (ZDataSet* dataSet = LookupDataSet(id))
                dataSet->RefreshReplayCount();
        }
    }
}

// Creating a data set

void ZIndependentMeasurement::CreateOrReuseDataSet(
    const QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber, const QString& name, bool keepStorage)
{
    // Settles from all sources how the values are kept, then builds the data set or re-equips the
    // existing one. Mode 0 means no source has it, mode 1 stores each value, mode 2 describes the
    // values by a common interval. No values are copied here: a caller that needs them calls
    // RefillDataSet afterwards.
    if (mAssociations.empty() || dataSetId.isNull())
        return;
    const bool isCurrent = dataSetId == mCurrentDataSetId;
    int mode = 0;
    double interval = 0.0;
    double smallestSourceInterval = 0.0;
    uint32_t capacity = 0;
    QDateTime earliest;
    // An earlier call may have left one association relaying alone, so all of them start again
    // from the common setting.
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations)
        association->SetRelayAllDataChanges(mCopyFromSource);
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        ZDataSet* source = SourceFor(*association, dataSetId);
        if (!source)
            continue;
        capacity = std::max(capacity, source->GetFullCount());
        if (isCurrent) {
            const QDateTime start = source->GetStartTime();
            if (start.isValid() && (!earliest.isValid() || start < earliest))
                earliest = start;
        }
        // Once one source needs stored values, no later one can bring even spacing back. The rest
        // still count for capacity and start time, which is why those are taken above.
        if (mode == 1)
            continue;
        if (source->GetRecordingMode() == ManualMode) {
            mode = 1;
            interval = 0.0;
            if (!FollowsReference(*mAssociations.front())) {
                // The manually sampled source with the shortest interval is the one copied.
                ZDataAssociation* chosen = nullptr;
                // The first manual source is taken whatever its interval, and on a tie the earlier
                // one stays: with 0.5, 0.2 and 0.2 the second is chosen. A source without an owner
                // counts as 0.0.
                double shortest = std::numeric_limits<double>::max();
                for (const std::unique_ptr<ZDataAssociation>& candidate : mAssociations) {
                    ZDataSet* candidateSource = SourceFor(*candidate, dataSetId);
                    if (!candidateSource || candidateSource->GetRecordingMode() != ManualMode)
                        continue;
                    ZData::IDataMeasurement* owner = candidate->GetMeasurement();
                    const double candidateInterval
                        = owner ? owner->GetDataSetInterval(candidateSource->GetID()) : 0.0;
                    if (!chosen || candidateInterval < shortest) {
                        chosen = candidate.get();
                        shortest = candidateInterval;
                    }
                }
                for (const std::unique_ptr<ZDataAssociation>& candidate : mAssociations)
                    candidate->SetRelayAllDataChanges(candidate.get() == chosen);
            }
            continue;
        }
        ZData::IDataMeasurement* owner = association->GetMeasurement();
        // Both the data set and its owner must vouch for even spacing. One source that fails this
        // puts the whole data set into mode 1, as an interval cannot describe its values.
        if (!source->IsIndependentEvenlySpaced() || !owner
            || !owner->IsDataSetFixedInterval(source->GetID())) {
            mode = 1;
            interval = 0.0;
            continue;
        }
        // Kept apart from interval, which a fallback to mode 1 sets to zero: it still helps to
        // size an empty storage below. Zero means that none was seen yet.
        const double sourceInterval = source->GetIndependentInterval();
        if (smallestSourceInterval == 0.0 || sourceInterval < smallestSourceInterval)
            smallestSourceInterval = sourceInterval;
        // Each further interval is tested against the shortest so far. If 0.5 and 0.25 are
        // compatible, 0.25 is kept; if they are not, the values must be stored one by one.
        if (mode != 2) {
            mode = 2;
            interval = sourceInterval;
        } else if (AreIntervalsCompatible(interval, sourceInterval)) {
            interval = std::min(interval, sourceInterval);
        } else {
            mode = 1;
            interval = 0.0;
        }
    }
    // No source has this data set: an existing one keeps its storage and values.
    if (mode == 0)
        return;

    // Must precede the lookup, so that a deleted data set of this id can be found and reused
    // instead of a second one being built.
    if (GetDeletedDataSet(dataSetId))
        RestoreDataSet(dataSetId);
    ZDataSet* existing = LookupDataSet(dataSetId);
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    if (mode == 1) {
        // With keepStorage an existing data set leaves both pointers null here, so ReplaceStorage
        // is skipped below and its stored values survive.
        if (!(existing && keepStorage)) {
            // Without any rows to go by, the size comes from the interval: 0.25 gives room for 8
            // values. With no interval known either, the capacity stays 0.
            if (capacity == 0 && smallestSourceInterval > 0.0)
                capacity = uint32_t(2.0 / smallestSourceInterval);
            ZDataRepository* repository = ZDataRepository::Instance();
            const int32_t kind = GetValueStorageKind(GetIndependentVariableType());
            // Both sides hold the same values: one storage serves both until an edit makes them differ.
            if (repository)
                dependent = independent = repository->CreateCache(kind, capacity, CacheEpsilon, false, true);
            if (!dependent) {
                qWarning() << "ZIndependentMeasurement::CreateOrReuseDataSet : no storage for data set"
                           << dataSetId;
                return;
            }
        }
        mFixedInterval = 0.0;
    } else {
        mFixedInterval = interval;
        // The intervals are compared exactly, and an equal one keeps the storage. Otherwise each
        // side gets a cache of its own, unlike the shared one of mode 1.
        if (!(existing && existing->IsIndependentEvenlySpaced()
                && existing->GetIndependentInterval() == interval)) {
            independent = ZDataRepository::CreateIntervalCache(interval);
            dependent = ZDataRepository::CreateIntervalCache(interval);
        }
    }

    ZDataSet* dataSet = existing;
    if (existing) {
        if (independent && dependent) {
            // The dependent storage goes first here, but last in the constructor call below. The
            // cache is reset because it belonged to the storage just replaced.
            existing->ReplaceStorage(dependent, independent);
            ResetCache(dataSetId);
        }
    } else {
        dataSet = new ZDataSet(dataSetId, uint32_t(dataGroupNumber), dataGroup, true,
            IndependentVariableTypeOfKind(mKind), independent, dependent, this);
        OnDataSetCreated(dataSet, dataGroupNumber);
        if (!name.isEmpty())
            dataSet->SetNameDirect(name);
    }
    if (mReference) {
        if (ZDataSet* masterDataSet = mReference->LookupDataSet(dataSetId))
            dataSet->SetSymbol(masterDataSet->GetSymbol());
    }
    // The current data set can merge several runs and starts with the earliest: 10:00 and 10:05
    // give 10:00. An invalid start time is passed over.
    if (isCurrent && earliest.isValid())
        dataSet->SetStartTime(earliest);
    ZDataRepository* repository = ZDataRepository::Instance();
    // A follower can gain a data set while a recording is under way, so the live mark is set here.
    // Only the running id is registered as the collection, which is where StopCollection looks for
    // it.
    if (mIsFollower && repository && repository->GetRecordingMode() != 0) {
        dataSet->SetCollecting(true);
        if (dataSetId == repository->GetCollectionState().mCurrentRunId)
            SetCollectionDataSet(dataSet);
    }
    // Inserted last, with storage, name, symbol and start time already set. The replay is attached
    // by id, so the data set has to be in the list first.
    if (!existing) {
        InsertDataSet(dataSet);
        if (dataSetId == GetReplayDataSetId() && GetReplayControl())
            AttachReplay(dataSetId, GetReplayControl());
    }
}
