/*
 * Gives recorder tests a known set of devices and builds the recorder under test only when a test
 * first asks for it. SetUp enumerates the devices before it looks up their ids, and the tests pass
 * those ids on to the recorder and to the use counts. The recorder is handed a raw pointer to the
 * enumerator owned here, so it has to be destroyed first.
 */
#pragma once
#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/NullVideoRecorder.h"
#include "video/services/VideoHelpers.h"

#include <QDir>

#include <memory>

#include <gtest/gtest.h>

// The null recorder with the fields a back end sets open to the test.
class OpenNullRecorder : public OrvikVideo::NullVideoRecorder
{
public:
    using NullVideoRecorder::NullVideoRecorder;
    using ZMediaRecorder::mDeviceCount;
    using ZMediaRecorder::mLostDeviceCount;
    using ZVideoRecorder::mFrameRate;
    using ZVideoRecorder::mVideoFormats;
};

// A camera recorder over a scripted enumerator: two cameras, each with its microphone, and a video
// compressor, an empty "VideoRecorder" settings group and a staging folder of its own.
class VideoRecorderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        QDir().mkpath(OrvikVideo::StagingVideosPath());
        // Cleared here as well as in TearDown, so a test starts from an empty group even when an
        // earlier run ended before its TearDown.
        ClearSettings();
        mDevices = std::make_unique<ScriptedDeviceEnumerator>(QVector<ScriptedDevice> {
            { OrvikVideo::DeviceType::Video, QStringLiteral("CamA"), QStringLiteral("video-a") },
            { OrvikVideo::DeviceType::Video, QStringLiteral("CamB"), QStringLiteral("video-b") },
            { OrvikVideo::DeviceType::Audio, QStringLiteral("CamA Mic"), QStringLiteral("audio-a") },
            { OrvikVideo::DeviceType::Audio, QStringLiteral("CamB Mic"), QStringLiteral("audio-b") },
            { OrvikVideo::DeviceType::VCompression, QStringLiteral("Codec"), QStringLiteral("codec") } });
        mDevices->EnumerateDevices(false);
        mCamA = Id(OrvikVideo::DeviceType::Video, "CamA");
        mCamB = Id(OrvikVideo::DeviceType::Video, "CamB");
        mMicA = Id(OrvikVideo::DeviceType::Audio, "CamA Mic");
        mMicB = Id(OrvikVideo::DeviceType::Audio, "CamB Mic");
        mCodec = Id(OrvikVideo::DeviceType::VCompression, "Codec");
    }

    void TearDown() override
    {
        // The recorder goes before the settings are cleared, so nothing written during its
        // destruction could stay in the group.
        mRecorder.reset();
        ClearSettings();
    }

    static void ClearSettings()
    {
        ZSettings settings;
        settings.remove(VideoRecorderSettingsKeys::VideoRecorderGroup);
    }

    QUuid Id(int kind, const char* name) { return mDevices->IdOf(kind, QString::fromLatin1(name)); }

    OpenNullRecorder& Recorder()
    {
        // Built on first use, so a test can still change devices or settings beforehand; later
        // calls return the same object.
        if (!mRecorder)
            mRecorder = std::make_unique<OpenNullRecorder>(mDevices.get(), nullptr);
        return *mRecorder;
    }

    int UseCount(const QUuid& device, int kind) { return mDevices->GetUseCount(device, kind); }

    std::unique_ptr<ScriptedDeviceEnumerator> mDevices;
    std::unique_ptr<OpenNullRecorder> mRecorder;
    QUuid mCamA, mCamB, mMicA, mMicB, mCodec;
};
