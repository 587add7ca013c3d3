/*
 * Binds a movie display to a live camera recorder, to the sensor that may supply that recorder,
 * and to the video data source whose file sets it plays. SetRecorder drives the exchange: it takes
 * the old recorder down completely, stores the new one, chooses devices if needed, then hooks up
 * signals, video window and property adapter. Two kinds of bookkeeping run beside it: a
 * process-wide map of which host uses which camera, and one counted use of the recorder held with
 * the video services. Recorder signals then decide which page is shown, while sensor events move
 * analysis overlays between an active and a dormant map. Teardown steps read the current members,
 * so they must run before those members are replaced.
 */
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/IVideoDisplayAdapterFactory.h"
#include "CrossPlatform/movie/RecordingClock.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"
#include "video/services/ZVideoRecorder.h"
#include "video/services/ZVideoServices.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsLinearLayout>
#include <QPalette>

#include <algorithm>

using namespace OrvikVideo;

namespace {

// Resource string the tooltip falls back on when neither a camera nor a played file gives a name.
constexpr int PlayerDisplayNameText = 10221;
constexpr qreal RecorderPageSpacing = 2;

// One map for the whole process, built on the first call and keyed by host, so a host has at most
// one camera while several hosts may name the same one.
QMap<QUuid, QUuid>& CameraUseMap()
{
    static QMap<QUuid, QUuid> uses;
    return uses;
}

// No camera: nothing, and the placeholders of the device lists.
bool IsRealCamera(const QUuid& cameraID)
{
    return !cameraID.isNull() && cameraID != NullDeviceUID && cameraID != DefaultDeviceUID;
}

} // namespace

// Inserting under an existing host replaces its entry: a host that goes from camera A to camera B
// is listed with B alone, without an unregister in between.
void VNVideoPlayer::RegisterCameraUse(const QUuid& hostID, const QUuid& cameraID)
{
    if (hostID.isNull() || !IsRealCamera(cameraID))
        return;
    CameraUseMap().insert(hostID, cameraID);
}

// Erases the entry only while it still names this camera. If host H registered A and then B, a
// late call for H and A leaves B in place.
void VNVideoPlayer::UnregisterCameraUse(const QUuid& hostID, const QUuid& cameraID)
{
    QMap<QUuid, QUuid>& uses = CameraUseMap();
    const auto entry = uses.find(hostID);
    if (entry != uses.end() && entry.value() == cameraID)
        uses.erase(entry);
}

// Returns a copy by value, so a caller can walk it while displays register and unregister, but it
// does not follow later changes.
QMap<QUuid, QUuid> VNVideoPlayer::CameraUses()
{
    return CameraUseMap();
}

// Finds the count by taking a use and giving it back, since the result of the retain call serves
// as the new total. A result of 3 means 2 uses existed before, and the probe is released. A result
// of 0 gives -1: nothing was taken, so nothing is released and the answer is 0.
int VNVideoPlayer::RecorderUseCount() const
{
    ZVideoServices* services = Services();
    if (!mRecorder || !services)
        return 0;
    const int count = services->RetainVideoRecorder(mRecorder) - 1;
    if (count >= 0)
        services->ReleaseVideoRecorder(mRecorder);
    return qMax(count, 0);
}

// The display holds at most one use. Asking again for the held recorder returns early and does not
// raise the count; another recorder first gives up the earlier use. If the services refuse,
// mHeldRecorder stays null, so no release is made later for a use that was not granted.
void VNVideoPlayer::RetainRecorderUse(IVideoRecorder* recorder)
{
    if (!recorder || recorder == mHeldRecorder.data())
        return;
    ReleaseRecorderUse();
    ZVideoServices* services = Services();
    if (services && services->RetainVideoRecorder(recorder) > 0)
        mHeldRecorder = recorder;
    else
        qWarning() << "Movie display: the video services do not share the recorder" << recorder->GetEUID();
}

void VNVideoPlayer::ReleaseRecorderUse()
{
    // The member is cleared before the services are called, so a nested call finds nothing held
    // and cannot release the same use twice.
    IVideoRecorder* held = mHeldRecorder;
    mHeldRecorder = nullptr;
    if (ZVideoServices* services = Services(); services && held)
        services->ReleaseVideoRecorder(held);
}

