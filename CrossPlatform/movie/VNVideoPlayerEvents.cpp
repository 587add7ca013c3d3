// How the movie display follows the experiment: its movie source deleted and restored, the source's
// movies coming and going, runs, the experiment's state, cameras, and its page.
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSettingsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDebug>

using namespace OrvikVideo;

namespace {

// While the application is still opening an experiment, OnPageActivated starts a timer of this
// period and OnReplayRetryElapsed tests again at each tick until the movie can be played.
constexpr int ActivationRetryMs = 500;
// These values are compared with the NewState and OldState that the control's events carry, so
// they must keep the control's numbering. OnExperimentControlEvent acts on stopped and replay as
// new states; any other new state just refreshes the common adapter.
constexpr int StoppedExperimentState = 0;
constexpr int RecordingExperimentState = 2;
constexpr int ReplayExperimentState = 3;
// Monitoring and pre-start collections record no run.
constexpr int MonitorCollectionMode = 3;
constexpr int PreStartCollectionMode = 4;

// The application is busy while it opens an experiment.
bool ApplicationIsBusy()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

// Looks the id up in the source's own list. A null id is refused before the list is fetched, so a
// set without an id can't match by accident.
bool SourceHoldsSet(ZData::IVideoDataSource* source, const QUuid& id)
{
    if (!source || id.isNull())
        return false;
    QList<ZData::IDataInfo*> sets;
    source->GetAllDataSets(sets);
    for (ZData::IDataInfo* set : qAsConst(sets)) {
        if (set && set->GetID() == id)
            return true;
    }
    return false;
}

// The set of the highest run number, other than the one going.
QUuid NewestSetOtherThan(ZData::IVideoDataSource* source, const QUuid& except = QUuid())
{
    // Relies on the source listing its sets in rising run order: the search goes backwards and
    // returns the first usable id. With sets A, B, C and C as the exception it gives B; with A
    // alone and A as the exception it gives a null id, which callers must test for. Null entries
    // are passed over.
    if (!source)
        return QUuid();
    QList<ZData::IDataInfo*> sets;
    source->GetAllDataSets(sets);
    for (int index = sets.size() - 1; index >= 0; --index) {
        const QUuid id = sets.at(index) ? sets.at(index)->GetID() : QUuid();
        if (!id.isNull() && id != except)
            return id;
    }
    return QUuid();
}

// Repository events carry an IDataSource pointer while the display holds an IVideoDataSource, so
// identity is tested on this interface and not on the display's own pointer.
ZData::IDataSource* RepositoryFaceOf(ZData::IVideoDataSource* source)
{
    return source ? source->GetVideoDataSourceInterface() : nullptr;
}

} // namespace

// Empties the player in one of two ways. If the sensor came with its own recorder, or its camera
// is disconnected, just the set's id is dropped; otherwise the whole player is cleared. The sensor
// may be reached through mVideoDataSource, so call this before that member is set to null.
void VNVideoPlayer::ReleasePlayerFileSet()
{
    if (!mPlayer)
        return;
    Korvel::IVideoSensor* sensor = mRecorderSensor;
    if (!sensor && mVideoDataSource)
        sensor = mVideoDataSource->GetVideoSensor();
    if ((sensor && sensor->HasPreExistingRecorder()) || IsSensorCameraDisconnected())
        mPlayer->ClearFileSetID();
    else
        mPlayer->clear();
}

