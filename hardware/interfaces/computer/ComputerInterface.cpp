/*
 * Presents the computer's cameras and microphones as one interface. Video sensors live in a list
 * of their own, apart from the channels, while a sound sensor on a channel gets a driver from
 * SensorsChanged, held in a map keyed by the sensor's pointer. Starting and stopping a run goes
 * through both collections, and PollForData drains the sound drivers while mSampling is set. The
 * interface owns what both hold; a video sensor leaves by deletion or, when kept, by passing to
 * the hub, and RestoreVideoSensor takes one back in.
 */
#include "hardware/interfaces/computer/ComputerInterface.h"

#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/computer/ComputerSoundSensorDriver.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/VideoSensor.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDomElement>

#include <algorithm>

namespace {

constexpr double SoundStepTolerance = 2.220446049250313e-16; // 2^-52

namespace ComputerInterfaceNames {
// Element and attribute names of the saved form, which Load looks up by exact spelling, so a
// changed name would no longer match what was saved before. The last two are keys for the
// translated channel names instead.
const QString Type = QStringLiteral("Type");
const QString VideoSensorElement = QStringLiteral("VideoSensor");
const QString Index = QStringLiteral("Index");
const QString Camera = QStringLiteral("VideoSensorCameraID");
const QString Microphone = QStringLiteral("VideoSensorMicrophoneID");
const QString Compressor = QStringLiteral("VideoSensorVCompressionID");
const QString Name = QStringLiteral("Name");
const QString Connected = QStringLiteral("SensorIsConnected");
const QString Snapshots = QStringLiteral("VideoSensorDoesSnapshots");
const QString VideoChannel = QStringLiteral("VideoN");
const QString SoundChannel = QStringLiteral("ComputerSoundN");
} // namespace ComputerInterfaceNames

// Null when there are no video services, so callers check before using it.
OrvikVideo::ZAVDeviceEnumerator* LiveDeviceEnumerator()
{
    OrvikVideo::ZVideoServices* services = LiveVideoServices();
    return services ? services->GetDeviceEnumerator() : nullptr;
}

} // namespace

ComputerInterface::ComputerInterface()
{
    InitChannels(ComputerType);
}

ComputerInterface::~ComputerInterface()
{
    // The video sensors belong to the interface. This path raises no removal event itself, unlike
    // RemoveVideoSensor.
    for (int index = mVideoSensors.size() - 1; index >= 0; --index)
        delete mVideoSensors[index];
    mVideoSensors.clear();
    // Each driver holds a recorder and a sink: none may outlive the interface.
    const auto drivers = mSoundDrivers;
    // The map is emptied before the drivers go, so a lookup made during their teardown finds
    // nothing instead of a driver being deleted.
    mSoundDrivers.clear();
    for (const auto& entry : drivers)
        DeleteSoundDriver(entry.second);
}

bool ComputerInterface::InitChannels(int type)
{
    // Channels are built once: a second call changes nothing, not even the type, and returns
    // false.
    if (!GetOrvikChannels().isEmpty())
        return false;
    SetType(type);
    const ZHWResourceInfo& strings = ZHWResourceInfo::Instance();
    for (int kind : { VideoChannelKind, SoundChannelKind }) {
        const QString name
            = strings.TranslateSensorString(kind == VideoChannelKind ? ComputerInterfaceNames::VideoChannel
                                                                     : ComputerInterfaceNames::SoundChannel);
        // Numbers restart at 0 for each kind, while the shown name counts from one: number 0 is
        // named with a 1. An empty translation is left empty, because QString::arg would warn
        // about the missing place for the number.
        for (int number = 0; number < ChannelsPerKind; ++number) {
            auto* channel = new OrvikInterfaceChannel;
            channel->SetChannelNumber(number);
            channel->SetKind(kind);
            channel->SetPlugDetect(true);
            channel->SetName(name.isEmpty() ? QString() : name.arg(number + 1));
            AppendChannel(channel);
        }
    }
    return true;
}

QString ComputerInterface::GetName()
{
    return ZHWResourceInfo::Instance().GetInterfaceName(ComputerType);
}

bool ComputerInterface::IsConnected()
{
    // This counts what is held and does not ask the devices: a listed video sensor is enough even
    // if its camera is absent.
    return !mVideoSensors.isEmpty() || !mSoundDrivers.empty();
}

