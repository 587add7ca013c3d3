/*
 * Joins one camera recorder at a time to a preview widget and keeps stills from it. SelectCamera
 * finds or makes the recorder, gives up the previous one through DisconnectRecorder and takes on
 * the new one through ConnectRecorder; ResumePreview and TakeSnapshot then move it between stopped
 * and previewing. Retain and Release share mHoldsCount, so the helper holds at most one use
 * however those calls follow each other. Releasing and unsubscribing both work on mRecorder, which
 * must therefore stay set until they are done. The video services are asked of the hub on each use
 * and may be null.
 */
#include "CrossPlatform/movie/CameraSnapshotHelper.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/VideoConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/VideoSensorsOfCamera.h"
#include "hardware/measurements/VideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/VideoMessageBoxes.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"
#include "video/services/ZSnapshot.h"
#include "video/services/ZVideoServices.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QDebug>
#include <QPalette>

using namespace OrvikVideo;

namespace {

constexpr int NoCameraText = 10378;
// The data summary that lists the video sources: a group of them, each an entry.
constexpr int VideoGroupSummaryKind = 22;
constexpr int VideoSourceSummaryKind = 11;

} // namespace

CameraSnapshotHelper::CameraSnapshotHelper()
    : QObject(nullptr)
    , mEnumerator(Enumerator())
{
    if (mEnumerator) {
        mEnumerator->DeviceAdded.AddHandler(
            ZTwoArgDelegate(this, &CameraSnapshotHelper::OnDeviceAddedOrRemoved));
        mEnumerator->DeviceRemoved.AddHandler(
            ZTwoArgDelegate(this, &CameraSnapshotHelper::OnDeviceAddedOrRemoved));
    }
}

CameraSnapshotHelper::~CameraSnapshotHelper()
{
    // The stored enumerator is first compared as a bare pointer with the hub's present one: if the
    // hub or its enumerator has gone, the pointer must not be followed and there is nothing left
    // to unsubscribe from.
    if (mEnumerator && mEnumerator == Enumerator()) {
        mEnumerator->DeviceAdded.RemoveHandler(
            ZTwoArgDelegate(this, &CameraSnapshotHelper::OnDeviceAddedOrRemoved));
        mEnumerator->DeviceRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &CameraSnapshotHelper::OnDeviceAddedOrRemoved));
    }
    // The widget and the adapter are deleted here as well as in DisconnectRecorder, which returns
    // at once when the guarded recorder has already gone and would leave them behind. The recorder
    // lets go of the widget before the widget is deleted.
    if (mRecorder && mPreviewWidget && mRecorder->GetVideoWindow() == mPreviewWidget)
        mRecorder->DetachVideoWindow();
    delete mPreviewWidget;
    mPreviewWidget = nullptr;
    // Gives back exactly the use the helper holds, whoever else still uses the recorder.
    DisconnectRecorder();
    mRecorder = nullptr;
    delete mRecorderAdapter;
    mRecorderAdapter = nullptr;
    delete mSnapshot;
    mSnapshot = nullptr;
}