// True if stopping the recorder would disturb no other counted user. With a count of 1 the one use
// must be this display's own; if mHeldRecorder is something else, that use belongs to another
// holder and the result is false. A count of 0 also covers the case of no services.
bool VNVideoPlayer::HoldsLastRecorderUse() const
{
    const int count = RecorderUseCount();
    return count == 0 || (count == 1 && mHeldRecorder == mRecorder);
}

// Passing the current recorder changes nothing, not even the sensor or data source given with it.
// Null takes the old recorder down and still runs the refresh steps at the end.
void VNVideoPlayer::SetRecorder(IVideoRecorder* recorder, const QUuid& cameraID, const QUuid& microphoneID,
    const QUuid& compressionID, Korvel::IVideoSensor* sensor, ZData::IVideoDataSource* dataSource)
{
    if (recorder == mRecorder.data())
        return;
    if (IVideoRecorder* old = mRecorder) {
        if (auto* videoRecorder = qobject_cast<ZVideoRecorder*>(old))
            disconnect(videoRecorder, &ZVideoRecorder::SignalVideoParametersChanged, this,
                &VNVideoPlayer::SlotRecorderVideoParametersChanged);
        // These steps work on mRecorder or ask the old recorder for its camera, so they come
        // before its devices are released and before mRecorder changes.
        UnregisterCameraUse(mHostID, old->GetCameraID());
        DisconnectRecorder();
        DetachRecorderVideoWidget();
        // A camera another display still shows keeps running with its devices.
        if (!mRecorderSensor && HoldsLastRecorderUse()) {
            // Reached only without a sensor and with no other counted use. The check has to
            // precede ReleaseRecorderUse, because it compares the use still held with mRecorder.
            old->Stop();
            old->ReleaseDevices();
        }
        if (mVideoDataSource)
            SetVideoDataSource(nullptr);
        // For a sensor without a pre-existing recorder this call may already clear mRecorder, drop
        // the adapter and release the use. From here on the old pointer is only compared, not
        // followed, and the steps below then find nothing left to do.
        if (mRecorderSensor)
            SetRecorderSensor(nullptr);
        // Only the use this display took, however its sensors changed since.
        if (mHeldRecorder == old)
            ReleaseRecorderUse();
        DeleteRecorderPropertyAdapter();
    }
    mRecorder = recorder;
    if (recorder) {
        auto* videoRecorder = qobject_cast<ZVideoRecorder*>(recorder);
        if (videoRecorder)
            connect(videoRecorder, &ZVideoRecorder::SignalVideoParametersChanged, this,
                &VNVideoPlayer::SlotRecorderVideoParametersChanged, Qt::QueuedConnection);
        // A ZVideoRecorder is asked about its camera itself; other recorders can only be judged by
        // whether they are connected.
        const bool cameraAvailable
            = videoRecorder ? videoRecorder->IsCameraAvailable() : recorder->IsConnected();
        if (!cameraAvailable && !IsSensorCameraDisconnected()) {
            // Mutable copies are handed over, so the caller's IDs stay as they were whatever the
            // call does with them.
            QUuid camera = cameraID;
            QUuid microphone = microphoneID;
            QUuid compression = compressionID;
            if (!recorder->ChooseDevices(camera, microphone, compression))
                qWarning() << "Movie display: the recorder could not take the camera" << cameraID;
        }
        // The data source goes in before the sensor, so the file set update inside
        // SetRecorderSensor already runs with the new source.
        if (dataSource)
            SetVideoDataSource(dataSource);
        // SetRecorderSensor decides for itself whether a use is taken, depending on where the
        // sensor's recorder comes from. Without a sensor the display takes the use here.
        if (sensor)
            SetRecorderSensor(sensor);
        else
            RetainRecorderUse(recorder);
        ConnectRecorder();
        AttachRecorderVideoWidget();
        UpdateRecorderPropertyAdapter();
        // The camera is read back from the recorder, because a failed device choice may leave it
        // with another camera than the one requested.
        RegisterCameraUse(mHostID, recorder->GetCameraID());
    }
    UpdateRecorderPropertyAdapter();
    if (mRecorderSensor)
        UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    NotifyPropertyAdapters();
    emit UpdateProperties(true);
    UpdateDisplayMode();
}

