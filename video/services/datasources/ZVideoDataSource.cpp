/*
 * Keeps a camera's movie sets in a map by run id, with sets deleted for undo in a list and the set
 * of a pre-start run held apart until recording starts. BeginRun sets the sensor's hold state and
 * may make a set, PreStartEnded moves a held-back set into the map, and EndRun stores the sync
 * offset or drops the set. Destroying a set removes its movie unless KeepFileOnDestruction was
 * called first, as the load and the refused duplicates do. Sets leave the map through
 * DeleteFileSet, which also clears mRecording, so that raw pointer does not outlive its set.
 */
#include "video/services/datasources/ZVideoDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/datasources/StagedContentFiles.h"
#include "video/services/datasources/VideoRunHelpers.h"
#include "video/services/datasources/ZFileSet.h"

#include <QDebug>
#include <QDomElement>
#include <QSet>

#include <algorithm>

namespace {
const QString FileSetElement = QStringLiteral("FileSet");

} // namespace

ZVideoDataSource::ZVideoDataSource(const QUuid& euid)
    : ZVideoSourceBase(euid)
{
}

ZVideoDataSource::~ZVideoDataSource()
{
    // Runs while the members and this class's overrides are still whole, so handlers hear of the
    // sets that go. Plain member destruction would raise no event.
    ClearAll();
}

bool ZVideoDataSource::AttachMeasurement(Korvel::IVideoMeasurement* measurement)
{
    // The base version is named explicitly because this class's BindVideoMeasurement calls
    // AttachMeasurement; an unqualified call would recurse without end.
    if (!ZVideoSourceBase::BindVideoMeasurement(measurement))
        return false;
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    ZData::ISensorHardware::VideoMeasurement facts;
    // Without hardware, or when it cannot read the measurement, the names stay as they were, but
    // the measurement is bound and the result is still true.
    if (hardware && hardware->ReadVideoMeasurement(*measurement, facts)) {
        // Bypasses this class's override, so attaching does not raise MeasurementNameChanged from
        // here.
        ZDataSource::SetMeasurementName(facts.mName);
        SetLongName(facts.mName);
    }
    return true;
}

void ZVideoDataSource::SetMeasurementName(const QString& name)
{
    // A copy, since the event needs the old name after the new one is stored.
    const QString old = GetMeasurementName();
    if (name == old)
        return;
    ZDataSource::SetMeasurementName(name);
    if (MeasurementNameChanged.HandlerCount() > 0) {
        ZData::ZNameChangedEventArgs args(old, name, MeasurementNameKind);
        MeasurementNameChanged.Raise(*GetDataSourceInterface(), args);
    }
}

// Sets

QUuid ZVideoDataSource::ResolveRunId(const QUuid& runId) const
{
    // The marker is looked up anew on each call, so it follows additions and deletions. Without
    // sets it gives the null id.
    return runId == RunChoiceId ? GetLatestRunId() : runId;
}

bool ZVideoDataSource::AddFileSet(ZFileSet* set)
{
    if (!set)
        return false;
    const QUuid runId = set->GetID();
    if (mFileSets.count(runId) > 0)
        return false;
    // The map owns the set before the event goes out, so a handler can already find it by its run
    // id.
    mFileSets[runId].reset(set);
    ZData::ZDataSetAddedEventArgs args(runId, set->GetDataGroup(), int32_t(set->GetDataGroupNumber()), set);
    RaiseDataSetAdded(args);
    return true;
}

void ZVideoDataSource::CreateFileSet(const QUuid& runId, int32_t runNumber)
{
    auto set = std::make_unique<ZFileSet>(runId, runNumber, ZFileSet::DataGroupRun, false, this);
    // Once AddFileSet accepts the set, the map owns it too, and release() must follow or both
    // owners would delete it.
    if (AddFileSet(set.get())) {
        set.release();
        return;
    }
    // Named after the same run, it names the present set's movie.
    set->KeepFileOnDestruction();
}

