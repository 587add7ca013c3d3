/*
 * Drives one camera recorder on behalf of a sensor. The constructor finds or creates the recorder
 * through the video services, and later calls about devices, file names and recording state are
 * passed on to it. BeginRecording notes a start time; EndRecording stops the recorder and turns
 * the time of the first frame into the sync offset, which therefore holds a result only after
 * EndRecording. BuildVideoSensorMeasurements has to run before Load, because Load fills
 * measurements found by id and creates none. Changes of name, state and measurements are announced
 * as hub events.
 */
#include "hardware/measurements/VideoSensor.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/video/ZFrameRate.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/VideoMeasurementEventArgs.h"
#include "hardware/manager/events/VideoMeasurementRemovedEventArgs.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorQueryEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/VideoMeasurement.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>
#include <QDomElement>

namespace {

namespace VideoSensorNames {
// Recorder and Measurement name child elements, the others attributes. Measurement serves both the
// datasheet and the saved sensor, so changing it affects both readers. NumInputs is read from the
// datasheet only.
const QString Id = QStringLiteral("ID");
const QString Euid = QStringLiteral("EUID");
const QString Camera = QStringLiteral("VideoSensorCameraID");
const QString Microphone = QStringLiteral("VideoSensorMicrophoneID");
const QString Compressor = QStringLiteral("VideoSensorVCompressionID");
const QString SamplePeriod = QStringLiteral("SamplePeriod");
const QString RequestedSamplePeriod = QStringLiteral("RequestedSamplePeriod");
const QString SlowestSamplePeriod = QStringLiteral("SlowestSamplePeriod");
const QString FastestSamplePeriod = QStringLiteral("FastestSamplePeriod");
const QString FastestBurstSamplePeriod = QStringLiteral("FastestBurstSamplePeriod");
const QString SampleCount = QStringLiteral("SampleCount");
const QString NumRequiredChannels = QStringLiteral("NumRequiredChannels");
const QString Connected = QStringLiteral("SensorIsConnected");
const QString PreExistingRecorder = QStringLiteral("HasPreExistingRecorder");
const QString DoesSnapshots = QStringLiteral("VideoSensorDoesSnapshots");
const QString Recorder = QStringLiteral("VideoRecorder");
const QString Measurement = QStringLiteral("Measurement");
const QString NumInputs = QStringLiteral("NumInputs");
} // namespace VideoSensorNames

constexpr int VideoSensorCameraKind = OrvikVideo::DeviceType::Video;

// For the log only: the date is dropped, as in 09:05:07.042, and an invalid time gives an empty
// text.
QString VideoSensorTimeOfDay(const QDateTime& time)
{
    return time.time().toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

// Without video services the sensor lives on without a recorder: ids come back null, names empty,
// and IsConnected and IsRecording false.
VideoSensor::VideoSensor(const QUuid& camera)
    : mServices(LiveVideoServices())
    , mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
    if (mServices) {
        // The lookup comes first so that users of the same camera share one recorder. The flag set
        // here later keeps ReleaseDevices from taking the camera away from the others.
        mRecorder = mServices->FindVideoRecorder(camera);
        if (mRecorder) {
            mHasPreExistingRecorder = true;
            mServices->RetainVideoRecorder(mRecorder);
        } else {
            // A new recorder that is not yet connected gets the requested camera, a null
            // microphone id and the default compressor.
            mRecorder = mServices->CreateVideoRecorder(nullptr);
            if (!mRecorder->IsConnected()) {
                QUuid chosenCamera = camera;
                QUuid microphone;
                QUuid compressor = OrvikVideo::DefaultDeviceUID;
                mConnected = mRecorder->ChooseDevices(chosenCamera, microphone, compressor);
            }
        }
        // These settings reach a found recorder too, so they also change it for whoever shares it.
        mRecorder->SetAutoNumberEnabled(false);
        mRecorder->SetSensorMode(true);
        mRecorder->DeviceConnected.AddHandler(ZTwoArgDelegate(this, &VideoSensor::OnRecorderConnected));
        mRecorder->DeviceDisconnected.AddHandler(ZTwoArgDelegate(this, &VideoSensor::OnRecorderDisconnected));
    }
    // Stored as seconds per frame: 30 frames per second gives about 0.0333, 60 about 0.0167 and 10
    // gives 0.1. The slowest period stays 0.0 until Load.
    mSamplePeriod = OrvikVideo::ZFrameRate(30.0).ToSecondsPerFrame();
    mRequestedSamplePeriod = OrvikVideo::ZFrameRate(60.0).ToSecondsPerFrame();
    mFastestSamplePeriod = mFastestBurstSamplePeriod = OrvikVideo::ZFrameRate(10.0).ToSecondsPerFrame();
}

VideoSensor::~VideoSensor()
{
    // The measurements are deleted here without removal events; RemoveMeasurements is the way that
    // announces them.
    qDeleteAll(mMeasurements);
    mMeasurements.clear();
    if (mRecorder) {
        // The handlers refer to this object, so they come off before it dies, and before the
        // release, after which this sensor has no more claim on the recorder.
        mRecorder->DeviceConnected.RemoveHandler(ZTwoArgDelegate(this, &VideoSensor::OnRecorderConnected));
        mRecorder->DeviceDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &VideoSensor::OnRecorderDisconnected));
        if (mServices)
            mServices->ReleaseVideoRecorder(mRecorder);
        mRecorder = nullptr;
    }
}