void ComputerInterface::PollForData()
{
    if (!mSampling)
        return;
    for (const auto& entry : mSoundDrivers)
        entry.second->DrainSink();
}

bool ComputerInterface::PrepareSampling()
{
    for (const auto& entry : mSoundDrivers)
        entry.second->ResetForRun();
    return true;
}

bool ComputerInterface::StartSampling(int)
{
    // Video begins before sound, and mSampling is set last, so polls drain nothing until the
    // drivers have been started.
    for (Korvel::IVideoSensor* sensor : qAsConst(mVideoSensors))
        sensor->BeginRecording();
    for (const auto& entry : mSoundDrivers)
        entry.second->StartAudio();
    mSampling = true;
    return true;
}

bool ComputerInterface::StopSampling()
{
    for (Korvel::IVideoSensor* sensor : qAsConst(mVideoSensors))
        sensor->EndRecording();
    for (const auto& entry : mSoundDrivers)
        entry.second->StopAudio();
    // The base class stops while mSampling is still set, so a PollForData call made from there
    // would still drain the sinks.
    OrvikInterface::StopSampling();
    mSampling = false;
    return true;
}

bool ComputerInterface::HoldsSensor(const OrvikSensor* sensor) const
{
    return sensor && FindChannelOfSensor(sensor);
}

// The sensor serves only as a key and is not read, so a null or unknown one simply gives null.
ComputerSoundSensorDriver* ComputerInterface::GetSoundDriver(OrvikSensor* sensor) const
{
    const auto found = mSoundDrivers.find(sensor);
    return found == mSoundDrivers.end() ? nullptr : found->second;
}

double ComputerInterface::CoerceSampleRate(OrvikSensor* sensor, double period, bool)
{
    // The 0.0 stands for a sensor that is on no channel here or has no sound driver;
    // StepSamplePeriod relies on it.
    ComputerSoundSensorDriver* driver = GetSoundDriver(sensor);
    if (!HoldsSensor(sensor) || !driver)
        return 0.0;
    double result = period;
    // With limits of 0.01 and 0.1, a request for 0.5 gives 0.1 and one for 0.001 gives 0.01.
    if (period > driver->GetLongestPeriod())
        result = driver->GetLongestPeriod();
    // Tested against the request: the shortest period wins when both hold.
    if (driver->GetShortestPeriod() > period)
        result = driver->GetShortestPeriod();
    return result;
}

double ComputerInterface::StepSamplePeriod(
    OrvikSensor* sensor, double newPeriod, double currentPeriod, bool burst)
{
    // Only the zero matters here: passing this test means the driver exists, so it can be used
    // below without a check. The coerced value itself is dropped.
    if (CoerceSampleRate(sensor, newPeriod, burst) == 0.0)
        return 0.0;
    ComputerSoundSensorDriver* driver = GetSoundDriver(sensor);
    // The new period gives only the direction. At a current period of 0.01, a request for 0.002
    // moves one step faster and not straight to 0.002; a request equal within the tolerance steps
    // slower.
    const double result = CompareWithTolerance(newPeriod, currentPeriod, SoundStepTolerance) == -1
        ? driver->NextFasterPeriod(currentPeriod)
        : driver->NextSlowerPeriod(currentPeriod);
    // The step is applied to the driver at once, not just returned.
    driver->SetPeriod(result);
    return result;
}

bool ComputerInterface::GetProbeChoices(int, QVector<QPair<QString, int>>& choices)
{
    // The choice is the same for any channel and is added to what the list already holds. If the
    // catalog lacks the sound sensor, nothing is added and the result is still true.
    if (const std::optional<ZDatasheetEntry> entry = ZDatasheetCatalog::Instance().FindEntry(SoundSensorId))
        choices.append({ entry->mName, entry->mId });
    return true;
}

bool ComputerInterface::IsChannelReady(OrvikInterfaceChannel* channel)
{
    // Only this interface's sound channels can be ready; a video channel gives false whatever its
    // camera does.
    if (!channel || channel->GetKind() != SoundChannelKind || !GetOrvikChannels().contains(channel))
        return false;
    ComputerSoundSensorDriver* driver = GetSoundDriver(channel->GetOrvikSensor());
    return driver && driver->HasRecorder();
}