// HasPreExistingRecorder decides who counts the recorder: if it is false, this display takes a use
// when the sensor arrives and drops it when the sensor goes; if it is true, neither happens here.
// mRecorder is not set by this method; SetRecorder stores it before calling.
void VNVideoPlayer::SetRecorderSensor(Korvel::IVideoSensor* sensor)
{
    if (sensor == mRecorderSensor)
        return;
    if (mRecorderSensor) {
        if (IVideoRecorder* recorder = mRecorderSensor->GetRecorder()) {
            UnregisterCameraUse(mHostID, recorder->GetCameraID());
            if (!mRecorderSensor->HasPreExistingRecorder()) {
                // The recorder may go with this use: nothing of it is touched after.
                if (mRecorder == recorder)
                    mRecorder = nullptr;
                // The adapter is detached from the recorder while the use is still held, since the
                // release below may be the end of the recorder.
                DeleteRecorderPropertyAdapter();
                if (mHeldRecorder == recorder)
                    ReleaseRecorderUse();
            }
        }
    }
    mRecorderSensor = sensor;
    // A sensor without a recorder is still remembered, but there is nothing to count or refresh
    // for it.
    if (!sensor || !sensor->GetRecorder())
        return;
    if (!sensor->HasPreExistingRecorder())
        RetainRecorderUse(sensor->GetRecorder());
    UpdateRecorderPropertyAdapter();
    UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    NotifyPropertyAdapters();
}

void VNVideoPlayer::SetVideoDataSource(ZData::IVideoDataSource* source)
{
    if (source == mVideoDataSource)
        return;
    if (mVideoDataSource) {
        // The player is emptied only when no source follows. On a change from source A to source B
        // it goes straight over to B below, without showing an empty file set in between.
        if (mPlayer && !source) {
            ShowFileSet(QUuid());
            mPlayer->SetVideoDataSource(nullptr);
        }
        UnsubscribeDataSource(mVideoDataSource);
    }
    if (source) {
        if (mPlayer)
            mPlayer->SetVideoDataSource(source);
        // The player shows the current run's file set once it is made with the display.
        SubscribeDataSource(source);
    }
    // Subscribing and unsubscribing take the source as a parameter and do not read this member.
    // The two updates that follow do depend on the display's state, so the member is set before
    // them.
    mVideoDataSource = source;
    UpdateDisplayMode();
    // The synchronisation values are read from the player once there is one.
    UpdateAvailableFileSets();
}

// Listens on three levels: the repository for sources and runs, the source for its file sets, and
// each data set for its name. Every handler added here needs its counterpart in
// UnsubscribeDataSource, with the same object and method.
void VNVideoPlayer::SubscribeDataSource(ZData::IVideoDataSource* source)
{
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        // Remembered so that the handlers are later removed from this repository and not from
        // another one that has become the instance meanwhile.
        mSourceRepository = repository;
        repository->DataSourceAdded.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnDataSourceEvent));
        repository->DataSourceDeleted.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnDataSourceDeleted));
        repository->DataCollectionStarted.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataCollectionStarted));
        repository->DataCollectionStopped.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataCollectionStopped));
    }
    // Null for a source that is not file based; such a source still gets the repository and name
    // handlers.
    if (ZData::IVideoFileDataSource* files = source->AsVideoFileDataSource()) {
        files->FileSetAdded.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetAdded));
        files->FileSetDeleted.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRemoved));
        files->FileSetUndeleted.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRecovered));
    }
    QList<ZData::IDataInfo*> sets;
    source->GetAllDataSets(sets);
    for (ZData::IDataInfo* set : sets) {
        if (set)
            set->NameChanged.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRenamed));
    }
}

void VNVideoPlayer::UnsubscribeDataSource(ZData::IVideoDataSource* source)
{
    // The remembered repository is touched only while it is still the current instance. If it has
    // been replaced or is gone, it is just forgotten.
    if (mSourceRepository && mSourceRepository == ZDataRepository::Instance()) {
        mSourceRepository->DataSourceAdded.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataSourceEvent));
        mSourceRepository->DataSourceDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataSourceDeleted));
        mSourceRepository->DataCollectionStarted.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataCollectionStarted));
        mSourceRepository->DataCollectionStopped.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataCollectionStopped));
    }
    mSourceRepository = nullptr;
    if (ZData::IVideoFileDataSource* files = source->AsVideoFileDataSource()) {
        files->FileSetAdded.RemoveHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetAdded));
        files->FileSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRemoved));
        files->FileSetUndeleted.RemoveHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRecovered));
    }
    QList<ZData::IDataInfo*> sets;
    source->GetAllDataSets(sets);
    for (ZData::IDataInfo* set : sets) {
        if (set)
            set->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnFileSetRenamed));
    }
}