// Fills a sensor that already exists and fails only for a null one. It raises no added events;
// Announce does that once the sensor is complete.
bool VideoSensor::BuildVideoSensorMeasurements(VideoSensor* sensor, const QDomElement& element)
{
    if (!sensor)
        return false;
    sensor->mSensorId = XmlIntAttributeOr(element, VideoSensorNames::Id, 0);
    sensor->mNumRequiredChannels = XmlIntAttributeOr(element, VideoSensorNames::NumInputs, 1);
    // Measurements left from an earlier build would stand first in the list, and FindMeasurement
    // would return them instead of new ones with the same id.
    if (!sensor->mMeasurements.isEmpty())
        sensor->RemoveMeasurements(false);
    for (QDomElement child = element.firstChildElement(VideoSensorNames::Measurement); !child.isNull();
         child = child.nextSiblingElement(VideoSensorNames::Measurement)) {
        auto* measurement = new VideoMeasurement;
        measurement->SetVideoSensor(sensor);
        // The sensor's catalog id is taken from the child's parent element, so the child must
        // still be attached to its datasheet element here.
        measurement->InitFromDatasheet(child);
        sensor->mMeasurements.append(measurement);
    }
    return true;
}

// The name is kept by the device enumerator under the camera's id, not in the sensor, so sensors
// on the same camera show the same name.
QString VideoSensor::GetName()
{
    OrvikVideo::ZAVDeviceEnumerator* devices = mServices ? mServices->GetDeviceEnumerator() : nullptr;
    return devices ? devices->GetShownName(GetCameraID(), VideoSensorCameraKind) : QString();
}

void VideoSensor::SetName(const QString& name)
{
    OrvikVideo::ZAVDeviceEnumerator* devices = mServices ? mServices->GetDeviceEnumerator() : nullptr;
    // An unchanged name ends here, without an event.
    if (!devices || devices->GetShownName(GetCameraID(), VideoSensorCameraKind) == name)
        return;
    devices->SetShownName(GetCameraID(), VideoSensorCameraKind, name);
    RaiseHubEvent(&Korvel::IKorvel::OnVideoSensorNameChanged, this);
}

QString VideoSensor::GetDeviceDisplayName()
{
    OrvikVideo::ZAVDeviceEnumerator* devices = mServices ? mServices->GetDeviceEnumerator() : nullptr;
    return devices ? devices->GetDeviceDisplayName(GetCameraID(), VideoSensorCameraKind) : QString();
}

