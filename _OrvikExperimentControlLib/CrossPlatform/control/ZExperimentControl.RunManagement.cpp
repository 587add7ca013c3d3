// ZExperimentControl: runs. Naming, the current run, empty runs, deletion and restore with what they
// change in the settings' playback runs.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/HardwareNames.h"

#include <QVariant>

#include <cmath>

using namespace ExperimentControls;

namespace {
// Null when there is no repository, so callers test the result; GetRunName then gives an empty
// name and GetRunUid a null id.
ZDataParameterManager* RunParameters()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->GetDataParameterManager() : nullptr;
}
} // namespace

// Lists the runs that are not deleted. The list is cached until the version of the number book
// changes, so frequent calls are cheap. With numbers 1, 2 and 3 in the book and 2 released, the
// result is 1 and 3. It is returned by value, so callers may delete runs while they loop over it.
QList<int> ZExperimentControl::GetRunNumbers()
{
    if (mRunNumbersVersion == ZNumberedObjectID::BookVersion())
        return mRunNumbers;
    const QVector<int32_t> released = ZNumberedObjectID::ReleasedNumbers(RunNamespaceName);
    QList<int> numbers;
    for (int32_t number : ZNumberedObjectID::InUseNumbers().value(RunNamespaceName)) {
        if (!released.contains(number))
            numbers << number;
    }
    mRunNumbers = numbers;
    mRunNumbersVersion = ZNumberedObjectID::BookVersion();
    return numbers;
}

QMap<int, ZNumberedObjectID> ZExperimentControl::GetRuns()
{
    QMap<int, ZNumberedObjectID> runs;
    for (int number : GetRunNumbers())
        runs.insert(number, ZNumberedObjectID(number, RunNamespaceName));
    return runs;
}

// Calibration keeps a current run of its own, so entering or leaving calibration mode switches the
// answer without touching either member.
ZNumberedObjectID ZExperimentControl::GetCurrentRun()
{
    return IsCalibrationMode() ? mCurrentCalibrationRun : mCurrentRun;
}

// The empty id, number 0, does not count as unknown, which lets SetCurrentRun accept it to clear
// the current run.
bool ZExperimentControl::IsUnknownRun(const ZNumberedObjectID& run)
{
    // Only the run namespace is listed; the monitor run and calibration runs are not.
    return run.GetNamespace() == RunNamespaceName && run.GetNumber() != 0
        && run.GetNumber() != MonitorRunNumber && !GetRunNumbers().contains(run.GetNumber());
}

// Changes the current run of the present mode, experiment or calibration. The start transitions
// call it before they write the new state, so a start from Idle does not trigger the report about
// the state.
void ZExperimentControl::SetCurrentRun(const ZNumberedObjectID& run)
{
    if (IsUnknownRun(run)) {
        EXPERIMENT_CONTROL_REPORT(NoRunsExits);
        return;
    }
    if (mState != Idle && mState != Playback)
        EXPERIMENT_CONTROL_REPORT(CanChangeModeWhenIdleOnly);
    ZNumberedObjectID& current = IsCalibrationMode() ? mCurrentCalibrationRun : mCurrentRun;
    // Setting the same run again raises no event, so listeners only hear real changes.
    if (run == current)
        return;
    current = run;
    ZRunEventArgs args(run.GetNumber(), 0);
    CurrentRunChanged.Raise(*this, args);
}

// Makes a run without any collection and returns its number. The run is already current when
// RunCreated is raised, the reverse of the order in StartRecordingTransition.
int ZExperimentControl::CreateEmptyRun()
{
    const ZNumberedObjectID run = ZNumberedObjectID::Create(RunNamespaceName);
    const QString name = Namespaces::ZNamespaceFactory::Instance().FormatName(run);
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->CreateParameterRun(0, run.GetNumber(), name);
    SetCurrentRun(run);
    ZRunEventArgs args(run.GetNumber(), 0);
    RunCreated.Raise(*this, args);
    return run.GetNumber();
}

// The empty id gives the title of the run namespace instead of a name. A lookup result other than
// 0 means failure and gives an empty string.
QString ZExperimentControl::GetRunName(const ZNumberedObjectID& run)
{
    if (run == ZNumberedObjectID())
        return Namespaces::ZNamespaceFactory::Instance().GetNamespaceTitle(RunNamespaceName);
    QVariant name;
    ZDataParameterManager* parameters = RunParameters();
    if (!parameters
        || parameters->GetRunParameterValue(
               name, uint32_t(run.GetNumber()), BuiltInParameterIds[RunNameParameter])
            != 0)
        return QString();
    return name.toString();
}

QString ZExperimentControl::GetRunNameByNumber(int number)
{
    return GetRunName(ZNumberedObjectID(number, RunNamespaceName));
}

// Looks up by number alone, without regard to the namespace. A null id means that no row was found
// or that there is no parameter manager; StartRecordingTransition relies on this to notice a run
// that was not created.
QUuid ZExperimentControl::GetRunUid(const ZNumberedObjectID& run)
{
    ZDataParameterManager* parameters = RunParameters();
    return parameters ? parameters->GetRunRowId(uint32_t(run.GetNumber())) : QUuid();
}

