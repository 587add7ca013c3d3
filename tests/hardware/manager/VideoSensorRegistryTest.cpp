/*
 * Checks how the hub keeps video cameras and the computer interface that carries them. Adding the
 * first camera brings the interface, and removing the last one takes it away unless another sensor
 * still uses it. A camera removed with the keep flag moves to a separate store, from which it can
 * be restored, deleted by id or cleared by a reset. The tests compare event order through a hub
 * log as well as the resulting lists.
 */
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/manager/OrvikSensorHardware.h"
#include "hardware/measurements/IVideoMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/VideoHardwareFixture.h"
#include "tests/support/hardware/VideoHubLog.h"

#include <gtest/gtest.h>

namespace {

class VideoSensorRegistryTest : public VideoHardwareFixture
{
};

} // namespace

// Without the services, every way to a camera or to the computer interface has to answer null,
// false or an empty list, including the direct request to create the interface object.
TEST_F(VideoSensorRegistryTest, WithoutVideoServicesThereAreNoCamerasAndNoComputerInterface)
{
    mHub->SetVideoServices(nullptr);
    EXPECT_EQ(mHub->AddVideoFileSensor(CameraId(), true, true), nullptr);
    EXPECT_EQ(mHub->GetComputerInterface(), nullptr);
    EXPECT_EQ(mHub->CreateInterfaceObject(ComputerInterface::ComputerType, 0, true), nullptr);
    EXPECT_FALSE(mHub->RemoveVideoSensor(QUuid::createUuid(), true));
    EXPECT_TRUE(mHub->GetVideoSensors().isEmpty());
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
}

TEST_F(VideoSensorRegistryTest, TheFirstCameraBringsTheComputerInterface)
{
    VideoHubLog log(*mHub);
    VideoSensor* camera = mHub->AddVideoFileSensor(CameraId(), true, true);
    ASSERT_NE(camera, nullptr);
    // The sensor is announced before its measurements, so a listener already knows the camera when
    // they arrive.
    EXPECT_EQ(log.Take(),
        QStringList({ "SensorAdded", "MeasurementAdded X", "MeasurementAdded Y", "MeasurementAdded Time" }));
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    EXPECT_EQ(mHub->GetInterfaces().first(), mHub->FindComputerInterface());
    // Without announcing, for a file being opened.
    VideoSensor* second = mHub->AddVideoSnapshotSensor(CameraId(QStringLiteral("Second")), true, false);
    ASSERT_NE(second, nullptr);
    // The last argument was false: the camera is registered in full, as the checks below show, but
    // no event is sent.
    EXPECT_TRUE(log.Take().isEmpty());
    EXPECT_EQ(mHub->GetInterfaces().size(), 1);
    EXPECT_EQ(mHub->GetVideoSensors(), QVector<Korvel::IVideoSensor*>({ camera, second }));
    EXPECT_EQ(mHub->FindVideoSensor(second->GetEUID()), second);
    EXPECT_EQ(mHub->FindVideoSensor(QUuid::createUuid()), nullptr);
    EXPECT_EQ(mHub->GetComputerVideoSensors().size(), 2);
    EXPECT_EQ(mHub->GetBoundComputerVideoSensors().size(), 2);

    // The repository reads the cameras' measurements through the hardware answers.
    OrvikSensorHardware hardware(*mHub);
    ZData::ISensorHardware::VideoMeasurement facts;
    // The last measurement is the one announced as Time for a file camera. For a snapshot camera
    // it is reported under the name Snapshot.
    Korvel::IVideoMeasurement* time = second->GetMeasurements().last();
    ASSERT_TRUE(hardware.ReadVideoMeasurement(*time, facts));
    EXPECT_EQ(facts.mId, time->GetEUID());
    EXPECT_EQ(facts.mName, QStringLiteral("Snapshot"));
    EXPECT_EQ(facts.mSensor, second);
    EXPECT_TRUE(facts.mSnapshotCamera);
    EXPECT_EQ(hardware.GetVideoMeasurements(*camera).size(), 3);
}