bool VideoSensor::IsConnected()
{
    // The recorder's present state decides, not mConnected.
    return mRecorder && mRecorder->IsConnected();
}

// The list is a copy, but the measurements still belong to the sensor: the pointers end with the
// sensor, with RemoveMeasurements(false) or with a new build.
QVector<Korvel::IVideoMeasurement*> VideoSensor::GetMeasurements()
{
    QVector<Korvel::IVideoMeasurement*> measurements;
    for (VideoMeasurement* measurement : qAsConst(mMeasurements))
        measurements.append(measurement);
    return measurements;
}

void VideoSensor::SetEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return;
    // Set before the event, so that a handler asking IsEnabled sees the new state.
    mEnabled = enabled;
    RaiseHubEvent(
        enabled ? &Korvel::IKorvel::OnVideoSensorTurnedOn : &Korvel::IKorvel::OnVideoSensorTurnedOff, this);
}

// Asks by event: the handlers leave their answer in the query object, which is read as soon as
// Raise returns. Without a hub nobody can answer, and the result is false.
bool VideoSensor::HasNoRecordedData()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return false;
    Korvel::VideoSensorQueryEventArgs query(this);
    hub->OnVideoSensorQuery.Raise(*hub, query);
    return query.mResult;
}

bool VideoSensor::IsRecording()
{
    return mRecorder && mRecorder->GetState() == OrvikVideo::MediaRecorderState::Recording;
}

void VideoSensor::BeginRecording()
{
    if (mRecorder && IsActiveAndEnabled() && IsConnected()) {
        // Tested before the hold, so a held sensor that only previews or takes snapshots still
        // shows its picture. The recording start time is left alone in that case.
        if (mPreviewOnly || DoesSnapshots()) {
            mRecorder->Preview();
        } else if (!mHoldRecording) {
            // A held sensor waits for its source to let it go (the end of a pre-start).
            mRecordingStartTime = QDateTime::currentDateTime();
            // The start time is taken just before this call, so any delay until the first frame
            // counts in the sync offset.
            mRecorder->Record();
            const QString start = VideoSensorTimeOfDay(mRecordingStartTime);
            qInfo().noquote() << QStringLiteral("%1  Video Sensor Begin recording, sampling start time is %2")
                                     .arg(start, start);
        }
    }
    // Reached even when nothing was started, so the offset of an earlier run does not carry over.
    mSyncOffset = 0.0;
}

void VideoSensor::EndRecording()
{
    if (!mRecorder)
        return;
    // Called whatever BeginRecording did, so a preview ends here as well.
    mRecorder->Stop();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const QDateTime samplingStart = hub ? hub->GetStartTime() : QDateTime();
    const QDateTime firstFrame = mRecorder->GetFirstFrameTime();
    qInfo().noquote()
        << QStringLiteral("KORVEL Start Time         : %1ms").arg(VideoSensorTimeOfDay(samplingStart));
    qInfo().noquote()
        << QStringLiteral("Video Recorder Start Time: %1ms").arg(VideoSensorTimeOfDay(mRecordingStartTime));
    qInfo().noquote()
        << QStringLiteral("Video First Frame Time   : %1ms").arg(VideoSensorTimeOfDay(firstFrame));
    // The offset counts from the sensor's own start when it syncs to the recording start,
    // otherwise from the hub's sampling start. With a reference of 10:00:00.000 and a first frame
    // at 10:00:00.250, msecsTo gives 250 and the offset is -0.25 s; a first frame before the
    // reference gives a positive offset.
    const QDateTime reference = IsSyncToRecordingStart() ? mRecordingStartTime : samplingStart;
    // Without both times there is no offset to measure: the movie stays where it starts.
    mSyncOffset
        = reference.isValid() && firstFrame.isValid() ? -double(reference.msecsTo(firstFrame)) / 1000.0 : 0.0;
    qInfo().noquote()
        << QStringLiteral("VideoSensor: Estimated sync offset = %1").arg(mSyncOffset, 0, 'f', 3);
}

