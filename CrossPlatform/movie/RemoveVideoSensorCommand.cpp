#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IVideoSensor.h"

#include <QDebug>

RemoveVideoSensorCommand::RemoveVideoSensorCommand(Korvel::IVideoSensor* videoSensor)
    : mVideoSensorEUID(videoSensor ? videoSensor->GetEUID() : QUuid())
{
    setText(ZResourceManager::GetString(Text).arg(videoSensor ? videoSensor->GetName() : QString()));
}

bool RemoveVideoSensorCommand::Remove(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || euid.isNull() || !hub->FindVideoSensor(euid))
        return false;
    return hub->RemoveVideoSensor(euid, true);
}

bool RemoveVideoSensorCommand::Restore(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::IVideoSensor* kept = hub && !euid.isNull() ? hub->FindRemovedVideoSensor(euid) : nullptr;
    if (!kept)
        return false;
    if (hub->RestoreVideoSensor(kept, false, false, false))
        return true;
    qWarning("The removed camera could not be restored.");
    return false;
}

void RemoveVideoSensorCommand::redo()
{
    Remove(mVideoSensorEUID);
}

void RemoveVideoSensorCommand::undo()
{
    Restore(mVideoSensorEUID);
}
