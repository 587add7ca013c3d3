#include "video/services/ZVideoServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/video/ScriptedVideoServices.h"
#include "video/services/NullVideoRecorder.h"

#include <QPointer>

#include <gtest/gtest.h>

TEST(ZVideoServicesTest, ARecorderLivesUntilItsLastUserReleasesIt)
{
    ScriptedVideoServices scripted;
    OrvikVideo::ZVideoServices& services = scripted.Services();
    OrvikVideo::IVideoRecorder* recorder = services.CreateVideoRecorder(nullptr);
    QPointer<ScriptedCameraRecorder> watched = scripted.LastCamera();
    ASSERT_EQ(recorder, watched.data());

    EXPECT_EQ(services.RetainVideoRecorder(recorder), 2);
    EXPECT_EQ(services.RetainVideoRecorder(recorder), 3);
    EXPECT_EQ(services.ReleaseVideoRecorder(recorder), 2);
    EXPECT_EQ(services.ReleaseVideoRecorder(recorder), 1);
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(services.ReleaseVideoRecorder(recorder), 0);
    EXPECT_TRUE(watched.isNull());
    // The recorder is gone: a further release and a retain find nothing.
    EXPECT_EQ(services.ReleaseVideoRecorder(recorder), 0);
    EXPECT_EQ(services.RetainVideoRecorder(recorder), 0);
}

TEST(ZVideoServicesTest, FindsTheSharedRecorderOfACamera)
{
    ScriptedVideoServices scripted({ QStringLiteral("Left"), QStringLiteral("Right") });
    OrvikVideo::ZVideoServices& services = scripted.Services();
    const QUuid left = scripted.Devices().IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Left"));
    const QUuid right = scripted.Devices().IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Right"));
    OrvikVideo::IVideoRecorder* recorder = services.CreateVideoRecorder(nullptr);
    QUuid camera = left;
    QUuid microphone;
    QUuid compressor;
    recorder->ChooseDevices(camera, microphone, compressor);

    EXPECT_EQ(services.FindVideoRecorder(left), recorder);
    EXPECT_EQ(services.FindVideoRecorder(right), nullptr);
    services.ReleaseVideoRecorder(recorder);
    EXPECT_EQ(services.FindVideoRecorder(left), nullptr);
}

TEST(ZVideoServicesTest, WithoutACameraBackEndEveryRecorderIsTheNullOne)
{
    auto devices
        = std::make_unique<ScriptedDeviceEnumerator>(QStringList { QStringLiteral("Camera") }, QStringList());
    ScriptedDeviceEnumerator* enumerator = devices.get();
    OrvikVideo::ZVideoServices services(std::move(devices), {}, {});
    OrvikVideo::IVideoRecorder* recorder = services.CreateVideoRecorder(nullptr);
    ASSERT_NE(dynamic_cast<OrvikVideo::NullVideoRecorder*>(recorder), nullptr);

    // It holds the devices it is given, and gives them back with its last release.
    QUuid camera = enumerator->IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Camera"));
    QUuid microphone;
    QUuid compressor = OrvikVideo::DefaultDeviceUID;
    EXPECT_TRUE(recorder->ChooseDevices(camera, microphone, compressor));
    EXPECT_TRUE(recorder->IsConnected());
    EXPECT_EQ(enumerator->GetUseCount(camera, OrvikVideo::DeviceType::Video), 1);
    QUuid none;
    EXPECT_FALSE(recorder->ChooseDevices(none, microphone, compressor));
    services.ReleaseVideoRecorder(recorder);
    EXPECT_EQ(enumerator->GetUseCount(camera, OrvikVideo::DeviceType::Video), 0);
}

TEST(ZVideoServicesTest, ASoundRecorderThatCannotBeMadeIsReported)
{
    OrvikVideo::ZVideoServices services(
        std::make_unique<ScriptedDeviceEnumerator>(QStringList(), QStringList()), {},
        [](OrvikVideo::ZAVDeviceEnumerator*, QObject*) -> OrvikVideo::IAudioRecorder* {
            throw std::bad_alloc();
        });
    LogCapture log;
    EXPECT_EQ(services.CreateAudioRecorder(nullptr, QUuid()), nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to allocate memory for Audio Recorder")));
}

TEST(ZVideoServicesTest, MakesSoundRecordersConnectedToTheMicrophone)
{
    ScriptedVideoServices scripted;
    const QUuid microphone
        = scripted.Devices().IdOf(OrvikVideo::DeviceType::Audio, QStringLiteral("Microphone"));
    std::unique_ptr<OrvikVideo::IAudioRecorder> recorder(
        scripted.Services().CreateAudioRecorder(nullptr, microphone));
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->GetMicrophoneID(), microphone);
}

// The list owns its recorders: a parent given at creation and deleted first leaves them alone.
TEST(ZVideoServicesTest, AParentDeletedBeforeTheLastReleaseOwnsNoSharedRecorder)
{
    ScriptedVideoServices scripted;
    OrvikVideo::ZVideoServices& services = scripted.Services();
    auto* parent = new QObject;
    OrvikVideo::IVideoRecorder* recorder = services.CreateVideoRecorder(parent);
    QPointer<QObject> watched(recorder);
    EXPECT_EQ(recorder->parent(), nullptr);
    delete parent;
    ASSERT_FALSE(watched.isNull());
    EXPECT_EQ(services.ReleaseVideoRecorder(recorder), 0);
    EXPECT_TRUE(watched.isNull());
}