// Lets go of the source in a fixed order: state saved for undo, sync and analysis left, player
// detached, then recorder, sensor and source dropped. Deletions of other sources are ignored by
// comparing pointers.
void VNVideoPlayer::OnDataSourceDeleted(ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& arguments)
{
    ZData::IDataSource* own = RepositoryFaceOf(mVideoDataSource);
    if (mRemoved || !own || arguments.mSource != own)
        return;
    // The state is captured before anything below changes it; taken later, it would record a
    // display already out of sync and analysis mode. It is filed under the source's EUID, where
    // OnDataSourceUndeleted looks for it.
    if (arguments.mKeptForUndo) {
        // A reference to the map's slot: a new key starts as a null pointer, which may be deleted
        // without effect, and an older memento for the same source is freed before it is replaced.
        VideoPlayerMemento*& kept = mMementos[own->GetEUID()];
        delete kept;
        kept = CreateMemento();
    }
    ExitSyncMode();
    // The id is read while the movie is still shown, because the overlay is looked up and set
    // aside under it and ShowFileSet below is given a null id.
    const QUuid shown = CurrentVideoId();
    if (FindAnalysisOverlay(shown)) {
        ExitAnalysisMode();
        HideCurrentOverlay();
        SetAnalysisAside(shown, true);
    }
    Korvel::IVideoSensor* sensor = mRecorderSensor ? mRecorderSensor : mVideoDataSource->GetVideoSensor();
    // Decided up front, since the sensor is reached through members that the branches below set to
    // null.
    const bool sensorKeepsRecorder = sensor && sensor->HasPreExistingRecorder();
    if (mPlayer) {
        // The player drops its set first and its source second. ReleasePlayerFileSet comes last
        // but still ahead of SetVideoDataSource, as it may need the source to find the sensor.
        ShowFileSet(QUuid());
        mPlayer->SetVideoDataSource(nullptr);
        mPlayer->SetSyncMode(false);
        ReleasePlayerFileSet();
    }
    // A recorder that belongs to the sensor is not torn down here: the display just lets go of
    // sensor and source and brings its adapters and page up to date. In the other case SetRecorder
    // is given null for everything at once.
    if (sensorKeepsRecorder) {
        SetRecorderSensor(nullptr);
        SetVideoDataSource(nullptr);
        UpdateAvailableFileSets();
        if (mRecorderPropertyAdapter)
            mRecorderPropertyAdapter->RefreshFromRecorder();
        NotifyPropertyAdapters();
        emit UpdateProperties(true);
        UpdateDisplayMode();
        UpdateCurrentPage();
    } else {
        SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    }
    // Without a recorder nothing above let go of the source, which may not outlive the event.
    if (mRecorderSensor)
        SetRecorderSensor(nullptr);
    if (mVideoDataSource)
        SetVideoDataSource(nullptr);
    UpdateToolTip();
    RequestRebuild(QStringLiteral("void __cdecl VNVideoPlayer::OnDataSourceDeleted(class ZData::IRepository "
                                  "&,class ZData::ZDataSourceDeletedEventArgs &)"));
}

// The counterpart of OnDataSourceDeleted. Without a memento for this source, as when the deletion
// was not kept for undo, nothing is changed.
void VNVideoPlayer::OnDataSourceUndeleted(
    ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs& arguments)
{
    if (mRemoved || !arguments.mSource)
        return;
    const auto entry = mMementos.find(arguments.mSource->GetEUID());
    if (entry == mMementos.end())
        return;
    VideoPlayerMemento* memento = entry->second;
    // A matching EUID is not enough: the memento's source must also be the very object that came
    // back, because RestoreMemento attaches that saved pointer again. On a mismatch the entry
    // stays in the map.
    if (!memento || RepositoryFaceOf(memento->mVideoDataSource) != arguments.mSource)
        return;
    // From here the local pointer owns the memento, and it is deleted below once restored. Erasing
    // first keeps the map from holding a freed pointer.
    mMementos.erase(entry);
    const QUuid shown = memento->mCurrentFileSetID;
    // The overlay has to be back before RestoreMemento runs, since that ends by entering analysis
    // mode if the saved state was analysing.
    if (FindDormantOverlay(shown))
        RestoreAnalysis(shown);
    RestoreMemento(memento);
    delete memento;
    UpdateCurrentPage();
    RequestRebuild(
        QStringLiteral("void __cdecl VNVideoPlayer::OnDataSourceUndeleted(class ZData::IRepository "
                       "&,class ZData::ZDataSourceUndeletedEventArgs &)"));
}

// Subscribes to the new set's name, so that a later renaming reaches OnFileSetRenamed.
// OnFileSetRemoved takes the same handler off again.
void VNVideoPlayer::OnFileSetAdded(ZData::IVideoDataSource& source, ZData::ZDataSetAddedEventArgs& arguments)
{
    if (mRemoved || &source != mVideoDataSource || !arguments.mDataSet)
        return;
    arguments.mDataSet->NameChanged.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRenamed));
}