void ComputerInterface::SensorsChanged(OrvikSensor* added, OrvikSensor* removed)
{
    // The same sensor passed as both added and removed keeps its driver. The map is searched
    // directly because a removed sensor may no longer be on a channel.
    if (removed && removed != added) {
        const auto found = mSoundDrivers.find(removed);
        if (found != mSoundDrivers.end()) {
            ComputerSoundSensorDriver* driver = found->second;
            mSoundDrivers.erase(found);
            DeleteSoundDriver(driver);
        }
    }
    // The sensor must already sit on a channel here, and one that has a driver does not get a
    // second. Without a hub the driver starts with a null microphone id.
    if (added && added->GetSensorID() == SoundSensorId && HoldsSensor(added) && !GetSoundDriver(added)) {
        OrvikHardware* hub = OrvikHardware::AvailableInstance();
        CreateSoundDriver(added, hub ? hub->GetSoundInputDevice() : QUuid());
    }
}

void ComputerInterface::CreateSoundDriver(OrvikSensor* sensor, const QUuid& microphone)
{
    if (!sensor)
        return;
    auto* driver = new ComputerSoundSensorDriver(microphone, sensor);
    // The reference points into the map: a new key starts as null, while an existing driver is
    // stopped and deleted before its pointer is overwritten, since the map holds plain pointers
    // and would otherwise leak it.
    ComputerSoundSensorDriver*& entry = mSoundDrivers[sensor];
    if (entry)
        DeleteSoundDriver(entry);
    entry = driver;
}

void ComputerInterface::DeleteSoundDriver(ComputerSoundSensorDriver* driver)
{
    if (!driver)
        return;
    // Audio is stopped first, so the driver is not deleted while still recording.
    driver->StopAudio();
    delete driver;
}

QUuid ComputerInterface::GetSensorMicrophoneID(OrvikSensor* sensor) const
{
    ComputerSoundSensorDriver* driver = GetSoundDriver(sensor);
    return driver ? driver->GetMicrophoneID() : QUuid();
}

QVector<Korvel::IVideoSensor*> ComputerInterface::GetVideoSensors()
{
    // The caller gets its own list and can walk it while sensors come and go here, but the sensors
    // still belong to the interface.
    return mVideoSensors;
}

QVector<Korvel::IVideoSensor*> ComputerInterface::GetConnectedVideoSensors()
{
    QVector<Korvel::IVideoSensor*> connected;
    for (Korvel::IVideoSensor* sensor : qAsConst(mVideoSensors)) {
        if (sensor->IsConnected())
            connected.append(sensor);
    }
    return connected;
}

QVector<Korvel::IVideoSensor*> ComputerInterface::GetVideoSensorsStatusZeroOrTwo()
{
    QVector<Korvel::IVideoSensor*> bound;
    for (Korvel::IVideoSensor* sensor : qAsConst(mVideoSensors)) {
        if (sensor->IsCameraStatusZeroOrTwo())
            bound.append(sensor);
    }
    return bound;
}

Korvel::IVideoSensor* ComputerInterface::AddVideoSensor(
    Korvel::IVideoSensor* sensor, bool connected, bool announce)
{
    if (!sensor)
        return nullptr;
    // From here the interface owns the sensor. The connected flag and the announcement reach only
    // a VideoSensor; any other implementation is just listed and linked.
    mVideoSensors.append(sensor);
    sensor->SetInterface(this);
    auto* video = dynamic_cast<VideoSensor*>(sensor);
    if (video) {
        video->SetConnected(connected);
        if (announce)
            video->Announce();
    }
    return sensor;
}

bool ComputerInterface::RemoveVideoSensor(const QUuid& euid, bool keep)
{
    if (euid.isNull())
        return false;
    const auto found = std::find_if(mVideoSensors.begin(), mVideoSensors.end(),
        [&euid](Korvel::IVideoSensor* sensor) { return sensor->GetEUID() == euid; });
    if (found == mVideoSensors.end())
        return false;
    auto* sensor = dynamic_cast<VideoSensor*>(*found);
    Korvel::IVideoSensor* face = *found;
    // The ids are read now because the sensor is released and perhaps deleted before its devices
    // are dropped below.
    const QUuid camera = face->GetCameraID();
    const QUuid microphone = face->GetMicrophoneID();
    // The sensor leaves the list before the event, so handlers no longer find it in
    // GetVideoSensors, yet the object they receive is still alive.
    mVideoSensors.erase(found);
    if (sensor)
        sensor->RemoveMeasurements(keep);
    RaiseHubEvent(&Korvel::IKorvel::OnVideoSensorRemoved, face, keep);
    face->ReleaseDevices();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // A kept sensor passes to the hub and its device entries stay. Without a hub, or if it is not
    // a VideoSensor, it is deleted even when keep is true.
    if (keep && hub && sensor) {
        hub->KeepRemovedVideoSensor(sensor);
        return true;
    }
    delete face;
    if (OrvikVideo::ZAVDeviceEnumerator* devices = LiveDeviceEnumerator()) {
        devices->RemoveUnconnectedDevice(camera, OrvikVideo::DeviceType::Video);
        devices->RemoveUnconnectedDevice(microphone, OrvikVideo::DeviceType::Audio);
    }
    return true;
}