// May be called repeatedly for the same recorder. Two flags guard the two groups of connections,
// because a second connect in Qt would run each slot twice per signal.
void VNVideoPlayer::ConnectRecorder()
{
    IVideoRecorder* recorder = mRecorder;
    if (!recorder)
        return;
    if (!mRecorderSignalsConnected) {
        connect(recorder, &IMediaRecorder::StateChanged, this, &VNVideoPlayer::SlotRecorderStateChanged);
        connect(recorder, &IVideoRecorder::NotifyFrameSizeChanged, this,
            &VNVideoPlayer::SlotRecorderFrameSizeChanged);
        connect(recorder, &IVideoRecorder::NotifyFrameRateChanged, this,
            &VNVideoPlayer::SlotRecorderFrameRateChanged);
        connect(recorder, &IMediaRecorder::NotifyCameraChanged, this, &VNVideoPlayer::SlotCameraChanged);
        connect(
            recorder, &IMediaRecorder::NotifyMicrophoneChanged, this, &VNVideoPlayer::SlotMicrophoneChanged);
        connect(recorder, &IMediaRecorder::NotifyVCompressionChanged, this,
            &VNVideoPlayer::SlotVCompressionChanged);
        recorder->DeviceConnected.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnRecorderConnectionChanged));
        recorder->DeviceDisconnected.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnRecorderConnectionUpdated));
        mRecorderSignalsConnected = true;
    }
    auto* videoRecorder = qobject_cast<ZVideoRecorder*>(recorder);
    const bool cameraAvailable = videoRecorder ? videoRecorder->IsCameraAvailable() : recorder->IsConnected();
    // The record commands have a flag of their own: if the camera is not available at the first
    // call, the recorder signals are connected now and a later call can add the commands.
    if (cameraAvailable && !mRecordCommandsConnected) {
        connect(this, &VNVideoPlayer::RecordCommandTriggered, this, &VNVideoPlayer::SlotRecordClicked);
        // Queued, so the preview slot runs from the event loop after the code that triggered the
        // command has returned.
        connect(this, &VNVideoPlayer::PreviewCommandTriggered, this, &VNVideoPlayer::SlotPreviewClicked,
            Qt::QueuedConnection);
        connect(this, &VNVideoPlayer::DoneRecordingTriggered, this, &VNVideoPlayer::SlotDoneRecordingClicked);
        mRecordCommandsConnected = true;
    }
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->ConnectRecorder();
}

// Undoes ConnectRecorder and must run while mRecorder is still the recorder that was connected.
// Both flags are cleared even if that recorder is gone, so the next one starts with fresh
// connections.
void VNVideoPlayer::DisconnectRecorder()
{
    IVideoRecorder* recorder = mRecorder;
    if (mRecorderSignalsConnected && recorder) {
        disconnect(recorder, &IMediaRecorder::StateChanged, this, &VNVideoPlayer::SlotRecorderStateChanged);
        disconnect(recorder, &IVideoRecorder::NotifyFrameSizeChanged, this,
            &VNVideoPlayer::SlotRecorderFrameSizeChanged);
        disconnect(recorder, &IVideoRecorder::NotifyFrameRateChanged, this,
            &VNVideoPlayer::SlotRecorderFrameRateChanged);
        disconnect(recorder, &IMediaRecorder::NotifyCameraChanged, this, &VNVideoPlayer::SlotCameraChanged);
        disconnect(
            recorder, &IMediaRecorder::NotifyMicrophoneChanged, this, &VNVideoPlayer::SlotMicrophoneChanged);
        disconnect(recorder, &IMediaRecorder::NotifyVCompressionChanged, this,
            &VNVideoPlayer::SlotVCompressionChanged);
        recorder->DeviceConnected.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnRecorderConnectionChanged));
        recorder->DeviceDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnRecorderConnectionUpdated));
    }
    mRecorderSignalsConnected = false;
    // These connections run from the display to itself, so they are removed whether or not a
    // recorder is left.
    if (mRecordCommandsConnected) {
        disconnect(this, &VNVideoPlayer::RecordCommandTriggered, this, &VNVideoPlayer::SlotRecordClicked);
        disconnect(this, &VNVideoPlayer::PreviewCommandTriggered, this, &VNVideoPlayer::SlotPreviewClicked);
        disconnect(
            this, &VNVideoPlayer::DoneRecordingTriggered, this, &VNVideoPlayer::SlotDoneRecordingClicked);
        mRecordCommandsConnected = false;
    }
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->DisconnectRecorder();
}

