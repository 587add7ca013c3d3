/*
 * Keeps snapshot sets in a map by run id, with an undo list, a slot for the set of a pre-start
 * run, and a raw pointer to the set being replayed. A run goes through BeginRun, PreStartEnded and
 * EndRun; a pre-start set joins the map only in the second step and is dropped in the third if it
 * never joined. DeleteSnapshotSet is the way out of the map and clears the recording and replay
 * pointers first. A source can also be built without a sensor, in which case the run methods
 * accept a missing one. Loading replaces all the sets but first marks the value files that the
 * element names, so they stay on disk.
 */
#include "video/services/datasources/ZVideoSnapshotDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/datasources/VideoRunHelpers.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <QDebug>
#include <QDomElement>
#include <QSet>

namespace {
const QString SetElement = QStringLiteral("VideoSnapshotSet");
const QString HasSensorAttribute = QStringLiteral("VideoSnapshotHasSensor");
} // namespace

ZVideoSnapshotDataSource::ZVideoSnapshotDataSource(const QUuid& euid, bool noSensor)
    : ZVideoSourceBase(euid)
    , mHasSensor(!noSensor)
{
}

ZVideoSnapshotDataSource::~ZVideoSnapshotDataSource()
{
    // Ends the replay while its set still exists, and before the deletions below raise their
    // events.
    ClearReplaySet();
    ClearAll();
}

bool ZVideoSnapshotDataSource::AttachMeasurement(Korvel::IVideoMeasurement* measurement)
{
    // A source without a sensor refuses any measurement before the base binds it, so nothing
    // changes.
    if (!mHasSensor || !ZVideoSourceBase::BindVideoMeasurement(measurement))
        return false;
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    ZData::ISensorHardware::VideoMeasurement facts;
    // When the facts cannot be read, the measurement stays bound under the source's present names
    // and the result is true.
    if (hardware && hardware->ReadVideoMeasurement(*measurement, facts)) {
        // Calls the base version, so the override below and its event are skipped while attaching.
        ZDataSource::SetMeasurementName(facts.mName);
        SetLongName(facts.mName);
    }
    return true;
}

void ZVideoSnapshotDataSource::SetMeasurementName(const QString& name)
{
    const QString old = GetMeasurementName();
    if (name == old)
        return;
    ZDataSource::SetMeasurementName(name);
    // The arguments are built only when someone listens. The event comes after the new name is
    // stored, so a handler that asks the source gets the new name.
    if (MeasurementNameChanged.HandlerCount() > 0) {
        ZData::ZNameChangedEventArgs args(old, name, MeasurementNameKind);
        MeasurementNameChanged.Raise(*GetDataSourceInterface(), args);
    }
}

// Sets

QUuid ZVideoSnapshotDataSource::ResolveRunId(const QUuid& runId) const
{
    // Any id other than the marker passes through unchanged, whether or not a set exists for it.
    return runId == RunChoiceId ? GetLatestRunId() : runId;
}

bool ZVideoSnapshotDataSource::AddSnapshotSet(ZVideoSnapshotSet* set)
{
    if (!set)
        return false;
    const QUuid runId = set->GetID();
    // A refused set stays with the caller, which must still destroy it; nothing has been raised by
    // then.
    if (mSets.count(runId) > 0)
        return false;
    // Ownership moves into the map before the event, so handlers can look the set up.
    mSets[runId].reset(set);
    ZData::ZDataSetAddedEventArgs args(runId, set->GetDataGroup(), int32_t(set->GetDataGroupNumber()), set);
    RaiseDataSetAdded(args);
    return true;
}

void ZVideoSnapshotDataSource::CreateSnapshotSet(const QUuid& runId, int32_t runNumber)
{
    auto set = std::make_unique<ZVideoSnapshotSet>(
        runId, uint32_t(runNumber), ZVideoSnapshotSet::DataGroupRun, false, this);
    // On success the map is the owner and the local pointer must let go. On refusal the local
    // pointer destroys the set at the end of the method.
    if (AddSnapshotSet(set.get()))
        set.release();
}