void ZVideoDataSource::DeleteFileSet(const QUuid& id, bool keepForUndo)
{
    // Resolved once, before the erase: with runs 4 and 5 the marker means 5 here, but would mean 4
    // once 5 is gone.
    const QUuid runId = ResolveRunId(id);
    auto found = mFileSets.find(runId);
    if (found != mFileSets.end()) {
        // The set leaves the map before the event, so a handler no longer finds the run. This
        // pointer or the undo list still owns the set when the handlers are called.
        std::unique_ptr<ZFileSet> set = std::move(found->second);
        mFileSets.erase(found);
        if (mRecording == set.get())
            mRecording = nullptr;
        // Taken before the move below, which empties the unique_ptr.
        ZFileSet* raw = set.get();
        if (keepForUndo)
            mDeletedFileSets.push_back(std::move(set));
        ZData::ZDataSetDeletedEventArgs args(runId, raw, keepForUndo);
        RaiseDataSetDeleted(args);
        return;
    }
    // The run has no set in the map, so there is nothing to move to the undo list.
    if (keepForUndo)
        return;
    // Deleting for good a run that is already deleted purges its newest undo set. The event goes
    // straight to RaiseFileSetDeleted, without passing RaiseDataSetDeleted again.
    if (std::unique_ptr<ZFileSet> set = TakeDeletedSet(runId)) {
        ZData::ZDataSetDeletedEventArgs args(runId, set.get(), false);
        RaiseFileSetDeleted(args);
    }
}

void ZVideoDataSource::UndeleteFileSet(const QUuid& runId)
{
    // The id is matched as given; the latest-run marker is not resolved here, as it speaks of sets
    // in the map.
    std::unique_ptr<ZFileSet> set = TakeDeletedSet(runId);
    if (!set)
        return;
    ZFileSet* raw = set.get();
    if (mFileSets.count(runId) == 0)
        mFileSets[runId] = std::move(set);
    else
        // The run has a movie again meanwhile; this one goes without taking that file.
        raw->KeepFileOnDestruction();
    ZData::ZDataSetUndeletedEventArgs args(runId, raw);
    RaiseDataSetUndeleted(args);
}

std::unique_ptr<ZFileSet> ZVideoDataSource::TakeDeletedSet(const QUuid& runId)
{
    // New deletions are appended, so walking backwards meets the newest one first when a run was
    // deleted more than once.
    for (auto it = mDeletedFileSets.rbegin(); it != mDeletedFileSets.rend(); ++it) {
        if ((*it)->GetID() == runId) {
            std::unique_ptr<ZFileSet> set = std::move(*it);
            // erase needs a forward iterator, and base() points one past the reverse iterator's
            // element. With three sets and a match at index 2, it.base() is the end and
            // std::next(it).base() is index 2.
            mDeletedFileSets.erase(std::next(it).base());
            return set;
        }
    }
    return nullptr;
}

ZFileSet* ZVideoDataSource::GetFileSet(const QUuid& runId)
{
    if (runId.isNull())
        return nullptr;
    auto found = mFileSets.find(ResolveRunId(runId));
    return found == mFileSets.end() ? nullptr : found->second.get();
}

bool ZVideoDataSource::GetFileName(const QUuid& runId, QString& path)
{
    auto found = mFileSets.find(ResolveRunId(runId));
    if (found == mFileSets.end())
        return false;
    // The path is written only when a set is found. A true result can still come with an empty
    // path, when the set's movie is missing.
    path = found->second->GetFileName();
    return true;
}

ZFileSet* ZVideoDataSource::FindDataSet(int32_t dataGroup, int32_t runNumber) const
{
    for (const auto& entry : mFileSets) {
        if (entry.second->GetDataGroup() == dataGroup
            && int32_t(entry.second->GetDataGroupNumber()) == runNumber)
            return entry.second.get();
    }
    return nullptr;
}

QUuid ZVideoDataSource::FindRunSetId(int32_t dataGroup, int32_t runNumber) const
{
    const ZFileSet* set = FindDataSet(dataGroup, runNumber);
    return set ? set->GetID() : QUuid();
}