QString VideoSensor::GetCameraName()
{
    // Without a recorder GetName takes over.
    return mRecorder ? mRecorder->GetCameraName() : GetName();
}

QString VideoSensor::GetFileExtension()
{
    return mRecorder ? mRecorder->GetFileExtension() : QString();
}

QString VideoSensor::GetRecordingName()
{
    return mRecorder ? mRecorder->GetCaptureFileName() : QString();
}

void VideoSensor::SetRecordingName(const QString& name)
{
    if (mRecorder)
        mRecorder->SetCaptureFileName(name);
}

QString VideoSensor::GetRecordingNumberText()
{
    return mRecorder ? mRecorder->GetNumberedFileName() : QString();
}

QUuid VideoSensor::GetCameraID()
{
    // The sensor keeps no copy of the id it was made with; the recorder's current camera is the
    // one that name, status and Save work with.
    return mRecorder ? mRecorder->GetCameraID() : QUuid();
}

QUuid VideoSensor::GetMicrophoneID()
{
    return mRecorder ? mRecorder->GetMicrophoneID() : QUuid();
}

QUuid VideoSensor::GetVCompressionID()
{
    return mRecorder ? mRecorder->GetVCompressionID() : QUuid();
}

void VideoSensor::SetSyncToRecordingStart(bool sync)
{
    // Kept here as well as in the recorder, so that the setting can be read back when there is no
    // recorder.
    mSyncToRecordingStart = sync;
    if (mRecorder)
        mRecorder->SetSyncToRecordingStart(sync);
}

bool VideoSensor::IsSyncToRecordingStart()
{
    return mRecorder ? mRecorder->IsSyncToRecordingStart() : mSyncToRecordingStart;
}

int VideoSensor::CameraStatus()
{
    OrvikVideo::ZAVDeviceEnumerator* devices = mServices ? mServices->GetDeviceEnumerator() : nullptr;
    const QUuid camera = GetCameraID();
    // A null camera id is not looked up; it counts as a status that cannot be asked.
    if (!mRecorder || !devices || camera.isNull())
        return -1;
    return devices->GetDeviceStatus(camera, VideoSensorCameraKind);
}

bool VideoSensor::IsCameraStatusSeven()
{
    return CameraStatus() == OrvikVideo::DeviceStatus::External;
}

bool VideoSensor::IsCameraStatusZeroOrTwo()
{
    const int status = CameraStatus();
    return status == OrvikVideo::DeviceStatus::Connected || status == OrvikVideo::DeviceStatus::Unconnected;
}

bool VideoSensor::ChooseDevices(QUuid camera, QUuid microphone, QUuid vcompressor)
{
    if (!mRecorder)
        return false;
    // A connected recorder counts as success even if it uses other devices than those asked for.
    // To change the devices of an unshared recorder, call ReleaseDevices first.
    if (mRecorder->IsConnected())
        return true;
    mConnected = mRecorder->ChooseDevices(camera, microphone, vcompressor);
    return mConnected;
}

void VideoSensor::ReleaseDevices()
{
    // A recorder found at construction is shared, so its devices stay in use and no ids are stored
    // for a reconnect.
    if (mHasPreExistingRecorder)
        return;
    if (mRecorder) {
        // The ids are read before the release, while the recorder still holds the devices;
        // ReconnectSource depends on them.
        mReleasedCamera = mRecorder->GetCameraID();
        mReleasedMicrophone = mRecorder->GetMicrophoneID();
        mReleasedCompressor = mRecorder->GetVCompressionID();
        mRecorder->ReleaseDevices();
    }
    mConnected = false;
}

