/*
 * Removes and restores a sensor by looking it up in the hub at every step, so no sensor pointer is
 * kept between steps. The static Remove and Restore hold the actual work, usable without a command
 * object, and report failure by a warning or by their result. The device identities noted at
 * construction serve both undo and the clean-up in the destructor.
 */
#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

RemoveVideoSensorCommand::RemoveVideoSensorCommand(Korvel::IVideoSensor* videoSensor)
    : mVideoSensorEUID(videoSensor ? videoSensor->GetEUID() : QUuid())
{
    // Read now, while the sensor is at hand; later steps have only these identities to go by.
    if (videoSensor) {
        mCameraID = videoSensor->GetCameraID();
        mMicrophoneID = videoSensor->GetMicrophoneID();
        mCompressorID = videoSensor->GetVCompressionID();
    }
    setText(
        ZResourceManager::GetString(Text).arg(videoSensor ? videoSensor->GetDeviceDisplayName() : QString()));
}

RemoveVideoSensorCommand::~RemoveVideoSensorCommand()
{
    // The step can outlive the hub, for instance when an undo stack is destroyed late, so the hub,
    // its services and the enumerator are each checked before use.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikVideo::ZVideoServices* services = hub ? hub->GetVideoServices() : nullptr;
    OrvikVideo::ZAVDeviceEnumerator* devices = services ? services->GetDeviceEnumerator() : nullptr;
    if (!devices)
        return;
    // Only placeholders nobody uses go; a present device or one in use stays.
    if (!mCameraID.isNull())
        devices->RemoveUnconnectedDevice(mCameraID, OrvikVideo::DeviceType::Video);
    if (!mMicrophoneID.isNull())
        devices->RemoveUnconnectedDevice(mMicrophoneID, OrvikVideo::DeviceType::Audio);
}

bool RemoveVideoSensorCommand::Remove(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || euid.isNull() || !hub->FindVideoSensor(euid)) {
        qWarning() << "Removing a video sensor: the set-up has no sensor" << euid;
        return false;
    }
    return hub->RemoveVideoSensor(euid, true);
}

bool RemoveVideoSensorCommand::Restore(
    const QUuid& euid, const QUuid& camera, const QUuid& microphone, const QUuid& compressor)
{
    // The search is among the removed sensors the hub keeps, not those in the set-up, so restoring
    // a sensor that was not removed finds nothing and returns false.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::IVideoSensor* kept = hub && !euid.isNull() ? hub->FindRemovedVideoSensor(euid) : nullptr;
    if (!kept) {
        qWarning() << "Restoring a video sensor: none of the identity" << euid << "is kept";
        return false;
    }
    if (!hub->RestoreVideoSensor(kept, false, false, false)) {
        qWarning("The removed camera could not be restored.");
        return false;
    }
    // The devices are chosen only after the sensor is back, and all three together. A null camera,
    // the default argument, or a sensor already back on the given camera skips this.
    if (!camera.isNull() && kept->GetCameraID() != camera)
        kept->ChooseDevices(camera, microphone, compressor);
    return true;
}

void RemoveVideoSensorCommand::redo()
{
    Remove(mVideoSensorEUID);
}

void RemoveVideoSensorCommand::undo()
{
    Restore(mVideoSensorEUID, mCameraID, mMicrophoneID, mCompressorID);
}
