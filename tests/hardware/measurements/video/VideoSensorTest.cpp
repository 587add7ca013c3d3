#include "framework/avdevices/AVDefaults.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/measurements/VideoFileSensor.h"
#include "hardware/measurements/VideoMeasurement.h"
#include "hardware/measurements/VideoSnapshotSensor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/VideoHardwareFixture.h"
#include "tests/support/hardware/VideoHubLog.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

class VideoSensorTest : public VideoHardwareFixture
{
protected:
    VideoSensor* AddCamera(bool snapshots, const QString& name = QStringLiteral("Camera"))
    {
        return snapshots ? mHub->AddVideoSnapshotSensor(CameraId(name), true, true)
                         : mHub->AddVideoFileSensor(CameraId(name), true, true);
    }
    ScriptedCameraRecorder* RecorderOf(VideoSensor* sensor)
    {
        return static_cast<ScriptedCameraRecorder*>(sensor->GetRecorder());
    }
};

} // namespace

TEST_F(VideoSensorTest, TheSyncOffsetIsHowLateTheFirstFrameCameAfterTheRunsOrTheRecordingsStart)
{
    VideoSensor* sensor = AddCamera(false);
    ASSERT_NE(sensor, nullptr);
    ScriptedCameraRecorder* recorder = RecorderOf(sensor);

    ASSERT_EQ(mHub->StartSampling(false), 0);
    EXPECT_EQ(recorder->mCalls, QStringList({ "Record" }));
    EXPECT_TRUE(sensor->IsRecording());
    recorder->mFirstFrameTime = mHub->GetStartTime().addMSecs(250);
    mHub->StopSampling(false, false);
    EXPECT_DOUBLE_EQ(sensor->GetSyncOffset(), -0.250);

    // Against the recording's own start when the flag asks for it.
    sensor->SetSyncToRecordingStart(true);
    EXPECT_TRUE(recorder->IsSyncToRecordingStart());
    ASSERT_EQ(mHub->StartSampling(false), 0);
    EXPECT_EQ(sensor->GetSyncOffset(), 0.0);
    recorder->mFirstFrameTime = sensor->GetRecordingStartTime().addMSecs(40);
    mHub->StopSampling(false, false);
    EXPECT_DOUBLE_EQ(sensor->GetSyncOffset(), -0.040);
}