void VNVideoPlayer::AttachRecorderVideoWidget()
{
    if (!mRecorder)
        return;
    // An existing widget is used again; only the layout is new on each call. The page takes
    // ownership of that layout and deletes the one it replaces.
    if (!mRecorderVideoWidget) {
        mRecorderVideoWidget = new ZVideoWidget(nullptr);
        mRecorderVideoWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        mRecorderVideoWidget->setPalette(QPalette(Qt::black));
        mRecorderVideoWidget->setContentsMargins(0, 0, 0, 0);
    }
    mRecorder->SetVideoWindow(mRecorderVideoWidget);
    UpdateToolTip();
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setSpacing(RecorderPageSpacing);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(mRecorderVideoWidget);
    mRecorderPage->setLayout(layout);
}

void VNVideoPlayer::DetachRecorderVideoWidget()
{
    if (mRecorder && mRecorderPage->layout()) {
        // Another display's window of the same camera stays where it is.
        QObject* window = mRecorder->GetVideoWindow();
        // The recorder must let go of the window before the widget is deleted below, or it would
        // be left with a window that no longer exists.
        if (window && window == mRecorderVideoWidget)
            mRecorder->DetachVideoWindow();
        mRecorderPage->setLayout(nullptr);
    }
    delete mRecorderVideoWidget;
    mRecorderVideoWidget = nullptr;
}

// Starts from the resource text and replaces it only with a name that is not empty. A recorder
// takes precedence, so the played file counts only without one; a source of "runs/trial1.avi" then
// shows "trial1.avi".
void VNVideoPlayer::UpdateToolTip()
{
    QString text = ZResourceManager::GetString(PlayerDisplayNameText);
    if (mRecorder) {
        if (ZAVDeviceEnumerator* enumerator = Enumerator()) {
            const QString name = enumerator->GetShownName(mRecorder->GetCameraID(), DeviceType::Video);
            if (!name.isEmpty())
                text = name;
        }
    } else if (mPlayer) {
        const QString file = QFileInfo(mPlayer->GetPlaybackSource()).fileName();
        if (!file.isEmpty())
            text = file;
    }
    // The video widget covers part of the display and has a tooltip of its own, so both get the
    // same text.
    if (mRecorderVideoWidget)
        mRecorderVideoWidget->setToolTip(text);
    setToolTip(text);
}

void VNVideoPlayer::UpdateRecorderPropertyAdapter()
{
    // While the camera is disconnected no adapter is made, and an existing one keeps the recorder
    // it has.
    if (!mRecorder || RecorderCameraDisconnected())
        return;
    // An existing adapter is pointed at the current recorder instead of being made anew. Without
    // an installed factory there is none, which is why its users test the pointer first.
    if (mRecorderPropertyAdapter) {
        mRecorderPropertyAdapter->SetRecorder(mRecorder);
        return;
    }
    // The recorder settings of the property panel, once the application installs their maker.
    if (IVideoDisplayAdapterFactory* factory = IVideoDisplayAdapterFactory::Installed())
        mRecorderPropertyAdapter = factory->MakeRecorderAdapter(*mRecorder, *this);
}

void VNVideoPlayer::DeleteRecorderPropertyAdapter()
{
    if (!mRecorderPropertyAdapter)
        return;
    // The adapter drops its recorder before it is destroyed, so its own teardown does not depend
    // on one.
    mRecorderPropertyAdapter->SetRecorder(nullptr);
    mRecorderPropertyAdapter.reset();
}

void VNVideoPlayer::NotifyPropertyAdapters()
{
    if (mCommonPropertyAdapter)
        mCommonPropertyAdapter->Refresh(true);
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->Refresh(false);
}