// Keys by run number alone, so run 2 of two data groups gives one entry; GetDataSetIds keeps both.
void ZVideoDataSource::GetDataSets(QList<ZData::IDataInfo*>& sets, int32_t) const
{
    sets.clear();
    // Later sets in run-id order win a run number.
    std::map<int32_t, ZFileSet*> byNumber;
    for (const auto& entry : mFileSets)
        byNumber[int32_t(entry.second->GetDataGroupNumber())] = entry.second.get();
    for (const auto& entry : byNumber)
        sets.append(entry.second);
}

void ZVideoDataSource::GetAllDataSets(QList<ZData::IDataInfo*>& sets)
{
    GetDataSets(sets, SelectAll);
}

void ZVideoDataSource::GetDataSetIds(QList<QUuid>& ids, int32_t flags) const
{
    ids.clear();
    // Sorts by data group, then run number: (1, 2), (1, 10), (4095, 1) come out in that order.
    // Sets that share both numbers take one slot, and the later run id fills it.
    std::map<std::pair<int32_t, int32_t>, QUuid> chosen;
    for (const auto& entry : mFileSets) {
        const bool preview = entry.first == AutoRunDataSetId;
        // An id is tested against the one flag for its kind, so flags without either bit give an
        // empty list.
        if ((preview && !(flags & SelectPreview)) || (!preview && !(flags & SelectRecorded)))
            continue;
        const ZFileSet& set = *entry.second;
        chosen[{ set.GetDataGroup(), int32_t(set.GetDataGroupNumber()) }] = entry.first;
    }
    for (const auto& entry : chosen)
        ids.append(entry.second);
}

QUuid ZVideoDataSource::GetLatestRunId() const
{
    QUuid latest;
    int64_t highest = 0;
    for (const auto& entry : mFileSets) {
        const int64_t number = int32_t(entry.second->GetDataGroupNumber());
        // The null test lets the first set in even when its number is below the starting 0. With
        // numbers 3, 7, 7 in run-id order the second 7 wins, because equal numbers replace.
        if (latest.isNull() || number >= highest) {
            latest = entry.first;
            highest = number;
        }
    }
    return latest;
}

void ZVideoDataSource::ClearAll()
{
    // DeleteFileSet looks in the map first, so a run with both a live and an undo set takes two
    // passes: the live one goes, then the undo one. The loop still ends, as each pass removes a
    // set.
    while (!mDeletedFileSets.empty())
        DeleteFileSet(mDeletedFileSets.back()->GetID(), false);
    QList<QUuid> ids;
    GetDataSetIds(ids, SelectAll);
    for (const QUuid& id : qAsConst(ids))
        DeleteFileSet(id, false);
    // Sets that share a run number with a listed one are not listed.
    while (!mFileSets.empty())
        DeleteFileSet(mFileSets.begin()->first, false);
    mRecording = nullptr;
    mHeldBack.reset();
}

// Runs

void ZVideoDataSource::DiscardHeldBackSet()
{
    // Cleared before the reset, which would leave it dangling. When mRecording is a set in the
    // map, it is left alone.
    if (mHeldBack && mRecording == mHeldBack.get())
        mRecording = nullptr;
    mHeldBack.reset();
}