void ZVideoSnapshotDataSource::DeleteSnapshotSet(const QUuid& id, bool keepForUndo)
{
    // The marker is turned into a real id before the map changes, so the lookup, the event and the
    // undo list all speak of the same run.
    const QUuid runId = ResolveRunId(id);
    auto found = mSets.find(runId);
    if (found != mSets.end()) {
        std::unique_ptr<ZVideoSnapshotSet> set = std::move(found->second);
        mSets.erase(found);
        if (mRecording == set.get())
            mRecording = nullptr;
        // The replay must not reach a set that leaves the map.
        if (mReplaySet == set.get()) {
            // EndReplay is called while the set is still owned here, so it comes before any
            // destruction and before handlers learn of the deletion. mReplayRunId is left as it
            // is.
            set->EndReplay();
            mReplaySet = nullptr;
        }
        // Read before the move into the undo list, which would leave the unique_ptr null.
        ZVideoSnapshotSet* raw = set.get();
        if (keepForUndo)
            mDeletedSets.push_back(std::move(set));
        ZData::ZDataSetDeletedEventArgs args(runId, raw, keepForUndo);
        RaiseDataSetDeleted(args);
        return;
    }
    // Only a final deletion goes on to the undo list. Keeping a run that is not in the map does
    // nothing.
    if (keepForUndo)
        return;
    // The set lives until the end of this block, so the event's pointer is valid while handlers
    // run.
    if (std::unique_ptr<ZVideoSnapshotSet> set = TakeDeletedSet(runId)) {
        ZData::ZDataSetDeletedEventArgs args(runId, set.get(), false);
        RaiseSnapshotSetDeleted(args);
    }
}

void ZVideoSnapshotDataSource::UndeleteSnapshotSet(const QUuid& runId)
{
    std::unique_ptr<ZVideoSnapshotSet> set = TakeDeletedSet(runId);
    if (!set)
        return;
    ZVideoSnapshotSet* raw = set.get();
    if (mSets.count(runId) == 0)
        mSets[runId] = std::move(set);
    ZData::ZDataSetUndeletedEventArgs args(runId, raw);
    RaiseDataSetUndeleted(args);
}

std::unique_ptr<ZVideoSnapshotSet> ZVideoSnapshotDataSource::TakeDeletedSet(const QUuid& runId)
{
    // Searches from the back, where the latest deletions are. With runs A, B, A in the list,
    // asking for A takes the third entry and leaves the first.
    for (auto it = mDeletedSets.rbegin(); it != mDeletedSets.rend(); ++it) {
        if ((*it)->GetID() == runId) {
            std::unique_ptr<ZVideoSnapshotSet> set = std::move(*it);
            // base() of a reverse iterator lies one element further on, so the step with std::next
            // is needed to erase the match and not its neighbour.
            mDeletedSets.erase(std::next(it).base());
            return set;
        }
    }
    return nullptr;
}

ZVideoSnapshotSet* ZVideoSnapshotDataSource::GetSnapshotSet(const QUuid& runId)
{
    // The null id means no run here, and is turned away before the marker is resolved.
    if (runId.isNull())
        return nullptr;
    auto found = mSets.find(ResolveRunId(runId));
    return found == mSets.end() ? nullptr : found->second.get();
}

ZData::IFullReplayDataReadAccess* ZVideoSnapshotDataSource::GetSnapshotSetReplayAccess(const QUuid& runId)
{
    // The set itself is the replay access; without a set the null pointer converts to a null
    // interface.
    return GetSnapshotSet(runId);
}

ZVideoSnapshotSet* ZVideoSnapshotDataSource::FindDataSet(int32_t dataGroup, int32_t runNumber) const
{
    // Walks the whole map, as it is keyed by run id and not by number. If two sets match, the one
    // with the lower id is returned.
    for (const auto& entry : mSets) {
        if (entry.second->GetDataGroup() == dataGroup
            && int32_t(entry.second->GetDataGroupNumber()) == runNumber)
            return entry.second.get();
    }
    return nullptr;
}

QUuid ZVideoSnapshotDataSource::FindRunSetId(int32_t dataGroup, int32_t runNumber) const
{
    const ZVideoSnapshotSet* set = FindDataSet(dataGroup, runNumber);
    return set ? set->GetID() : QUuid();
}

void ZVideoSnapshotDataSource::GetDataSets(QList<ZData::IDataInfo*>& sets, int32_t) const
{
    sets.clear();
    // The data group is not part of the key: sets of two groups with the same run number leave one
    // entry, the later in run-id order.
    std::map<int32_t, ZVideoSnapshotSet*> byNumber;
    for (const auto& entry : mSets)
        byNumber[int32_t(entry.second->GetDataGroupNumber())] = entry.second.get();
    for (const auto& entry : byNumber)
        sets.append(entry.second);
}