// If the removed set is the one in the player, the display moves to the newest remaining set or
// empties itself. If another set went, just the subscription and the list of sets change.
void VNVideoPlayer::OnFileSetRemoved(
    ZData::IVideoDataSource& source, ZData::ZDataSetDeletedEventArgs& arguments)
{
    if (mRemoved || !mPlayer || !mVideoDataSource || &source != mVideoDataSource)
        return;
    if (arguments.mDataInfo)
        arguments.mDataInfo->NameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRenamed));
    if (arguments.mDataSetID == mPlayer->GetFileSetID()) {
        // Sync and analysis are left while the removed set is still current, because both lookups
        // go by the current movie.
        if (mInSyncMode)
            ExitSyncMode();
        if (FindAnalysisOverlay(CurrentVideoId())) {
            ExitAnalysisMode();
            HideCurrentOverlay();
        }
        // The removed set is excluded in case the source still lists it during the event. With
        // sets 1, 2, 3 and 3 removed, set 2 is shown next.
        const QUuid newest = NewestSetOtherThan(mVideoDataSource, arguments.mDataSetID);
        if (!newest.isNull()) {
            ShowFileSet(newest);
            emit UpdateProperties(true);
        } else {
            // No other set is left, so the id is dropped by hand and the player emptied; the
            // display mode is worked out again before the page that depends on it.
            mCurrentFileSetID = QUuid();
            ReleasePlayerFileSet();
            UpdateDisplayMode();
            UpdateCurrentPage();
            RequestRebuild(
                QStringLiteral("void __cdecl VNVideoPlayer::OnFileSetRemoved(class "
                               "ZData::IVideoDataSource &,class ZData::ZDataSetDeletedEventArgs &)"));
        }
    }
    UpdateAvailableFileSets();
}

// Undoes OnFileSetRemoved: the name handler is added again, a dormant overlay is brought back, and
// the recovered set becomes the one shown, whatever was shown before.
void VNVideoPlayer::OnFileSetRecovered(
    ZData::IVideoDataSource& source, ZData::ZDataSetUndeletedEventArgs& arguments)
{
    if (mRemoved || !mPlayer || !mVideoDataSource || &source != mVideoDataSource)
        return;
    if (arguments.mDataSet)
        arguments.mDataSet->NameChanged.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRenamed));
    // Kept for comparison at the end: the panel is rebuilt only if the steps between changed the
    // mode.
    const int modeBefore = mDisplayMode;
    const QUuid id = arguments.mDataSetID;
    // Done before the set is shown and analysis entered, so that both find the overlay in place.
    if (FindDormantOverlay(id))
        RestoreAnalysis(id);
    // The id in the event is checked against the source's list first. If the source does not hold
    // the set, the player is cleared and not pointed at an unknown id.
    if (SourceHoldsSet(mVideoDataSource, id)) {
        StopActivity();
        ShowFileSet(id);
        if (mReenterAnalysis)
            EnterAnalysisMode();
    } else {
        mPlayer->clear();
    }
    UpdateCurrentPage();
    // The list takes the set back in any case: a rebuild of the panel does not renew it.
    UpdateAvailableFileSets();
    if (mDisplayMode != modeBefore)
        RequestRebuild(
            QStringLiteral("void __cdecl VNVideoPlayer::OnFileSetRecovered(class "
                           "ZData::IVideoDataSource &,class ZData::ZDataSetUndeletedEventArgs &)"));
}

// The list is built afresh from the source, so neither the set nor its new name is needed from the
// arguments. A hidden page does nothing here.
void VNVideoPlayer::OnFileSetRenamed(ZData::IDataInfo&, ZData::ZDataSetNameChangedEventArgs&)
{
    if (!mRemoved && mPageActive && mVideoDataSource)
        UpdateAvailableFileSets();
}