// Deletes one listed run in a fixed order: detach the replay, move the playback runs, delete the
// data, release the number, choose a new current run, then attach the replay again and raise the
// event. The restorable flag decides how the number is released and whether RunDeleted or
// RunRemoved is raised.
void ZExperimentControl::DeleteRun(
    const ZNumberedObjectID& run, bool restorable, int reason, const QUuid& undoKey)
{
    QList<int> runs = GetRunNumbers();
    // An unknown run would release a number some other run may take, and announce a deletion.
    if (runs.isEmpty() || !runs.contains(run.GetNumber()) || run.GetNamespace() != RunNamespaceName) {
        EXPERIMENT_CONTROL_REPORT(NoRunsExits);
        return;
    }
    // Every settings object that played the run back moves to the last run left (or the active
    // settings' own playback run), remembered under the undo key for the restore.
    const bool wasPlayback = mState == Playback;
    ExperimentControls::IExperimentSettings* active = GetActiveSettings();
    const bool deletedIsPlaybackRun = active->GetPlaybackRun() == run;
    ZNumberedObjectID next;
    if (wasPlayback) {
        // The replay lets go of the run before it goes.
        UnbindReplay();
        // With runs 1, 2 and 3, deleting 3 while it is played moves playback to 2, whereas
        // deleting 1 leaves it on 3. If the played run was the only one, the id is empty and the
        // replay is not bound again.
        next = active->GetPlaybackRun();
        if (deletedIsPlaybackRun) {
            runs.removeOne(run.GetNumber());
            next = runs.isEmpty() ? ZNumberedObjectID() : ZNumberedObjectID(runs.last(), RunNamespaceName);
        }
        PlaybackRunRecord record;
        record.mWasPlayback = true;
        for (auto& entry : mSettingsById) {
            if (entry.second->GetPlaybackRun() != run)
                continue;
            record.mSettingsIds << entry.first;
            record.mToolModeWasPlayback[entry.first] = entry.second->GetToolMode() == PlaybackTool;
            entry.second->SetPlaybackRun(next, false);
        }
        // Kept only when some settings object played the run and the caller gave an undo key;
        // without the record RestoreRun brings back the run but not the playback settings.
        if (!record.mSettingsIds.isEmpty() && !undoKey.isNull())
            mDeletedRuns.insert(undoKey, record);
    }
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->DeleteRunByNumber(run.GetNumber(), restorable, reason);
    // Compared before the release, while the replacement is looked up after it, so that
    // GetRunNumbers no longer offers the deleted run. The member is set directly, and
    // CurrentRunChanged is not raised.
    const bool wasCurrent = run == mCurrentRun;
    run.Release(restorable);
    if (wasCurrent) {
        const QList<int> left = GetRunNumbers();
        mCurrentRun = left.isEmpty() ? ZNumberedObjectID() : ZNumberedObjectID(left.last(), RunNamespaceName);
    }
    // With the last run gone there is nothing left to play or extend, so the controller goes to
    // Idle and the tool returns to Record.
    if (GetRunNumbers().isEmpty() && mState != Idle) {
        // The stop that deleted the empty run is already on its way to Idle.
        if (!mStopping)
            ChangeState(Idle);
        GetActiveSettings()->SetToolMode(Record);
    }
    if (wasPlayback && next != ZNumberedObjectID())
        RebindReplay(next.GetNumber());
    ZRunEventArgs args(run.GetNumber(), 0);
    (restorable ? RunDeleted : RunRemoved).Raise(*this, args);
}

// Searches the listed runs first and then the released ones. An id that matches no run ends the
// search without a report.
void ZExperimentControl::DeleteRunByUid(
    const QUuid& runUid, bool restorable, int reason, const QUuid& undoKey)
{
    QList<int> candidates = GetRunNumbers();
    for (int32_t number : ZNumberedObjectID::ReleasedNumbers(RunNamespaceName))
        candidates << number;
    for (int number : candidates) {
        const ZNumberedObjectID run(number, RunNamespaceName);
        if (GetRunUid(run) == runUid) {
            DeleteRun(run, restorable, reason, undoKey);
            return;
        }
    }
}

// Passes a null undo key, so the settings that played the run are not remembered for a restore.
void ZExperimentControl::DeleteLastRun(bool restorable, int reason)
{
    const QList<int> runs = GetRunNumbers();
    if (runs.isEmpty()) {
        EXPERIMENT_CONTROL_REPORT(NoRunsExits);
        return;
    }
    DeleteRun(ZNumberedObjectID(runs.last(), RunNamespaceName), restorable, reason, QUuid());
}

// The list is fetched again on each pass because DeleteRun releases a number; the loop ends when
// none is left.
void ZExperimentControl::DeleteAllRuns(bool restorable, int reason)
{
    for (QList<int> runs = GetRunNumbers(); !runs.isEmpty(); runs = GetRunNumbers())
        DeleteRun(ZNumberedObjectID(runs.last(), RunNamespaceName), restorable, reason, QUuid());
}