bool ComputerInterface::RestoreVideoSensor(Korvel::IVideoSensor* sensor)
{
    if (!sensor)
        return false;
    sensor->SetInterface(this);
    auto* video = dynamic_cast<VideoSensor*>(sensor);
    if (video)
        video->SetConnected(sensor->IsConnected());
    // The sensor is listed before its measurements return and the event goes out, so handlers find
    // it in GetVideoSensors.
    mVideoSensors.append(sensor);
    if (video)
        video->RestoreMeasurements();
    RaiseHubEvent(&Korvel::IKorvel::OnVideoSensorRestored, sensor);
    return true;
}

void ComputerInterface::ResetInterface()
{
    // The current first sensor is taken each time because RemoveVideoSensor erases from this same
    // list, which would upset a running iterator. With keep false the sensors are deleted and not
    // passed to the hub.
    while (!mVideoSensors.isEmpty())
        RemoveVideoSensor(mVideoSensors.first()->GetEUID(), false);
    OrvikInterface::ResetInterface();
}

bool ComputerInterface::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, ComputerInterfaceNames::Type, GetType());
    QDomDocument document = element.ownerDocument();
    for (int index = 0; index < mVideoSensors.size(); ++index) {
        QDomElement child = document.createElement(ComputerInterfaceNames::VideoSensorElement);
        // The position in the list is written along, but the loop in Load goes by the order of the
        // elements.
        XmlWriteIntAttribute(child, ComputerInterfaceNames::Index, index);
        mVideoSensors[index]->Save(child);
        element.appendChild(child);
    }
    return true;
}

bool ComputerInterface::Load(const QDomElement& element)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikVideo::ZAVDeviceEnumerator* devices = LiveDeviceEnumerator();
    // Sensors are created through the hub, so nothing is read without it and its video services.
    if (!hub || !hub->GetVideoServices())
        return false;
    for (QDomElement child = element.firstChildElement(ComputerInterfaceNames::VideoSensorElement);
         !child.isNull(); child = child.nextSiblingElement(ComputerInterfaceNames::VideoSensorElement)) {
        QUuid camera(child.attribute(ComputerInterfaceNames::Camera));
        QUuid microphone(child.attribute(ComputerInterfaceNames::Microphone));
        QUuid compressor(child.attribute(ComputerInterfaceNames::Compressor));
        bool connected = false;
        bool snapshots = false;
        XmlReadBoolAttribute(child, ComputerInterfaceNames::Connected, connected);
        XmlReadBoolAttribute(child, ComputerInterfaceNames::Snapshots, snapshots);
        if (devices) {
            // The saved camera name goes along with its id; the microphone and the compressor are
            // resolved with an empty name.
            camera = devices->ResolveDevice(
                camera, child.attribute(ComputerInterfaceNames::Name), OrvikVideo::DeviceType::Video);
            microphone = devices->ResolveDevice(microphone, QString(), OrvikVideo::DeviceType::Audio);
            compressor = devices->ResolveDevice(compressor, QString(), OrvikVideo::DeviceType::VCompression);
        }
        VideoSensor* sensor = snapshots ? hub->AddVideoSnapshotSensor(camera, connected, false)
                                        : hub->AddVideoFileSensor(camera, connected, false);
        if (!sensor)
            continue;
        // The sensor was created from the camera alone. Its devices are released and chosen again
        // only if the saved microphone or compressor differs from what it has.
        if (sensor->GetMicrophoneID() != microphone || sensor->GetVCompressionID() != compressor) {
            sensor->ReleaseDevices();
            sensor->ChooseDevices(camera, microphone, compressor);
        }
        sensor->Load(child);
        // The announcement comes last, once devices and saved settings are in place, so listeners
        // do not meet a half-loaded sensor.
        sensor->Announce();
    }
    return false;
}
