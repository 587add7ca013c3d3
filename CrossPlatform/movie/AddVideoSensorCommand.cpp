#include "CrossPlatform/movie/AddVideoSensorCommand.h"

#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/VideoSensor.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QMessageLogger>

AddVideoSensorCommand::AddVideoSensorCommand(const QUuid& device)
    : mDevice(device)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikVideo::ZVideoServices* services = hub ? hub->GetVideoServices() : nullptr;
    OrvikVideo::ZAVDeviceEnumerator* devices = services ? services->GetDeviceEnumerator() : nullptr;
    const QString name
        = devices ? devices->GetDeviceDisplayName(device, OrvikVideo::DeviceType::Video) : QString();
    setText(ZResourceManager::GetString(Text).arg(name));
}

void AddVideoSensorCommand::redo()
{
    if (!mVideoSensor.isNull()) {
        RemoveVideoSensorCommand::Restore(mVideoSensor);
        return;
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    VideoSensor* made = hub && !mDevice.isNull() ? hub->AddVideoFileSensor(mDevice, true, true) : nullptr;
    if (!made) {
        qWarning("AddVideoSensorCommand : the hub made no camera of the device");
        return;
    }
    mVideoSensor = made->GetEUID();
}

void AddVideoSensorCommand::undo()
{
    RemoveVideoSensorCommand::Remove(mVideoSensor);
}