bool VideoSensor::ReconnectSource(bool, bool, bool)
{
    // A null id means that no camera has been given back, so there is nothing to choose again and
    // the current state is the answer. The three flags have no influence.
    if (mReleasedCamera.isNull())
        return IsConnected();
    return ChooseDevices(mReleasedCamera, mReleasedMicrophone, mReleasedCompressor);
}

void VideoSensor::SetConnected(bool connected)
{
    if (!mRecorder)
        mConnected = connected;
}

VideoMeasurement* VideoSensor::FindMeasurement(int id)
{
    for (VideoMeasurement* measurement : qAsConst(mMeasurements)) {
        if (measurement && measurement->GetID() == id)
            return measurement;
    }
    return nullptr;
}

// Works in two passes: the removal events go out while all the measurements still exist, and only
// then are they deleted, so a handler can use any of them.
void VideoSensor::RemoveMeasurements(bool keep)
{
    for (VideoMeasurement* measurement : qAsConst(mMeasurements)) {
        if (measurement)
            RaiseHubEvent(&Korvel::IKorvel::OnVideoMeasurementRemoved, measurement, keep);
    }
    // Kept measurements stay in the list, where RestoreMeasurements finds them for its own events.
    if (keep)
        return;
    for (int index = mMeasurements.size() - 1; index >= 0; --index)
        delete mMeasurements[index];
    mMeasurements.clear();
}

void VideoSensor::Announce()
{
    // The sensor goes first, so listeners know it before its measurements arrive.
    RaiseHubEvent(&Korvel::IKorvel::OnVideoSensorAdded, this);
    for (VideoMeasurement* measurement : qAsConst(mMeasurements))
        RaiseHubEvent(&Korvel::IKorvel::OnVideoMeasurementAdded, measurement);
}

// Only raises events: the measurements must still be in the list, as they are after
// RemoveMeasurements(true). After a removal without keep the list is empty and nothing is
// announced.
void VideoSensor::RestoreMeasurements()
{
    for (VideoMeasurement* measurement : qAsConst(mMeasurements)) {
        if (measurement)
            RaiseHubEvent(&Korvel::IKorvel::OnVideoMeasurementRestored, measurement);
    }
}

void VideoSensor::OnRecorderConnected(
    OrvikVideo::IVideoRecorder&, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments)
{
    // The event names its recorder by EUID; one that concerns another recorder is ignored.
    if (!mRecorder || arguments.mRecorderID != mRecorder->GetEUID())
        return;
    qInfo() << "Video Sensor received recorder connected event";
    qDebug() << "VideoSensor::OnRecorderConnected : connected" << arguments.mConnected;
    SetConnected(arguments.mConnected);
    RaiseHubEvent(&Korvel::IKorvel::OnVideoSensorConnected, this, true);
}

void VideoSensor::OnRecorderDisconnected(
    OrvikVideo::IVideoRecorder&, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments)
{
    // The same test as for connecting. The hub event's last argument is the new connection state,
    // here false.
    if (!mRecorder || arguments.mRecorderID != mRecorder->GetEUID())
        return;
    qInfo() << "Video Sensor received recorder disconnected event";
    SetConnected(arguments.mConnected);
    RaiseHubEvent(&Korvel::IKorvel::OnVideoSensorDisconnected, this, false);
}