// Turns to the recorder page so that the take can be watched, unless there is no recorder or its
// camera is disconnected; then the current page stays.
void VNVideoPlayer::OnDataCollectionStarted(ZData::IRepository&, ZData::DataCollectionEventArgs&)
{
    if (mRemoved || !mPageActive)
        return;
    if (mRecorder && !RecorderCameraDisconnected())
        ShowPage(mRecorderPageIndex, true);
    if (mRecorderSensor)
        UpdateAvailableFileSets();
}

// Turns from recording to viewing once a run has ended: player page, newest set, its sync values
// and the list. After a collection that records no run the page is left as it is.
void VNVideoPlayer::OnDataCollectionStopped(ZData::IRepository&, ZData::DataCollectionEventArgs& arguments)
{
    if (mRemoved || !mPageActive)
        return;
    if (!mVideoDataSource && !mRecorderSensor && !mRecorder && !mPlayer)
        return;
    if (arguments.mOldMode == MonitorCollectionMode || arguments.mOldMode == PreStartCollectionMode)
        return;
    // Nothing is excluded here, so the run that has just ended counts and, being last in the list,
    // is the one picked.
    const QUuid newest = NewestSetOtherThan(mVideoDataSource);
    if (!mPlayer || newest.isNull())
        return;
    ShowPage(mPlayerPageIndex, true);
    ShowFileSet(newest);
    ReadSyncValues();
    UpdateAvailableFileSets();
}

// Follows two changes of state: on stopping, analysis and sync mode are left; on replay, the
// played run's movie is shown and analysis resumed. The common adapter is told in all cases, even
// if neither applies.
void VNVideoPlayer::OnExperimentControlEvent(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& arguments)
{
    if (mRemoved || !mPageActive)
        return;
    if (arguments.NewState == StoppedExperimentState) {
        // Analysis is taken up again once the run plays back.
        if (mInAnalysisMode) {
            // The flag is set after leaving analysis, so nothing that ExitAnalysisMode does can
            // clear it. It is read on replay, on page activation and when a set is recovered.
            ExitAnalysisMode();
            mReenterAnalysis = true;
        }
        ExitSyncMode();
        // Asked after both modes were left. From recording to stopped (2 to 0) with the tools
        // shown, preview resumes and the list is renewed; from replay to stopped (3 to 0) the list
        // is renewed even with the tools hidden, and preview is not touched.
        const bool toolsShown = AnalysisToolsShown();
        if (toolsShown && arguments.OldState == RecordingExperimentState)
            ResumePreview();
        if ((toolsShown || arguments.OldState == ReplayExperimentState) && mVideoDataSource)
            UpdateAvailableFileSets();
    } else if (arguments.NewState == ReplayExperimentState && mVideoDataSource) {
        // A display that has only recorded so far may have no player yet, and FollowPlaybackRun is
        // about to choose its movie.
        if (!mPlayer)
            CreatePlayer(mPlayerPage);
        // The run's movie is selected before analysis is entered, so that analysis opens on this
        // movie and not on the earlier one.
        FollowPlaybackRun();
        if (mReenterAnalysis)
            EnterAnalysisMode();
        UpdateAvailableFileSets();
    }
    // The values and which of them may be changed.
    NotifyCommonAdapter(true);
}

// Goes from the event's run number to the run's id, and from that to the movie filed under the
// same id.
void VNVideoPlayer::OnExperimentRunEvent(
    ExperimentControls::IExperimentControl& control, ExperimentControls::ZRunEventArgs& arguments)
{
    if (mRemoved || !mPageActive || !mVideoDataSource || !mPlayer)
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    // Run events that arrive while the repository is still setting up a replay are passed over.
    if (repository && repository->IsReplaySetupInProgress())
        return;
    ZData::IVideoFileDataSource* files = mVideoDataSource->AsVideoFileDataSource();
    const QUuid runId = control.GetRunUid(ZNumberedObjectID(arguments.RunNumber, RunNamespaceName));
    // Stays null if the source holds no files, if the run number gives no id, or if the run has no
    // movie.
    ZFileSet* set = files && !runId.isNull() ? files->GetFileSet(runId) : nullptr;
    // A run without a movie shows the null id, so the previous run's movie is not left standing
    // for it.
    ShowFileSet(set ? runId : QUuid());
    // The offset belongs to the set just shown, so it is passed on after ShowFileSet.
    if (set)
        mPlayer->OnReplayTimeOffsetChanged(set->GetSyncOffset());
    NotifyCommonAdapter(false);
    UpdateAvailableFileSets();
}