void ZVideoDataSource::BeginRun(const QUuid& runId, int32_t dataGroup, int32_t runNumber, int32_t mode)
{
    Korvel::IVideoSensor* sensor = GetVideoSensor();
    // Leaving here changes nothing: a held-back set and mRecording stay as they were.
    if (!sensor || !sensor->IsActive())
        return;
    // A pre-start run that never started gives way to this one.
    DiscardHeldBackSet();
    mRecording = nullptr;
    bool makeSet = false;
    // The hold state is set before the checks below, so the sensor gets it even when this source
    // makes no set. Modes in the default branch hold the recording and make none.
    switch (mode) {
    case ContinuousMode:
    case FastMonitorMode:
        sensor->SetHoldRecording(0);
        makeSet = true;
        break;
    case PreStartMode:
        sensor->SetHoldRecording(1);
        sensor->SetPreStart(true);
        makeSet = true;
        break;
    default:
        sensor->SetHoldRecording(1);
        break;
    }
    if (!makeSet || !sensor->CanRecord())
        return;
    // One camera records one file, into the source of its first measurement (the one its displays
    // show): the sensor's other measurements would list a movie for every run that never exists.
    const QVector<Korvel::IVideoMeasurement*> measurements = sensor->GetMeasurements();
    if (!measurements.isEmpty() && measurements.first() != GetVideoMeasurement())
        return;
    auto set = std::make_unique<ZFileSet>(runId, runNumber, dataGroup, true, this);
    // The set starts with a path built without the sensor's extension, which is added here. A
    // refusal ends the run's setup before the sensor is given a name.
    if (!set->SetFileName(set->GetFileName() + sensor->GetFileExtension())) {
        qWarning().noquote()
            << QStringLiteral("ZVideoDataSource::BeginRun : no movie file for run %1").arg(runNumber);
        return;
    }
    ZFileSet* raw = set.get();
    if (mode == PreStartMode) {
        // Outside the map the set is in no list and no event announces it, until PreStartEnded
        // adds it.
        mHeldBack = std::move(set);
    } else if (AddFileSet(raw)) {
        set.release();
    } else {
        // The run already has a movie; the camera records into that one's file name all the same.
        qWarning().noquote()
            << QStringLiteral("ZVideoDataSource::BeginRun : run %1 already has a movie").arg(runNumber);
        set->KeepFileOnDestruction();
        // mRecording is still null here, so EndRun returns at once and the present set keeps its
        // own sync offset.
        return;
    }
    mRecording = raw;
    // Given for a held-back set too, so the sensor has its file name before PreStartEnded starts
    // the recording.
    sensor->SetRecordingName(raw->GetFileName());
}

void ZVideoDataSource::PreStartEnded(double, bool, int32_t mode)
{
    Korvel::IVideoSensor* sensor = GetVideoSensor();
    // Other modes leave the hold on and the held-back set where it is.
    if (!sensor || (mode != ContinuousMode && mode != ManualMode))
        return;
    sensor->SetHoldRecording(0);
    sensor->BeginRecording();
    // Recording begins even without a held-back set; joining the map concerns only the set that
    // BeginRun made for this run.
    if (mHeldBack && mRecording == mHeldBack.get()) {
        if (AddFileSet(mHeldBack.get()))
            mHeldBack.release();
    }
}

void ZVideoDataSource::EndRun()
{
    if (!mRecording)
        return;
    Korvel::IVideoSensor* sensor = GetVideoSensor();
    if (sensor)
        sensor->SetPreStart(false);
    auto found = mFileSets.find(mRecording->GetID());
    // The pointer is compared as well as the id, since the map may hold a different set for the
    // same run. If it does not match, the set is still the held-back one, whose pre-start never
    // led to a recording.
    if (found != mFileSets.end() && found->second.get() == mRecording) {
        if (sensor)
            mRecording->SetSyncOffset(sensor->GetSyncOffset());
    } else {
        DiscardHeldBackSet();
    }
    mRecording = nullptr;
    mHeldBack.reset();
}

// Events

void ZVideoDataSource::RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args)
{
    // Additions and removals from the map pass through a DataSet method to a FileSet method, so a
    // subclass can step in at either level.
    RaiseFileSetAdded(args);
}

void ZVideoDataSource::RaiseDataSetDeleted(ZData::ZDataSetDeletedEventArgs& args)
{
    RaiseFileSetDeleted(args);
}

void ZVideoDataSource::RaiseFileSetAdded(ZData::ZDataSetAddedEventArgs& args)
{
    if (FileSetAdded.HandlerCount() > 0)
        FileSetAdded.Raise(*this, args);
}

void ZVideoDataSource::RaiseFileSetDeleted(ZData::ZDataSetDeletedEventArgs& args)
{
    if (FileSetDeleted.HandlerCount() > 0)
        FileSetDeleted.Raise(*this, args);
}