// Camera ids, connection and snapshot ability are asked for at this moment, not taken from stored
// fields. The recorder and each measurement write themselves into child elements of their own.
void VideoSensor::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, VideoSensorNames::Id, mSensorId);
    element.setAttribute(VideoSensorNames::Euid, mEUID.toString());
    element.setAttribute(VideoSensorNames::Camera, GetCameraID().toString());
    element.setAttribute(VideoSensorNames::Microphone, GetMicrophoneID().toString());
    element.setAttribute(VideoSensorNames::Compressor, GetVCompressionID().toString());
    XmlWriteDoubleAttribute(element, VideoSensorNames::SamplePeriod, mSamplePeriod);
    XmlWriteDoubleAttribute(element, VideoSensorNames::RequestedSamplePeriod, mRequestedSamplePeriod);
    XmlWriteDoubleAttribute(element, VideoSensorNames::SlowestSamplePeriod, mSlowestSamplePeriod);
    XmlWriteDoubleAttribute(element, VideoSensorNames::FastestSamplePeriod, mFastestSamplePeriod);
    XmlWriteDoubleAttribute(element, VideoSensorNames::FastestBurstSamplePeriod, mFastestBurstSamplePeriod);
    XmlWriteIntAttribute(element, VideoSensorNames::SampleCount, mSampleCount);
    XmlWriteIntAttribute(element, VideoSensorNames::NumRequiredChannels, mNumRequiredChannels);
    XmlWriteBoolAttribute(element, VideoSensorNames::Connected, IsConnected());
    XmlWriteBoolAttribute(element, VideoSensorNames::PreExistingRecorder, mHasPreExistingRecorder);
    XmlWriteBoolAttribute(element, VideoSensorNames::DoesSnapshots, DoesSnapshots());
    // Child elements have to be created by the document that owns the parent element.
    QDomDocument document = element.ownerDocument();
    if (mRecorder) {
        QDomElement recorder = document.createElement(VideoSensorNames::Recorder);
        mRecorder->Save(recorder);
        element.appendChild(recorder);
    }
    for (VideoMeasurement* measurement : qAsConst(mMeasurements)) {
        QDomElement child = document.createElement(VideoSensorNames::Measurement);
        measurement->Save(child);
        element.appendChild(child);
    }
}

// Meant for a sensor already built: the catalog id and the three device ids that Save writes are
// not read here, and the recorder reads its own child element.
void VideoSensor::Load(QDomElement& element)
{
    const QUuid euid(element.attribute(VideoSensorNames::Euid));
    if (!euid.isNull())
        mEUID = euid;
    // A missing number does not keep the constructor's value: without a SamplePeriod attribute the
    // period becomes 0.0, not 0.0333, and a missing channel count becomes 0, not 1.
    mSamplePeriod = XmlDoubleAttributeOr(element, VideoSensorNames::SamplePeriod, 0.0);
    mRequestedSamplePeriod = XmlDoubleAttributeOr(element, VideoSensorNames::RequestedSamplePeriod, 0.0);
    mSlowestSamplePeriod = XmlDoubleAttributeOr(element, VideoSensorNames::SlowestSamplePeriod, 0.0);
    mFastestSamplePeriod = XmlDoubleAttributeOr(element, VideoSensorNames::FastestSamplePeriod, 0.0);
    mFastestBurstSamplePeriod
        = XmlDoubleAttributeOr(element, VideoSensorNames::FastestBurstSamplePeriod, 0.0);
    mSampleCount = XmlIntAttributeOr(element, VideoSensorNames::SampleCount, 0);
    mNumRequiredChannels = XmlIntAttributeOr(element, VideoSensorNames::NumRequiredChannels, 0);
    XmlReadBoolAttribute(element, VideoSensorNames::Connected, mConnected);
    XmlReadBoolAttribute(element, VideoSensorNames::PreExistingRecorder, mHasPreExistingRecorder);
    QDomElement recorder = element.firstChildElement(VideoSensorNames::Recorder);
    // Saved recorder settings are skipped when this sensor has no recorder to take them.
    if (!recorder.isNull() && mRecorder)
        mRecorder->Load(recorder);
    for (QDomElement child = element.firstChildElement(VideoSensorNames::Measurement); !child.isNull();
         child = child.nextSiblingElement(VideoSensorNames::Measurement)) {
        // Matched by id, not by position. A saved measurement the datasheet no longer lists is
        // skipped, and one without a saved element keeps its datasheet values. A missing ID is
        // looked up as 0.
        if (VideoMeasurement* measurement
            = FindMeasurement(XmlIntAttributeOr(child, VideoSensorNames::Id, 0)))
            measurement->Load(child);
    }
}