void ZVideoSnapshotDataSource::GetAllDataSets(QList<ZData::IDataInfo*>& sets)
{
    GetDataSets(sets, SelectAll);
}

void ZVideoSnapshotDataSource::GetDataSetIds(QList<QUuid>& ids, int32_t flags) const
{
    ids.clear();
    // The pair key lists groups first and numbers within them, so run 10 of group 1 comes before
    // run 1 of group 2. A set with an equal pair replaces the earlier one.
    std::map<std::pair<int32_t, int32_t>, QUuid> chosen;
    for (const auto& entry : mSets) {
        const bool preview = entry.first == AutoRunDataSetId;
        if ((preview && !(flags & SelectPreview)) || (!preview && !(flags & SelectRecorded)))
            continue;
        const ZVideoSnapshotSet& set = *entry.second;
        chosen[{ set.GetDataGroup(), int32_t(set.GetDataGroupNumber()) }] = entry.first;
    }
    for (const auto& entry : chosen)
        ids.append(entry.second);
}

QUuid ZVideoSnapshotDataSource::GetLatestRunId() const
{
    QUuid latest;
    int64_t highest = 0;
    for (const auto& entry : mSets) {
        const int64_t number = int32_t(entry.second->GetDataGroupNumber());
        // Equal numbers replace, so the later run id wins a tie. The preview run is not filtered
        // out and competes by its number like the others.
        if (latest.isNull() || number >= highest) {
            latest = entry.first;
            highest = number;
        }
    }
    return latest;
}

void ZVideoSnapshotDataSource::ClearAll()
{
    // If the run of an undo set is also in the map, the first pass deletes the live set and the
    // next pass the undo one.
    while (!mDeletedSets.empty())
        DeleteSnapshotSet(mDeletedSets.back()->GetID(), false);
    QList<QUuid> ids;
    GetDataSetIds(ids, SelectAll);
    for (const QUuid& id : qAsConst(ids))
        DeleteSnapshotSet(id, false);
    // Takes what GetDataSetIds left out: of two sets with the same group and run number it lists
    // one.
    while (!mSets.empty())
        DeleteSnapshotSet(mSets.begin()->first, false);
    mRecording = nullptr;
    mHeldBack.reset();
}

// Runs

void ZVideoSnapshotDataSource::DiscardHeldBackSet()
{
    // Compared before the reset, after which the pointer could no longer be told apart from a dead
    // one.
    if (mHeldBack && mRecording == mHeldBack.get())
        mRecording = nullptr;
    mHeldBack.reset();
}

void ZVideoSnapshotDataSource::BeginRun(
    const QUuid& runId, int32_t dataGroup, int32_t runNumber, int32_t mode)
{
    Korvel::IVideoSensor* sensor = GetVideoSensor();
    // A source without a sensor goes on, but then makes no set, because the check below needs a
    // sensor that can record.
    if (mHasSensor && (!sensor || !sensor->IsActive()))
        return;
    // A pre-start run that never started gives way to this one.
    DiscardHeldBackSet();
    mRecording = nullptr;
    // May be null, so each use below tests it. It receives the hold and pre-start settings, while
    // the sensor above decides whether a set is made.
    Korvel::IVideoSensor* told = RunSensor();
    bool makeSet = false;
    switch (mode) {
    case ContinuousMode:
    case FastMonitorMode:
        if (told)
            told->SetHoldRecording(0);
        makeSet = true;
        break;
    case PreStartMode:
        if (told) {
            told->SetHoldRecording(1);
            told->SetPreStart(true);
        }
        makeSet = true;
        break;
    default:
        if (told)
            told->SetHoldRecording(1);
        break;
    }
    // Placed after the switch, so the sensor's hold state is set for the run even when no set
    // follows.
    if (!makeSet || !sensor || !sensor->CanRecord())
        return;
    auto set = std::make_unique<ZVideoSnapshotSet>(runId, uint32_t(runNumber), dataGroup, true, this);
    ZVideoSnapshotSet* raw = set.get();
    if (mode == PreStartMode) {
        // Kept out of the map until the pre-start ends, so the run is neither listed nor saved
        // while it may still come to nothing.
        mHeldBack = std::move(set);
    } else if (AddSnapshotSet(raw)) {
        set.release();
    } else {
        qWarning().noquote() << QStringLiteral(
            "ZVideoSnapshotDataSource::BeginRun : run %1 already has snapshots")
                                    .arg(runNumber);
        return;
    }
    // Reached for a joined or a held-back set, not for a refused one; EndRun then finds null and
    // leaves the run's present set alone.
    mRecording = raw;
}