TEST_F(VideoSensorTest, BeginRecordingRecordsOnlyAnActiveEnabledConnectedMovieCamera)
{
    struct Case
    {
        const char* name;
        bool snapshots;
        bool previewOnly;
        bool enabled;
        bool active;
        QStringList calls;
        // Held by its movie source until a pre-start ends: a held camera still previews.
        bool held = false;
    };
    const Case cases[] = {
        { "movie camera", false, false, true, true, { "Record" } },
        { "snapshot camera", true, false, true, true, { "Preview" } },
        { "preview only", false, true, true, true, { "Preview" } },
        { "disabled", false, false, false, true, {} },
        { "inactive", false, false, true, false, {} },
        { "held movie camera", false, false, true, true, {}, true },
        { "held snapshot camera", true, false, true, true, { "Preview" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoSensor* sensor = AddCamera(c.snapshots);
        ASSERT_NE(sensor, nullptr);
        ScriptedCameraRecorder* recorder = RecorderOf(sensor);
        sensor->SetPreviewOnly(c.previewOnly);
        sensor->SetEnabled(c.enabled);
        sensor->SetActive(c.active);
        sensor->SetHoldRecording(c.held ? 1 : 0);
        EXPECT_TRUE(sensor->CanRecord());
        sensor->BeginRecording();
        EXPECT_EQ(recorder->mCalls, c.calls);
        EXPECT_EQ(sensor->GetSyncOffset(), 0.0);
        // Only a recording marks its start.
        EXPECT_EQ(sensor->GetRecordingStartTime().isValid(), c.calls == QStringList({ "Record" }));
        ASSERT_TRUE(mHub->RemoveVideoSensor(sensor->GetEUID(), false));
    }
}

TEST_F(VideoSensorTest, ASecondSensorOnTheSameCameraSharesItsRecorderAndLeavesItsDevices)
{
    VideoSensor* first = AddCamera(false);
    VideoSensor* second = AddCamera(true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetRecorder(), second->GetRecorder());
    EXPECT_FALSE(first->HasPreExistingRecorder());
    EXPECT_TRUE(second->HasPreExistingRecorder());
    EXPECT_EQ(mVideo->mCameras.size(), 1);

    second->ReleaseDevices();
    EXPECT_TRUE(first->IsConnected());
    EXPECT_EQ(first->GetCameraID(), CameraId());
    // The recorder goes with its last user.
    QPointer<ScriptedCameraRecorder> recorder = RecorderOf(first);
    ASSERT_TRUE(mHub->RemoveVideoSensor(first->GetEUID(), false));
    EXPECT_FALSE(recorder.isNull());
    ASSERT_TRUE(mHub->RemoveVideoSensor(second->GetEUID(), false));
    EXPECT_TRUE(recorder.isNull());
}

TEST_F(VideoSensorTest, TheCameraNameIsTheDeviceEnumeratorsAndRecorderEventsReachTheHub)
{
    AVDefaults::Instance()->mDuplicateNameFormat = QStringLiteral("%1 (%2)");
    VideoHubLog log(*mHub);
    VideoSensor* sensor = AddCamera(false);
    ASSERT_NE(sensor, nullptr);
    log.Take();
    EXPECT_EQ(sensor->GetName(), QStringLiteral("Camera"));
    sensor->SetName(QStringLiteral("Second"));
    EXPECT_EQ(sensor->GetDeviceDisplayName(), QStringLiteral("Second (1)"));
    sensor->SetName(QStringLiteral("Second"));
    EXPECT_TRUE(sensor->IsCameraStatusZeroOrTwo());
    EXPECT_FALSE(sensor->IsCameraStatusSeven());

    ScriptedCameraRecorder* recorder = RecorderOf(sensor);
    recorder->RaiseConnection(false);
    recorder->RaiseConnection(true);
    // Another recorder's event is not this sensor's.
    ScriptedCameraRecorder other(nullptr, nullptr);
    OrvikVideo::ZAVRecorderConnectionEventArgs foreign(other.GetEUID(), false);
    recorder->DeviceDisconnected.Raise(*recorder, foreign);
    sensor->SetEnabled(false);
    sensor->SetEnabled(false);
    sensor->SetEnabled(true);
    EXPECT_EQ(log.Take(),
        QStringList({ "SensorRenamed", "SensorDisconnected", "SensorConnected", "SensorOff", "SensorOn" }));
}

TEST_F(VideoSensorTest, MeasurementsComeFromTheDatasheetInOrder)
{
    VideoSensor* sensor = AddCamera(false);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetSensorID(), VideoFileSensor::DatasheetId);
    EXPECT_EQ(sensor->GetRequiredChannelCount(), 1);
    QStringList names;
    for (Korvel::IVideoMeasurement* measurement : sensor->GetMeasurements())
        names << QStringLiteral("%1:%2").arg(measurement->GetID()).arg(measurement->GetName());
    EXPECT_EQ(names, QStringList({ "0:X", "1:Y", "2:Time" }));
    EXPECT_EQ(sensor->FindMeasurement(2)->GetVideoSensor(), sensor);
    EXPECT_EQ(sensor->FindMeasurement(7), nullptr);

    // A measurement element without an id is measurement 0 of its sensor.
    QDomDocument document;
    document.setContent(QStringLiteral("<Sensor ID=\"33001\"><Measurement UnitType=\"m\"/></Sensor>"));
    VideoMeasurement measurement;
    measurement.InitFromDatasheet(document.documentElement().firstChildElement());
    EXPECT_EQ(measurement.GetID(), 0);
    EXPECT_EQ(measurement.GetName(), QStringLiteral("X"));
    EXPECT_EQ(measurement.GetDimensionLabel(), QStringLiteral("X"));
}

TEST_F(VideoSensorTest, ASavedSensorReadsBackAndMissingOrMalformedValuesReadAsZero)
{
    VideoSensor* sensor = AddCamera(false);
    ASSERT_NE(sensor, nullptr);
    RecorderOf(sensor)->SetCaptureFileName(QStringLiteral("run.avi"));
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("VideoSensor"));
    sensor->Save(saved);
    EXPECT_EQ(saved.attribute(QStringLiteral("ID")), QStringLiteral("33001"));
    EXPECT_EQ(saved.attribute(QStringLiteral("VideoSensorDoesSnapshots")), QStringLiteral("FALSE"));
    EXPECT_EQ(saved.attribute(QStringLiteral("SensorIsConnected")), QStringLiteral("TRUE"));
    EXPECT_EQ(
        saved.firstChildElement(QStringLiteral("VideoRecorder")).attribute(QStringLiteral("CaptureFileName")),
        QStringLiteral("run.avi"));
    EXPECT_EQ(saved.elementsByTagName(QStringLiteral("Measurement")).size(), 3);

    struct Case
    {
        const char* name;
        QString attributes;
        double samplePeriod;
        int channels;
        bool keepsEuid;
    };
    const Case cases[] = {
        { "nothing", QString(), 0.0, 0, true },
        { "malformed", QStringLiteral("SamplePeriod=\"fast\" NumRequiredChannels=\"two\" EUID=\"nope\""), 0.0,
            0, true },
        { "given", QStringLiteral("SamplePeriod=\"0.04\" NumRequiredChannels=\"2\""), 0.04, 2, true },
        { "other euid", QStringLiteral("EUID=\"{11111111-2222-3333-4444-555555555555}\""), 0.0, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid before = sensor->GetEUID();
        QDomDocument input;
        ASSERT_TRUE(input.setContent(QStringLiteral("<VideoSensor %1/>").arg(c.attributes)));
        QDomElement element = input.documentElement();
        sensor->Load(element);
        EXPECT_EQ(sensor->GetSamplePeriod(), c.samplePeriod);
        EXPECT_EQ(sensor->GetRequiredChannelCount(), c.channels);
        EXPECT_EQ(sensor->GetEUID() == before, c.keepsEuid);
    }

    // Measurements load by id; an id no measurement has changes nothing.
    const QUuid time = sensor->FindMeasurement(2)->GetEUID();
    QDomDocument measurements;
    ASSERT_TRUE(
        measurements.setContent(QStringLiteral("<VideoSensor><Measurement ID=\"9\" Name=\"Lost\"/>"
                                               "<Measurement ID=\"1\" Name=\"Height\"/></VideoSensor>")));
    QDomElement element = measurements.documentElement();
    sensor->Load(element);
    EXPECT_EQ(sensor->FindMeasurement(1)->GetName(), QStringLiteral("Height"));
    EXPECT_EQ(sensor->FindMeasurement(2)->GetEUID(), time);
    EXPECT_TRUE(sensor->FindMeasurement(1)->IsMeasurementValid());
}
