#include "CrossPlatform/movie/RemoveDisconnectedVideoSensorCommand.h"

#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IVideoSensor.h"

RemoveDisconnectedVideoSensorCommand::RemoveDisconnectedVideoSensorCommand(Korvel::IVideoSensor* videoSensor)
    : mVideoSensorEUID(videoSensor ? videoSensor->GetEUID() : QUuid())
{
    setText(ZResourceManager::GetString(RemoveVideoSensorCommand::Text)
                .arg(videoSensor ? videoSensor->GetName() : QString()));
}

void RemoveDisconnectedVideoSensorCommand::redo()
{
    RemoveVideoSensorCommand::Remove(mVideoSensorEUID);
}

void RemoveDisconnectedVideoSensorCommand::undo()
{
    RemoveVideoSensorCommand::Restore(mVideoSensorEUID);
}