// Reverses DeleteRun. The record is taken out of mDeletedRuns, so an undo key brings the playback
// settings back once. With a null or unknown key only the number and the data return, and the
// replay is left alone.
void ZExperimentControl::RestoreRun(int number, const QUuid& runUid, const QUuid& undoKey)
{
    const PlaybackRunRecord record = undoKey.isNull() ? PlaybackRunRecord() : mDeletedRuns.take(undoKey);
    const bool replayStopped = (mState == Playback || record.mWasPlayback) && !record.mSettingsIds.isEmpty();
    if (replayStopped)
        UnbindReplay();
    const ZNumberedObjectID run(number, RunNamespaceName);
    // A run that is not released is neither reclaimed nor announced, but the playback settings
    // from the record are still applied.
    if (run.IsReleased()) {
        run.Reclaim();
        if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
            runControl->UndeleteRun(runUid);
        ZRunEventArgs args(number, 0);
        RunRestored.Raise(*this, args);
    }
    if (!replayStopped)
        return;
    for (int settingsId : record.mSettingsIds) {
        // Settings objects are looked up by id because one may have been removed since the
        // deletion; such an entry is skipped.
        ZExperimentSettings* settings = FindSettingsObject(settingsId);
        if (!settings)
            continue;
        settings->SetPlaybackRun(run, true);
        if (record.mToolModeWasPlayback.value(settingsId) && settings->GetToolMode() != PlaybackTool)
            settings->SetToolMode(PlaybackTool);
    }
    // Deleting the last run took the controller to Idle, so Playback is entered again here. An
    // empty current run is filled first, and a current run chosen in the meantime is kept.
    if (mState != Playback) {
        if (mCurrentRun == ZNumberedObjectID())
            SetCurrentRun(run);
        ChangeState(Playback);
    }
    RebindReplay(number);
}

// Closes a deletion of several runs with one event. Run number 0 tells listeners that it concerns
// no single run.
void ZExperimentControl::EndRunDeletion(void*, ZRunDeletionEventArgs& args)
{
    ZRunEventArgs none(0, 0);
    (args.Restorable ? RunDeleted : RunRemoved).Raise(*this, none);
}

void ZExperimentControl::OnRunParameterChanged(
    ZData::IDataParameterControl& sender, ZData::ZDataParameterValueChangedEventArgs& args)
{
    // Any parameter of the monitor run brings its name along; the name itself is read, whichever
    // parameter changed.
    if (args.Number == uint32_t(MonitorRunNumber)) {
        QVariant name;
        // The name is kept for StartMonitoringTransition, which gives it to the next monitor run;
        // a failed read leaves the previous name in place.
        if (sender.GetRunParameterValue(name, args.Number, BuiltInParameterIds[RunNameParameter]) == 0)
            mMonitorRunName = name.toString();
    }
    ZRunEventArgs changed(GetCurrentRun().GetNumber(), 0);
    RunParameterChanged.Raise(*this, changed);
}

// Binds the replay to the run and puts it at the position kept in the active settings. An infinite
// position, as StopSampling leaves it after a recording, is replaced by the first value of
// GetPlaybackRange.
void ZExperimentControl::RebindReplay(int runNumber)
{
    BindReplay(runNumber);
    double position = GetActiveSettings()->GetPlaybackPosition(runNumber);
    if (std::isinf(position)) {
        double last = 0.0;
        GetPlaybackRange(position, last);
    }
    if (ZData::IDataReplayControl* replay = ReplayControl())
        replay->SetReplayTime(position);
}

// Brings the run list into line with the data. Without restore, runs that hold no data in the
// group are deleted restorably; with restore, released runs whose data is there again come back.
// Pass the same map to both calls so that each run returns under its own id.
void ZExperimentControl::ReconcileEmptyRuns(bool restore, QMap<int, QUuid>* runUids)
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    if (!runControl)
        return;
    if (!restore) {
        for (int number : GetRunNumbers()) {
            if (runControl->HasDataInGroup(mRunDataGroup, number))
                continue;
            const ZNumberedObjectID run(number, RunNamespaceName);
            // The id is read before the deletion. An entry already in the map is kept, so repeated
            // calls do not overwrite the id noted first.
            if (runUids && !runUids->contains(number))
                runUids->insert(number, GetRunUid(run));
            DeleteRun(run, true, NoDataSetsReason, QUuid());
        }
        return;
    }
    for (int32_t number : ZNumberedObjectID::ReleasedNumbers(RunNamespaceName)) {
        if (!runControl->HasDataInGroup(mRunDataGroup, number))
            continue;
        const QUuid uid = runUids && runUids->contains(number)
            ? runUids->value(number)
            : GetRunUid(ZNumberedObjectID(number, RunNamespaceName));
        // The null undo key means that only the run returns; playback settings are not changed.
        RestoreRun(number, uid, QUuid());
    }
}