// Arrives through a queued connection, so the recorder may have changed since the signal was sent.
// It therefore works from the current members and assumes nothing about the sender.
void VNVideoPlayer::SlotRecorderVideoParametersChanged()
{
    if (mRecorderSensor)
        UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    NotifyPropertyAdapters();
    emit UpdateProperties(true);
    UpdateDisplayMode();
}

// Handles the clock first and the page second. The clock is made at the first recording without a
// sensor and kept for later ones; every other state stops it, so going from Recording to Paused
// ends the count.
void VNVideoPlayer::SlotRecorderStateChanged(MediaRecorderState::Enum newRecorderState)
{
    if (mVideoDataSource)
        UpdateAvailableFileSets();
    emit UpdateProperties(true);
    // The display's own take counts its time over the picture; a run's take has the control bar's.
    if (newRecorderState == MediaRecorderState::Recording && !mRecorderSensor) {
        if (!mRecordingClock)
            mRecordingClock = std::make_unique<RecordingClock>(mRecorderPage);
        mRecordingClock->Start();
    } else if (mRecordingClock) {
        mRecordingClock->Stop();
    }
    switch (newRecorderState) {
    case MediaRecorderState::Preview:
    case MediaRecorderState::Recording:
        ShowPage(mRecorderPageIndex, false);
        break;
    case MediaRecorderState::Paused:
    case MediaRecorderState::Stopped: {
        // Paused and Stopped do not tell what was running, so the mode does. Without a recorder
        // the mode counts as NotInitialized and the page stays as it is.
        const int mode = mRecorder ? mRecorder->GetMode() : MediaRecorderMode::NotInitialized;
        if (mode != MediaRecorderMode::Preview && mode != MediaRecorderMode::Capture)
            break;
        // A preview leaves no take to finish; only a capture does.
        if (mode == MediaRecorderMode::Capture)
            FinishRecordingOnceWritten();
        // With the analysis tools shown, the snapshot page appears only in the listed control
        // states. A missing control counts as state 0 and changes nothing. Otherwise the player
        // page returns, provided the player has something to play.
        if (AnalysisToolsShown()) {
            ZExperimentControl* control = ZExperimentControl::Instance();
            const int state = control ? control->GetState() : 0;
            if (state == 1 || state == 2 || state == 4)
                ShowPage(mSnapshotPageIndex, false);
        } else if (mPlayer && !mPlayer->GetPlaybackSource().isEmpty()) {
            ShowPage(mPlayerPageIndex, true);
        }
        break;
    }
    case MediaRecorderState::Disconnected:
    case MediaRecorderState::Error:
        qWarning() << "Movie display: the camera recorder reports state" << int(newRecorderState);
        break;
    }
}

// The new size is not passed on; the adapter only learns that there was a change. The frame rate
// slot below works the same way.
void VNVideoPlayer::SlotRecorderFrameSizeChanged(QSize)
{
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->OnFrameSizeChanged();
}

void VNVideoPlayer::SlotRecorderFrameRateChanged(ZFrameRate)
{
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->OnFrameRateChanged();
}

void VNVideoPlayer::SlotCameraChanged(const QUuid&)
{
    UpdateToolTip();
    emit UpdateProperty(this, "RecordProperty", true);
    emit UpdateProperty(this, "PreviewProperty", true);
}

// A new compression with a valid ID needs no change here; only its loss affects the display mode.
void VNVideoPlayer::SlotVCompressionChanged(const QUuid& newID)
{
    if (newID.isNull())
        UpdateDisplayMode();
}

void VNVideoPlayer::OnVideoSensorRemoved(Korvel::IKorvel&, Korvel::VideoSensorRemovedEventArgs& arguments)
{
    if (mRemoved || !arguments.mSensor)
        return;
    const QUuid removed = arguments.mSensor->GetEUID();
    // The keys are copied first because SetAnalysisAside erases from this map, which would
    // invalidate an iterator of a running loop. For the same reason each key is looked up again
    // before use.
    std::vector<QUuid> keys;
    for (const auto& entry : mAnalysisOverlays)
        keys.push_back(entry.first);
    for (const QUuid& fileSetID : keys) {
        const auto entry = mAnalysisOverlays.find(fileSetID);
        if (entry == mAnalysisOverlays.end() || !entry->second)
            continue;
        Korvel::IVideoSensor* sensor = entry->second->GetVideoInfo().mVideoSensor;
        // The hub removes the sensor it announces: compared by identity before it is asked anything.
        if (sensor && (sensor == arguments.mSensor || sensor->GetEUID() == removed))
            SetAnalysisAside(fileSetID, arguments.mFlag);
    }
}