void CameraSnapshotHelper::SelectCamera(const QUuid& cameraId, bool useSensor)
{
    const QUuid microphone = NoDeviceId;
    const QUuid compressor = NoDeviceId;
    // A null id changes nothing: the recorder in use stays connected. A camera that yields no
    // recorder, further down, costs the helper the one it had.
    if (cameraId.isNull()) {
        ShowVideoErrorBox(ZResourceManager::GetString(NoCameraText));
        return;
    }
    IVideoRecorder* recorder = nullptr;
    VideoSensor* sensor = nullptr;
    ZData::IVideoDataSource* source = nullptr;
    bool created = false;
    if (useSensor) {
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            const QVector<VideoSensor*> sensors = IsExternalCamera(cameraId)
                ? ExternalCameraVideoSensors(*hub, cameraId)
                : CameraVideoSensors(*hub, cameraId);
            // The first sensor of the camera is taken, or null when the list is empty.
            sensor = sensors.value(0, nullptr);
        }
        if (sensor) {
            recorder = sensor->GetRecorder();
            source = FindVideoSource(sensor);
        }
        if (recorder && recorder == mRecorder) {
            // The camera is in use here already: only the sensor and the source change.
            if (sensor != mVideoSensor) {
                // The old sensor goes first. In the other order DropSensor would clear the sensor
                // just adopted, and Retain, which does nothing while a use is held, would have
                // taken no new one.
                DropSensor();
                AdoptSensor(sensor);
            }
            if (source != mVideoSource)
                mVideoSource = source;
            UpdateRecorderAdapter();
            return;
        }
        if (recorder) {
            recorder->SetVCompression(compressor);
            recorder->SetMicrophone(microphone);
        } else {
            sensor = nullptr;
            source = nullptr;
        }
    } else if (ZVideoServices* services = Services()) {
        recorder = services->CreateVideoRecorder(nullptr);
        if (recorder) {
            recorder->SetAutoNumberEnabled(true);
            created = true;
        }
    }
    if (!recorder) {
        qWarning() << "Camera snapshots: no recorder for the camera" << cameraId;
        // Gives back the use of the recorder held so far.
        DisconnectRecorder();
        mRecorder = nullptr;
        ShowVideoErrorBox(ZResourceManager::GetString(NoCameraText));
        return;
    }
    if (recorder != mRecorder) {
        // DisconnectRecorder works on mRecorder, so it runs while that is still the old recorder.
        // The new one is stored before ConnectRecorder because Retain and ConnectRecorderSignals
        // read the member, not the argument.
        DisconnectRecorder();
        mRecorder = recorder;
        ConnectRecorder(recorder, cameraId, microphone, compressor, sensor, source);
    }
    // Connecting retained it: the helper is left holding one use.
    if (created)
        Services()->ReleaseVideoRecorder(recorder);
}

IVideoRecorder* CameraSnapshotHelper::GetRecorder() const
{
    return mRecorder;
}

bool CameraSnapshotHelper::IsSensorReady() const
{
    return mVideoSensor && mVideoSensor->IsActiveAndEnabled();
}

// Asks the recorder instead of remembering the id given to SelectCamera, as the recorder may have
// refused that camera.
QUuid CameraSnapshotHelper::CurrentCameraId() const
{
    return mRecorder ? mRecorder->GetCameraID() : QUuid();
}

void CameraSnapshotHelper::AppendPropertyObjects(QList<QPair<QObject*, bool>>& objects) const
{
    if (mRecorderAdapter)
        objects.append(qMakePair(mRecorderAdapter, true));
}

// Acts in the Stopped state alone; true means that the preview was asked for, not that a picture
// has arrived.
bool CameraSnapshotHelper::ResumePreview()
{
    if (!mRecorder || mRecorder->GetState() != MediaRecorderState::Stopped)
        return false;
    mRecorder->Preview();
    return true;
}

// The counterpart of ResumePreview: it needs the Preview state, so a second call after a
// successful one returns false until the preview runs again. With keep other than 1, say 0, the
// recorder stops, the earlier snapshot stays and the result is still true.
bool CameraSnapshotHelper::TakeSnapshot(int keep)
{
    if (!mRecorder || mRecorder->GetState() != MediaRecorderState::Preview)
        return false;
    mRecorder->Stop();
    if (keep == 1 && mPreviewWidget) {
        // The image is copied so that later painting in the widget cannot alter the snapshot. The
        // previous snapshot is deleted, so a pointer read from mSnapshot earlier is no longer
        // valid after this.
        auto* snapshot = new ZSnapshot(mPreviewWidget->GetPaintImage().copy());
        delete mSnapshot;
        mSnapshot = snapshot;
    }
    return true;
}

IVideoRecorder* CameraSnapshotHelper::RecorderForAdapter() const
{
    if (!mRecorder || IsExternalCamera(mRecorder->GetCameraID()))
        return nullptr;
    return mRecorder;
}

