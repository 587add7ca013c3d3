#include "CrossPlatform/movie/AddVideoSnapshotSensorCommand.h"

#include "CrossPlatform/movie/AddVideoSensorCommand.h"
#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IVideoMeasurement.h"
#include "hardware/measurements/VideoSensor.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

AddVideoSnapshotSensorCommand::AddVideoSnapshotSensorCommand(const QUuid& cameraID)
    : QUndoCommand(AddVideoSensorCommand::AddText(cameraID))
    , mCameraID(cameraID)
{
}

void AddVideoSnapshotSensorCommand::redo()
{
    if (!mFirstRedo) {
        RemoveVideoSensorCommand::Restore(mSensorID, mCameraID);
        return;
    }
    mFirstRedo = false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikVideo::ZVideoServices* services = hub ? hub->GetVideoServices() : nullptr;
    OrvikVideo::ZAVDeviceEnumerator* devices = services ? services->GetDeviceEnumerator() : nullptr;
    const bool present = devices
        && devices->GetDeviceStatus(mCameraID, OrvikVideo::DeviceType::Video)
            == OrvikVideo::DeviceStatus::Connected;
    VideoSensor* made
        = hub && !mCameraID.isNull() ? hub->AddVideoSnapshotSensor(mCameraID, present, true) : nullptr;
    if (!made) {
        qWarning() << "Adding a snapshot sensor: the hub made none for the camera" << mCameraID;
        return;
    }
    mSensorID = made->GetEUID();
    const QVector<Korvel::IVideoMeasurement*> measurements = made->GetMeasurements();
    if (measurements.isEmpty() || !measurements.first())
        return;
    mMeasurementID = measurements.first()->GetEUID();
    if (mMeasurementMade)
        mMeasurementMade(mMeasurementID);
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(mMeasurementID) : nullptr;
    if (!source) {
        qWarning() << "Adding a snapshot sensor: the data has no source for its measurement"
                   << mMeasurementID;
        return;
    }
    source->SetLongName(ZResourceManager::GetString(LongNameText));
    source->SetShortName(ZResourceManager::GetString(ShortNameText));
}

void AddVideoSnapshotSensorCommand::undo()
{
    if (!mSensorID.isNull())
        RemoveVideoSensorCommand::Remove(mSensorID);
}
