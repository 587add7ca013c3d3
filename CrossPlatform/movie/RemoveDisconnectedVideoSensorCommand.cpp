/*
 * Looks the sensor up by identity at each redo, decides which sensor is really meant, and removes
 * it through RemoveVideoSensorCommand's static helpers. Redo records the identity it removed, and
 * undo restores that one with the devices noted at construction.
 */
#include "CrossPlatform/movie/RemoveDisconnectedVideoSensorCommand.h"

#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IVideoSensor.h"

#include <QDebug>

RemoveDisconnectedVideoSensorCommand::RemoveDisconnectedVideoSensorCommand(Korvel::IVideoSensor* videoSensor)
    : mVideoSensorEUID(videoSensor ? videoSensor->GetEUID() : QUuid())
{
    if (videoSensor) {
        mCameraID = videoSensor->GetCameraID();
        mMicrophoneID = videoSensor->GetMicrophoneID();
        mCompressorID = videoSensor->GetVCompressionID();
    }
    setText(ZResourceManager::GetString(RemoveVideoSensorCommand::Text)
                .arg(videoSensor ? videoSensor->GetDeviceDisplayName() : QString()));
}

void RemoveDisconnectedVideoSensorCommand::redo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::IVideoSensor* sensor
        = hub && !mVideoSensorEUID.isNull() ? hub->FindVideoSensor(mVideoSensorEUID) : nullptr;
    if (!sensor) {
        qWarning() << "Removing a disconnected video sensor: the set-up has no sensor" << mVideoSensorEUID;
        return;
    }
    // A disconnected camera may report a sensor identity as its name; one the hub does not know, or
    // a plain name, leaves the sensor this step was made for.
    const QUuid named(sensor->GetCameraName());
    // QUuid parses a string that is no identity to null, so a name such as "Front camera" keeps
    // mVideoSensorEUID. A valid identity is followed only if the hub finds a sensor for it.
    const QUuid target = !named.isNull() && hub->FindVideoSensor(named) ? named : mVideoSensorEUID;
    // Noted only after a successful removal, so a failed redo does not change what undo looks for.
    if (RemoveVideoSensorCommand::Remove(target))
        mRemovedEUID = target;
}

void RemoveDisconnectedVideoSensorCommand::undo()
{
    // If no redo has removed anything yet, the sensor the step was made for is tried.
    RemoveVideoSensorCommand::Restore(
        mRemovedEUID.isNull() ? mVideoSensorEUID : mRemovedEUID, mCameraID, mMicrophoneID, mCompressorID);
}