// Expects mRecorder to be the given recorder already. The order is devices, then the use and the
// subscriptions, then the window, so the recorder is held before it is given a widget to paint
// into.
void CameraSnapshotHelper::ConnectRecorder(IVideoRecorder* recorder, const QUuid& camera,
    const QUuid& microphone, const QUuid& compressor, VideoSensor* sensor, ZData::IVideoDataSource* source)
{
    // Devices are chosen only when the recorder's own camera is not connected; a recorder with a
    // null camera id counts as such. A refusal is logged and connecting goes on.
    if (!IsCameraPresent(recorder->GetCameraID())) {
        // The movie of an external camera keeps the devices it was recorded with.
        const bool keepDevices = mVideoSource && mRecorder && IsExternalCamera(mRecorder->GetCameraID());
        if (!keepDevices) {
            QUuid chosenCamera = camera;
            QUuid chosenMicrophone = microphone;
            QUuid chosenCompressor = compressor;
            if (!recorder->ChooseDevices(chosenCamera, chosenMicrophone, chosenCompressor))
                qWarning() << "Camera snapshots: the recorder could not take the camera" << camera;
        }
    }
    if (source && source != mVideoSource)
        mVideoSource = source;
    // With a sensor, AdoptSensor decides whether a use has to be taken; without one the helper
    // always asks for its own.
    if (sensor)
        AdoptSensor(sensor);
    else
        Retain();
    // AdoptSensor has subscribed already when there is a sensor, and the flag makes this second
    // call return at once.
    ConnectRecorderSignals();
    if (!mPreviewWidget) {
        mPreviewWidget = new ZVideoWidget;
        mPreviewWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        QPalette palette = mPreviewWidget->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::Base, Qt::black);
        mPreviewWidget->setPalette(palette);
        mPreviewWidget->setContentsMargins(0, 0, 0, 0);
    }
    recorder->SetVideoWindow(mPreviewWidget);
    UpdateRecorderAdapter();
}

// Undoes ConnectRecorder in an order that matters: handlers off, window detached, widget deleted,
// recorder stopped, use given back and only then mRecorder cleared. Without a recorder it does
// nothing.
void CameraSnapshotHelper::DisconnectRecorder()
{
    if (!mRecorder)
        return;
    if (mRecorderSignalsConnected) {
        disconnect(mRecorder, &IMediaRecorder::NotifyCameraChanged, this,
            &CameraSnapshotHelper::SignalCameraChanged);
        mRecorder->DeviceConnected.RemoveHandler(
            ZTwoArgDelegate(this, &CameraSnapshotHelper::OnRecorderConnected));
        mRecorder->DeviceDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &CameraSnapshotHelper::OnRecorderDisconnected));
        mRecorderSignalsConnected = false;
    }
    // Another user's window stays where it is.
    if (mPreviewWidget && mRecorder->GetVideoWindow() == mPreviewWidget)
        mRecorder->DetachVideoWindow();
    delete mPreviewWidget;
    mPreviewWidget = nullptr;
    // Only a recorder used without a sensor is stopped and disconnected; one that belongs to a
    // sensor is left running for it. This comes before Release, after which the helper no longer
    // keeps the recorder in being.
    if (!mVideoSensor) {
        mRecorder->Stop();
        mRecorder->Disconnect();
    }
    mVideoSource = nullptr;
    if (mVideoSensor)
        DropSensor();
    else
        Release();
    mRecorder = nullptr;
    delete mRecorderAdapter;
    mRecorderAdapter = nullptr;
}

// The flag makes repeated calls harmless: without it each call would add the handlers again and a
// camera change would be passed on more than once. DisconnectRecorder takes off the same three and
// clears the flag.
void CameraSnapshotHelper::ConnectRecorderSignals()
{
    if (mRecorderSignalsConnected || !mRecorder)
        return;
    connect(
        mRecorder, &IMediaRecorder::NotifyCameraChanged, this, &CameraSnapshotHelper::SignalCameraChanged);
    mRecorder->DeviceConnected.AddHandler(ZTwoArgDelegate(this, &CameraSnapshotHelper::OnRecorderConnected));
    mRecorder->DeviceDisconnected.AddHandler(
        ZTwoArgDelegate(this, &CameraSnapshotHelper::OnRecorderDisconnected));
    mRecorderSignalsConnected = true;
}

// Stores the sensor's recorder before Retain, which counts whatever mRecorder points to. A sensor
// that owns its recorder gets no extra use, so mHoldsCount stays as it was.
void CameraSnapshotHelper::AdoptSensor(VideoSensor* sensor)
{
    mVideoSensor = sensor;
    if (sensor && sensor->GetRecorder()) {
        mRecorder = sensor->GetRecorder();
        if (!sensor->OwnsRecorder())
            Retain();
    }
    ConnectRecorderSignals();
}

// Leaves mRecorder set: SelectCamera depends on that when it changes the sensor on the same
// recorder, and DisconnectRecorder clears it itself.
void CameraSnapshotHelper::DropSensor()
{
    if (!mVideoSensor)
        return;
    Release();
    mVideoSensor = nullptr;
    delete mRecorderAdapter;
    mRecorderAdapter = nullptr;
}