// Counterpart of the removal handler. It searches the dormant overlays, and also matches by ID, so
// a sensor that returns as a new object still gets its analysis back. The keys are copied because
// RestoreAnalysis erases from the map.
void VNVideoPlayer::OnVideoSensorAdded(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& arguments)
{
    if (mRemoved || !arguments.mSensor)
        return;
    const QUuid added = arguments.mSensor->GetEUID();
    std::vector<QUuid> keys;
    for (const auto& entry : mDormantOverlays)
        keys.push_back(entry.first);
    for (const QUuid& fileSetID : keys) {
        const auto entry = mDormantOverlays.find(fileSetID);
        if (entry == mDormantOverlays.end() || !entry->second)
            continue;
        Korvel::IVideoSensor* sensor = entry->second->GetVideoInfo().mVideoSensor;
        if (sensor && (sensor == arguments.mSensor || sensor->GetEUID() == added))
            RestoreAnalysis(fileSetID);
    }
}

// The two maps own their overlays. An overlay is first taken out of its map, the active one before
// the dormant one, and then either stored as dormant or deleted, so it does not remain in a map
// after deletion.
void VNVideoPlayer::SetAnalysisAside(const QUuid& fileSetID, bool keep)
{
    IVideoOverlay* overlay = nullptr;
    if (const auto active = mAnalysisOverlays.find(fileSetID); active != mAnalysisOverlays.end()) {
        overlay = active->second;
        mAnalysisOverlays.erase(active);
    } else if (const auto dormant = mDormantOverlays.find(fileSetID); dormant != mDormantOverlays.end()) {
        overlay = dormant->second;
        mDormantOverlays.erase(dormant);
    }
    if (!overlay)
        return;
    overlay->SetOverlayState(OverlayState::Off);
    // The file set is deselected before its overlay is parked or deleted, so the player does not
    // stay on a file set whose analysis has gone.
    if (fileSetID == mCurrentFileSetID)
        SelectFileSet(QUuid());
    if (keep) {
        overlay->Park();
        overlay->SetOverlayState(OverlayState::Recycled);
        // Indexing creates an empty slot for a new key. If the file set had overlay X active and Y
        // dormant, X was taken above and Y still sits here; Y is deleted before X takes its place.
        IVideoOverlay*& slot = mDormantOverlays[fileSetID];
        if (slot && slot != overlay)
            delete slot;
        slot = overlay;
        return;
    }
    // Reached only when the analysis is dropped. A parked one keeps its entry in this list, which
    // is why RestoreAnalysis does not add it again.
    mAnalysedFileSets.erase(
        std::remove(mAnalysedFileSets.begin(), mAnalysedFileSets.end(), fileSetID), mAnalysedFileSets.end());
    delete overlay;
}

void VNVideoPlayer::RestoreAnalysis(const QUuid& fileSetID)
{
    const auto dormant = mDormantOverlays.find(fileSetID);
    if (dormant == mDormantOverlays.end())
        return;
    IVideoOverlay* overlay = dormant->second;
    mDormantOverlays.erase(dormant);
    if (!overlay)
        return;
    // The overlay is resumed and back in the active map before its file set is selected, so
    // whatever the selection sets off finds it there. Its state is set last.
    overlay->Resume();
    mAnalysisOverlays[fileSetID] = overlay;
    SelectFileSet(fileSetID);
    overlay->SetOverlayState(OverlayState::Inactive);
}

// A null ID deselects. The choice is remembered even without a player or source, while repeating
// the current ID does not reach the player again.
void VNVideoPlayer::SelectFileSet(const QUuid& fileSetID)
{
    if (fileSetID == mCurrentFileSetID)
        return;
    mCurrentFileSetID = fileSetID;
    if (mPlayer && mVideoDataSource) {
        // The source is applied before the ID, since the ID names a file set within that source.
        mPlayer->ApplyDataSource(mVideoDataSource);
        mPlayer->SetFileSetID(fileSetID);
    }
}