void ZVideoSnapshotDataSource::PreStartEnded(double, bool, int32_t mode)
{
    Korvel::IVideoSensor* sensor = RunSensor();
    // A source that should have a sensor stops when there is none, whereas one built without goes
    // on to join its held-back set.
    if ((mHasSensor && !sensor) || (mode != ContinuousMode && mode != ManualMode))
        return;
    // The hold is lifted before the recording begins, and both come before the set is announced to
    // handlers.
    if (sensor) {
        sensor->SetHoldRecording(0);
        sensor->BeginRecording();
    }
    if (mHeldBack && mRecording == mHeldBack.get()) {
        if (AddSnapshotSet(mHeldBack.get()))
            mHeldBack.release();
    }
}

void ZVideoSnapshotDataSource::EndRun()
{
    if (!mRecording)
        return;
    Korvel::IVideoSensor* sensor = RunSensor();
    if (sensor)
        sensor->SetPreStart(false);
    auto found = mSets.find(mRecording->GetID());
    // The id alone would not do: the run could have another set in the map while this one is still
    // held back, and the offset must not go to that one.
    if (found != mSets.end() && found->second.get() == mRecording) {
        if (sensor)
            mRecording->SetSyncOffset(sensor->GetSyncOffset());
    } else {
        DiscardHeldBackSet();
    }
    mRecording = nullptr;
    // After EndRun nothing is held back, whichever branch ran.
    mHeldBack.reset();
}

// Replay

void ZVideoSnapshotDataSource::SelectReplaySet(const QUuid& runId, ZData::IDataReplayControl* control)
{
    // The old replay ends before the new one begins, even when the same run is chosen again. This
    // also clears mReplayRunId, so the new id is stored afterwards.
    if (mReplaySet)
        ClearReplaySet();
    // Remembered even when the run has no set, in which case no replay starts. The id is used as
    // given, without resolving the latest-run marker.
    mReplayRunId = runId;
    auto found = mSets.find(runId);
    if (found == mSets.end())
        return;
    mReplaySet = found->second.get();
    mReplaySet->BeginReplay(control);
}

void ZVideoSnapshotDataSource::ClearReplaySet()
{
    if (mReplaySet) {
        mReplaySet->EndReplay();
        mReplaySet = nullptr;
    }
    // Reset even when no set was replaying, because SelectReplaySet may have stored the id of a
    // run without one.
    mReplayRunId = QUuid();
}

// Events

void ZVideoSnapshotDataSource::RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args)
{
    // Passes on to the method that raises the event, so a subclass can override the general step
    // or the snapshot one.
    RaiseSnapshotSetAdded(args);
}

void ZVideoSnapshotDataSource::RaiseDataSetDeleted(ZData::ZDataSetDeletedEventArgs& args)
{
    RaiseSnapshotSetDeleted(args);
}

void ZVideoSnapshotDataSource::RaiseSnapshotSetAdded(ZData::ZDataSetAddedEventArgs& args)
{
    if (SnapshotSetAdded.HandlerCount() > 0)
        SnapshotSetAdded.Raise(*this, args);
}

void ZVideoSnapshotDataSource::RaiseSnapshotSetDeleted(ZData::ZDataSetDeletedEventArgs& args)
{
    if (SnapshotSetDeleted.HandlerCount() > 0)
        SnapshotSetDeleted.Raise(*this, args);
}

void ZVideoSnapshotDataSource::RaiseDataSetUndeleted(ZData::ZDataSetUndeletedEventArgs& args)
{
    if (SnapshotSetUndeleted.HandlerCount() > 0)
        SnapshotSetUndeleted.Raise(*this, args);
}

// Persistence

