#include "CrossPlatform/movie/AddVideoSensorCommand.h"

#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/VideoSensor.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

namespace {

OrvikVideo::ZAVDeviceEnumerator* AddSensorDevices()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikVideo::ZVideoServices* services = hub ? hub->GetVideoServices() : nullptr;
    return services ? services->GetDeviceEnumerator() : nullptr;
}

} // namespace

AddVideoSensorCommand::AddVideoSensorCommand(const QUuid& cameraID)
    : QUndoCommand(AddText(cameraID))
    , mCameraID(cameraID)
{
}

AddVideoSensorCommand::AddVideoSensorCommand(const QUuid& cameraID, VNVideoPlayer* display)
    : AddVideoSensorCommand(cameraID)
{
    mDisplay = display;
    if (display)
        mMemento.reset(display->CreateMemento());
}

AddVideoSensorCommand::~AddVideoSensorCommand() = default;

QString AddVideoSensorCommand::AddText(const QUuid& cameraID)
{
    OrvikVideo::ZAVDeviceEnumerator* devices = AddSensorDevices();
    const QString name
        = devices ? devices->GetDeviceDisplayName(cameraID, OrvikVideo::DeviceType::Video) : QString();
    return ZResourceManager::GetString(Text).arg(name);
}

void AddVideoSensorCommand::redo()
{
    if (!mFirstRedo) {
        RemoveVideoSensorCommand::Restore(mSensorID, mCameraID, mMicrophoneID, mCompressorID);
        return;
    }
    mFirstRedo = false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikVideo::ZAVDeviceEnumerator* devices = AddSensorDevices();
    // A camera that is here now starts switched on; a placeholder's sensor waits for its camera.
    const bool present = devices
        && devices->GetDeviceStatus(mCameraID, OrvikVideo::DeviceType::Video)
            == OrvikVideo::DeviceStatus::Connected;
    VideoSensor* made
        = hub && !mCameraID.isNull() ? hub->AddVideoFileSensor(mCameraID, present, true) : nullptr;
    if (!made) {
        qWarning() << "Adding a video sensor: the hub made none for the camera" << mCameraID;
        return;
    }
    mSensorID = made->GetEUID();
    mMicrophoneID = made->GetMicrophoneID();
    mCompressorID = made->GetVCompressionID();
}

void AddVideoSensorCommand::undo()
{
    if (!mSensorID.isNull())
        RemoveVideoSensorCommand::Remove(mSensorID);
    if (mMemento && mDisplay) {
        mDisplay->RestoreMemento(mMemento.get());
        emit mDisplay->RebuildBrowser();
    }
}