void ZVideoDataSource::RaiseDataSetUndeleted(ZData::ZDataSetUndeletedEventArgs& args)
{
    if (FileSetUndeleted.HandlerCount() > 0)
        FileSetUndeleted.Raise(*this, args);
}

// Persistence

void ZVideoDataSource::SaveSourceSettings(QDomElement& element)
{
    ZVideoSourceBase::SaveSourceSettings(element);
    QDomDocument document = element.ownerDocument();
    QList<QUuid> ids;
    // Sets kept for undo and a held-back set are not in the map, so they are not saved.
    GetDataSetIds(ids, SelectAll);
    for (const QUuid& id : qAsConst(ids)) {
        QDomElement child = document.createElement(FileSetElement);
        mFileSets.at(id)->Save(child);
        element.appendChild(child);
    }
}

void ZVideoDataSource::LoadSourceSettings(QDomElement& element)
{
    ZVideoSourceBase::LoadSourceSettings(element);
    LoadFileSets(element);
}

void ZVideoDataSource::LoadFileSets(const QDomElement& element)
{
    QList<QDomElement> children;
    for (QDomElement child = element.firstChildElement(FileSetElement); !child.isNull();
         child = child.nextSiblingElement(FileSetElement)) {
        // Tested before appending, so exactly MaxLoadedSets elements load without a warning and
        // the next one stops the reading.
        if (children.size() == MaxLoadedSets) {
            qWarning().noquote() << QStringLiteral(
                "ZVideoDataSource::Load : more than %1 movies; the rest are not read")
                                        .arg(MaxLoadedSets);
            break;
        }
        children.append(child);
    }
    // The movies the element names stay on disk while the sets held so far go.
    QSet<QString> named;
    for (const QDomElement& child : qAsConst(children)) {
        const QString path
            = OrvikVideo::ConfinedContentPath(ContentVideos, child.attribute(QStringLiteral("FileName")));
        if (!path.isEmpty())
            named.insert(path);
    }
    // Compares absolute paths: ConfinedContentPath turned the stored names into the form
    // GetFileName returns. Names it rejects gave an empty path and protect nothing.
    auto keepNamed = [&named](ZFileSet* set) {
        if (set && named.contains(set->GetFileName()))
            set->KeepFileOnDestruction();
    };
    for (const auto& entry : mFileSets)
        keepNamed(entry.second.get());
    for (const auto& set : mDeletedFileSets)
        keepNamed(set.get());
    keepNamed(mHeldBack.get());
    // Must follow the marking above, since it destroys the sets and with them the movies that are
    // not marked.
    ClearAll();

    // A copy of the handle, because Load takes a non-const reference; it still refers to the same
    // element.
    for (QDomElement child : qAsConst(children)) {
        auto set = std::make_unique<ZFileSet>(QUuid(), 0, ZFileSet::DataGroupRun, false, this);
        // Replaces the placeholder null id and number 0, so the identity is read back from the set
        // only after this.
        set->Load(child);
        // Whatever happens to the set, a movie the element names is not removed by it.
        set->KeepFileOnDestruction();
        const QUuid runId = set->GetID();
        const int32_t runNumber = int32_t(set->GetDataGroupNumber());
        if (runId.isNull() || !OrvikVideo::IsKnownRun(runId, runNumber)) {
            qWarning().noquote() << QStringLiteral(
                "ZVideoDataSource::Load : the movie of run %1 (%2) belongs to no run; it is not read")
                                        .arg(runNumber)
                                        .arg(runId.toString());
            continue;
        }
        if (mFileSets.count(runId) > 0) {
            qWarning().noquote() << QStringLiteral(
                "ZVideoDataSource::Load : run %1 has a second movie; it is not read")
                                        .arg(runNumber);
            continue;
        }
        // The duplicate test above has already passed, so AddFileSet accepts the set and ownership
        // can be given up first.
        ZFileSet* raw = set.release();
        AddFileSet(raw);
        // Now that the set is in the map, deleting it later must remove its movie again.
        raw->KeepFileOnDestruction(false);
    }
}