// Passes the playback speed to the player unconverted, as its rate exponent, and then refreshes
// the overlay. Needs a recorder sensor as well as a player.
void VNVideoPlayer::OnExperimentSettingsChanged(
    ExperimentControls::IExperimentSettings& settings, ExperimentControls::ZExperimentSettingsEventArgs&)
{
    if (mRemoved || !mPageActive || !mPlayer || !mRecorderSensor)
        return;
    mPlayer->SetRateExponent(settings.GetPlaybackSpeed());
    RefreshCurrentOverlay();
}

// Does not ask whether the page is active, so a display on a hidden page keeps its list and
// recorder properties current too.
void VNVideoPlayer::OnAVDeviceAddRemove(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs&)
{
    if (mRemoved)
        return;
    if (mRecorderSensor)
        UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    if (AnalysisToolsShown())
        SlotRebuildRequest();
}

// The event must come from this display's recorder and also carry that recorder's id; otherwise it
// is ignored.
void VNVideoPlayer::OnRecorderConnectionChanged(
    IVideoRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments)
{
    if (mRemoved || !mPageActive || &recorder != mRecorder.data()
        || arguments.mRecorderID != recorder.GetEUID())
        return;
    // Connecting comes first, because the adapters refreshed below read the recorder.
    ConnectRecorder();
    UpdateRecorderPropertyAdapter();
    if (mRecorderSensor)
        UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    NotifyPropertyAdapters();
    UpdateCurrentPage();
}

// The lighter form of OnRecorderConnectionChanged: adapters and list are refreshed, but the
// recorder is not connected again and the page is not updated.
void VNVideoPlayer::OnRecorderConnectionUpdated(
    IVideoRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments)
{
    if (mRemoved || !mPageActive || &recorder != mRecorder.data()
        || arguments.mRecorderID != recorder.GetEUID())
        return;
    UpdateRecorderPropertyAdapter();
    if (mRecorderSensor)
        UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    NotifyPropertyAdapters();
}

// Guarded by mPageActive, so being told twice that the page is shown activates it once.
void VNVideoPlayer::PageShown()
{
    if (!mPageActive)
        OnPageActivated();
}

// The guard matters: a second OnPageDeactivated would replace the saved memento with one taken
// after the recorder was already dropped.
void VNVideoPlayer::PageHidden(bool)
{
    if (mPageActive)
        OnPageDeactivated();
}

void VNVideoPlayer::OnPageInserted()
{
    // Whichever of this and SetPageId comes first restores the display. That clears mRemoved, so
    // the other does not restore it a second time.
    if (mRemoved)
        OnRestoredToPage(mHostIDBeforeRemoval);
}

void VNVideoPlayer::SetPageId(const QUuid&)
{
    if (mRemoved)
        OnRestoredToPage(mHostIDBeforeRemoval);
    // Placed on its page, the display takes its own host id, under which the camera it uses is known
    // as taken; without one no other display could tell.
    else if (mHostID.isNull())
        SetHostID(QUuid::createUuid());
}

// Brings the display back to life in order: automatic play, recorder, the played run's movie,
// page, analysis, and last the adapters, which report what the earlier steps set up.
void VNVideoPlayer::OnPageActivated()
{
    if (mRemoved)
        return;
    mPageActive = true;
    if (mPlayOnActivate && !PlaybackFileName().isEmpty()) {
        if (ApplicationIsBusy()) {
            // The timer is made once and reused by later activations, so its handler is added a
            // single time and PlayFromStart is not called twice per tick.
            if (!mReplayRetryTimer) {
                mReplayRetryTimer = std::make_unique<ZTimer>();
                mReplayRetryTimer->SetInterval(ActivationRetryMs);
                mReplayRetryTimer->Elapsed.AddHandler(
                    ZTwoArgDelegate(this, &VNVideoPlayer::OnReplayRetryElapsed));
            }
            mReplayRetryTimer->Start();
        } else {
            PlayFromStart();
        }
    }
    // A memento with a recorder but no sensor means that OnPageDeactivated dropped the display's
    // own recorder, which is now put back. Otherwise the recorder is merely connected and its
    // picture attached. The memento stays owned by the display until the next deactivation.
    VideoPlayerMemento* memento = mDeactivationMemento;
    if (memento && memento->GetRecorder() && !memento->mVideoSensor) {
        RestoreRecorderState(memento);
    } else {
        ConnectRecorder();
        AttachRecorderVideoWidget();
    }
    FollowPlaybackRun();
    UpdateCurrentPage();
    if (mReenterAnalysis)
        EnterAnalysisMode();
    if (mRecorderSensor)
        UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    UpdateVolumeProperty();
    NotifyCommonAdapter(true);
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->Refresh(false);
}