void CameraSnapshotHelper::Retain()
{
    ZVideoServices* services = Services();
    if (mHoldsCount || !mRecorder || !services)
        return;
    // The hold counts only if the services report a positive number: a result of 2 sets the flag,
    // while 0 leaves it false and the later Release does nothing.
    mHoldsCount = services->RetainVideoRecorder(mRecorder) > 0;
}

void CameraSnapshotHelper::Release()
{
    if (!mHoldsCount)
        return;
    // Cleared before the services are asked for, so the hold is forgotten even when the hub or the
    // recorder has gone.
    mHoldsCount = false;
    if (ZVideoServices* services = Services(); services && mRecorder)
        services->ReleaseVideoRecorder(mRecorder);
}

void CameraSnapshotHelper::UpdateRecorderAdapter()
{
    IVideoRecorder* recorder = RecorderForAdapter();
    if (!recorder)
        return;
    // ADAPTER: give mRecorderAdapter the recorder, or make it for the recorder with its second option
    // 0, once the recorder's property adapter exists; until then the panel lists none.
}

// Asks the repository for a summary of one group level with source entries below it, then searches
// the first group. Null comes back without a repository, sensor or group, or when no source uses
// the sensor.
ZData::IVideoDataSource* CameraSnapshotHelper::FindVideoSource(VideoSensor* sensor) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !sensor)
        return nullptr;
    ZDataSummaryDefinition definition;
    definition.Create(VideoGroupSummaryKind)->Create(VideoSourceSummaryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 3, 1, -1, -1, {});
    // dynamic_cast gives null for a null entry as well as for one of another type, so one test
    // covers both.
    const auto* group = dynamic_cast<const ZDataSummary*>(summary.EntryAt(0));
    if (!group)
        return nullptr;
    for (int i = 0; i < group->GetCount(); ++i) {
        const auto* entry = dynamic_cast<const ZDataSummary*>(group->EntryAt(i));
        if (!entry || entry->GetKind() != VideoSourceSummaryKind)
            continue;
        auto* source = dynamic_cast<ZData::IVideoDataSource*>(entry->GetDataSource());
        // Matches by identity: it must be the same sensor object, compared through its
        // IVideoSensor base.
        if (source && source->GetVideoSensor() == static_cast<Korvel::IVideoSensor*>(sensor))
            return source;
    }
    return nullptr;
}

void CameraSnapshotHelper::OnDeviceAddedOrRemoved(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs&)
{
    if (mRecorderAdapter)
        UpdateRecorderAdapter();
}

// Events are matched by the recorder's EUID, so one that concerns another recorder is ignored.
void CameraSnapshotHelper::OnRecorderConnected(IVideoRecorder&, ZAVRecorderConnectionEventArgs& arguments)
{
    if (!mRecorder || arguments.mRecorderID != mRecorder->GetEUID())
        return;
    ConnectRecorderSignals();
    UpdateRecorderAdapter();
}

void CameraSnapshotHelper::OnRecorderDisconnected(IVideoRecorder&, ZAVRecorderConnectionEventArgs& arguments)
{
    if (!mRecorder || arguments.mRecorderID != mRecorder->GetEUID())
        return;
    UpdateRecorderAdapter();
}

// Also false for a null id or without an enumerator. IsCameraPresent tests for a different status,
// so a camera can be neither external nor present, and neither result may be read as the opposite
// of the other.
bool CameraSnapshotHelper::IsExternalCamera(const QUuid& camera) const
{
    ZAVDeviceEnumerator* enumerator = Enumerator();
    return enumerator && !camera.isNull()
        && enumerator->GetDeviceStatus(camera, DeviceType::Video) == DeviceStatus::External;
}

bool CameraSnapshotHelper::IsCameraPresent(const QUuid& camera) const
{
    ZAVDeviceEnumerator* enumerator = Enumerator();
    return enumerator && !camera.isNull()
        && enumerator->GetDeviceStatus(camera, DeviceType::Video) == DeviceStatus::Connected;
}

ZVideoServices* CameraSnapshotHelper::Services()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->GetVideoServices() : nullptr;
}

ZAVDeviceEnumerator* CameraSnapshotHelper::Enumerator()
{
    ZVideoServices* services = Services();
    return services ? services->GetDeviceEnumerator() : nullptr;
}