void ZVideoSnapshotDataSource::SaveSourceSettings(QDomElement& element)
{
    ZVideoSourceBase::SaveSourceSettings(element);
    // Saved so that a reload can restore whether the source takes a sensor, whatever the
    // constructor was told.
    XmlWriteBoolAttribute(element, HasSensorAttribute, mHasSensor);
    QDomDocument document = element.ownerDocument();
    QList<QUuid> ids;
    GetDataSetIds(ids, SelectAll);
    for (const QUuid& id : qAsConst(ids)) {
        QDomElement child = document.createElement(SetElement);
        // at() throws for an unknown id, but these ids have just been read from the same map.
        mSets.at(id)->Save(child);
        element.appendChild(child);
    }
}

void ZVideoSnapshotDataSource::LoadSourceSettings(QDomElement& element)
{
    ZVideoSourceBase::LoadSourceSettings(element);
    // An absent or empty attribute leaves the constructor's choice in place.
    if (!element.attribute(HasSensorAttribute).isEmpty())
        XmlReadBoolAttribute(element, HasSensorAttribute, mHasSensor);
    LoadSnapshotSets(element);
}

void ZVideoSnapshotDataSource::LoadSnapshotSets(const QDomElement& element)
{
    // The value files the element names stay on disk while the sets held so far go.
    QSet<QString> named;
    for (QDomElement child = element.firstChildElement(SetElement); !child.isNull();
         child = child.nextSiblingElement(SetElement)) {
        // The elements inside a set are read whatever their tag, and any usable "FileName" counts.
        // This pass has no limit, so files of sets beyond MaxLoadedSets are protected too.
        for (QDomElement storage = child.firstChildElement(); !storage.isNull();
             storage = storage.nextSiblingElement()) {
            const QString name
                = ZPathConfinement::CleanRelativePath(storage.attribute(QStringLiteral("FileName")));
            if (!name.isEmpty())
                named.insert(name);
        }
    }
    auto keepNamed = [&named](ZVideoSnapshotSet* set) {
        if (!set)
            return;
        // One matching name is enough to keep the files of the whole set. Both sides go through
        // CleanRelativePath, so they are compared in the same form.
        for (const QString& name : set->GetStorageFileNames()) {
            if (named.contains(ZPathConfinement::CleanRelativePath(name)))
                set->KeepStorageFiles();
        }
    };
    for (const auto& entry : mSets)
        keepNamed(entry.second.get());
    for (const auto& set : mDeletedSets)
        keepNamed(set.get());
    keepNamed(mHeldBack.get());
    // Comes before ClearAll so that the replayed set still exists, and it also forgets the run id,
    // which DeleteSnapshotSet does not.
    ClearReplaySet();
    ClearAll();
    int read = 0;
    for (QDomElement child = element.firstChildElement(SetElement); !child.isNull();
         child = child.nextSiblingElement(SetElement)) {
        if (read == MaxLoadedSets) {
            qWarning().noquote() << QStringLiteral(
                "ZVideoSnapshotDataSource::Load : more than %1 snapshot sets; the rest are not read")
                                        .arg(MaxLoadedSets);
            break;
        }
        // Counted before the checks below, so sets that are turned away use up the limit as well.
        ++read;
        auto set
            = std::make_unique<ZVideoSnapshotSet>(QUuid(), 0, ZVideoSnapshotSet::DataGroupRun, false, this);
        set->Load(child);
        const QUuid runId = set->GetID();
        const int32_t runNumber = int32_t(set->GetDataGroupNumber());
        // Until Load the set has the null id, so one whose element gave no run id is caught here,
        // along with runs that IsKnownRun does not accept.
        if (runId.isNull() || !OrvikVideo::IsKnownRun(runId, runNumber)) {
            qWarning().noquote() << QStringLiteral("ZVideoSnapshotDataSource::Load : the snapshots of run %1 "
                                                   "(%2) belong to no run; they are not read")
                                        .arg(runNumber)
                                        .arg(runId.toString());
            continue;
        }
        // Doubles as the duplicate test: the first set of a run in document order stays, and a
        // later one is destroyed with the local pointer.
        if (!AddSnapshotSet(set.get())) {
            qWarning().noquote() << QStringLiteral(
                "ZVideoSnapshotDataSource::Load : run %1 has a second snapshot set; it is not read")
                                        .arg(runNumber);
            continue;
        }
        set.release();
    }
}