// While the application is busy the timer is left running and tries again at the next tick. Once
// it is free the timer stops, even if the page has meanwhile gone and nothing is played.
void VNVideoPlayer::OnReplayRetryElapsed(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    qDebug() << "Movie display: trying to play the movie again, the application was busy";
    if (ApplicationIsBusy())
        return;
    timer.Stop();
    if (!mRemoved && mPageActive)
        PlayFromStart();
}

// Gives up the camera while the page is hidden, in one of two ways that OnPageActivated tells
// apart by the memento it finds.
void VNVideoPlayer::OnPageDeactivated()
{
    if (mRemoved)
        return;
    if (mReplayRetryTimer)
        mReplayRetryTimer->Stop();
    // The old memento goes in both cases, so a display with a sensor leaves none behind and takes
    // the plain reconnecting path on activation.
    delete mDeactivationMemento;
    mDeactivationMemento = nullptr;
    if (mRecorderSensor) {
        // The sensor keeps its recorder for the other pages.
        DisconnectRecorder();
        DetachRecorderVideoWidget();
    } else {
        // Taken while the recorder is still set; after SetRecorder with nulls there would be none
        // to put back.
        mDeactivationMemento = CreateMemento();
        SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    }
    if (mVideoDataSource && mPlayer && !mPlayer->GetFileSetID().isNull())
        mPlayer->ApplyDataSource(nullptr);
    mPageActive = false;
}

// Removal can be undone, so the state goes into a memento before recorder and player are emptied.
// Ends by setting mRemoved, on which the event handlers return early.
void VNVideoPlayer::OnRemovedFromPage()
{
    if (mRemoved)
        return;
    if (mReplayRetryTimer)
        mReplayRetryTimer->Stop();
    StopActivity();
    if (mVideoDataSource && mRecorderSensor) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        if (control && control->IsPlaying())
            control->PausePlayback();
    }
    // The camera was registered under the host id, so it has to be released before that id is
    // cleared below.
    if (mRecorder)
        UnregisterCameraUse(mHostID, mRecorder->GetCameraID());
    mHostIDBeforeRemoval = mHostID;
    mHostID = QUuid();
    // A memento that is already there is kept. A take still running is finished first, so that the
    // memento is made from the finished take.
    if (!mRemovalMemento) {
        // A take in progress is kept with the display rather than lost.
        if (mRecorder && !mVideoDataSource && mRecorder->GetState() == MediaRecorderState::Recording)
            FinishRecording();
        mRemovalMemento = CreateMemento();
    }
    if (mRecorder)
        SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    if (mPlayer)
        mPlayer->clear();
    mRemoved = true;
}

// Undoes OnRemovedFromPage. The flags and the host id are set first, since the methods called
// below belong to a display that is in use. Without a memento nothing more is done.
void VNVideoPlayer::OnRestoredToPage(const QUuid& hostID)
{
    mRemoved = false;
    mPageActive = true;
    mHostID = hostID;
    if (!mRemovalMemento)
        return;
    RestoreMemento(mRemovalMemento);
    // Runs after RestoreMemento, because the recorder and its camera id come back with the
    // memento.
    if (mRecorder)
        RegisterCameraUse(mHostID, mRecorder->GetCameraID());
    UpdateCurrentPage();
    delete mRemovalMemento;
    mRemovalMemento = nullptr;
}