// Removal and restoration work on the same object, so its id, camera and three measurements have
// to be unchanged afterwards.
TEST_F(VideoSensorRegistryTest, ACameraRemovedForUndoComesBackWithItsMeasurements)
{
    VideoSensor* camera = mHub->AddVideoFileSensor(CameraId(), true, true);
    ASSERT_NE(camera, nullptr);
    const QUuid euid = camera->GetEUID();
    VideoHubLog log(*mHub);

    ASSERT_TRUE(mHub->RemoveVideoSensor(euid, true));
    // Measurements go before their sensor, and the interface goes last because this was its only
    // camera.
    EXPECT_EQ(log.Take(),
        QStringList({ "MeasurementRemoved X keep=1", "MeasurementRemoved Y keep=1",
            "MeasurementRemoved Time keep=1", "SensorRemoved keep=1", "ComputerInterfaceRemoved" }));
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
    // The pointer may still be read because the camera was removed with the keep flag and not
    // deleted.
    EXPECT_FALSE(camera->IsConnected());
    EXPECT_EQ(mHub->FindRemovedVideoSensor(euid), camera);

    ASSERT_TRUE(mHub->RestoreVideoSensor(camera, false, false, false));
    EXPECT_EQ(log.Take(),
        QStringList({ "MeasurementRestored X", "MeasurementRestored Y", "MeasurementRestored Time",
            "SensorRestored" }));
    // The restore has to bring the computer interface back as well, since it went away with the
    // camera.
    ASSERT_NE(mHub->FindComputerInterface(), nullptr);
    EXPECT_EQ(mHub->FindVideoSensor(euid), camera);
    EXPECT_EQ(camera->GetMeasurements().size(), 3);
    EXPECT_TRUE(camera->IsConnected());
    EXPECT_EQ(camera->GetCameraID(), CameraId());
    EXPECT_EQ(mHub->FindRemovedVideoSensor(euid), nullptr);
    // Only a kept camera comes back.
    EXPECT_FALSE(mHub->RestoreVideoSensor(camera, false, false, false));
}

// A kept camera can end in two ways. One is deleted by its id, the other disappears with the
// hardware reset.
TEST_F(VideoSensorRegistryTest, AKeptCameraIsDeletedOnRequestAndByAReset)
{
    VideoSensor* first = mHub->AddVideoFileSensor(CameraId(), true, true);
    VideoSensor* second = mHub->AddVideoFileSensor(CameraId(QStringLiteral("Second")), true, true);
    ASSERT_TRUE(first && second);
    // The id is copied while the camera exists, because it is still needed after the object has
    // been deleted.
    const QUuid firstId = first->GetEUID();
    ASSERT_TRUE(mHub->RemoveVideoSensor(firstId, true));
    // The second camera is still present, so the interface must stay.
    EXPECT_NE(mHub->FindComputerInterface(), nullptr);
    // The second camera was never removed, so it is not in the store and the call must refuse it
    // without touching it.
    EXPECT_FALSE(mHub->DeleteRemovedVideoSensor(second->GetEUID()));
    EXPECT_TRUE(mHub->DeleteRemovedVideoSensor(firstId));
    EXPECT_EQ(mHub->FindRemovedVideoSensor(firstId), nullptr);
    // Deleting the kept camera also gives up its hold on the video device, bringing the use count
    // to zero.
    EXPECT_EQ(mVideo->Devices().GetUseCount(CameraId(), OrvikVideo::DeviceType::Video), 0);

    const QUuid secondId = second->GetEUID();
    ASSERT_TRUE(mHub->RemoveVideoSensor(secondId, true));
    mHub->ResetHardware();
    EXPECT_EQ(mHub->FindRemovedVideoSensor(secondId), nullptr);
}

TEST_F(VideoSensorRegistryTest, ASoundSensorKeepsTheComputerInterfaceWhenTheLastCameraGoes)
{
    VideoSensor* camera = mHub->AddVideoFileSensor(CameraId(), true, true);
    ASSERT_NE(camera, nullptr);
    ComputerInterface* computer = mHub->FindComputerInterface();
    ASSERT_NE(computer, nullptr);
    // Channels are grouped by kind, so the index ChannelsPerKind is the first channel after the
    // first group, and the sound sensor goes there.
    OrvikInterfaceChannel* sound = computer->GetOrvikChannels().at(ComputerInterface::ChannelsPerKind);
    ASSERT_NE(computer->AddSensorToChannel(sound, ComputerInterface::SoundSensorId, false), nullptr);
    VideoHubLog log(*mHub);
    // An unknown id is refused and removes nothing, so the camera is still there for the next
    // call.
    EXPECT_FALSE(mHub->RemoveVideoSensor(QUuid::createUuid(), false));
    ASSERT_TRUE(mHub->RemoveVideoSensor(camera->GetEUID(), false));
    EXPECT_FALSE(log.mLines.contains(QStringLiteral("ComputerInterfaceRemoved")));
    // The same interface object must remain, not a new one made for the sound sensor.
    EXPECT_EQ(mHub->FindComputerInterface(), computer);
}
