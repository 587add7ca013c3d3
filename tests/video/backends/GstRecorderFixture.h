#pragma once
#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/TestGstSourceFactory.h"
#include "video/backends/FfmpegFrameSource.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/VideoHelpers.h"

#include <QDir>
#include <QtTest/QTest>

#include <gst/gst.h>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

// The recorder with the steps and fields the tests drive open.
class OpenGstRecorder : public OrvikVideo::GstVideoRecorder
{
public:
    using GstVideoRecorder::ComposeCaptureGraph;
    using GstVideoRecorder::GstVideoRecorder;
    using GstVideoRecorder::ReleaseGraphFilters;
    using ZMediaRecorder::mCaptureFileName;
    using ZMediaRecorder::mMode;
    using ZVideoRecorder::mCompressionQuality;
};

// Slows the recording's encoder down from the moment it is armed: each encoded frame waits that
// long before it goes on to the muxer, as on a slow computer.
struct SlowEncoder
{
    std::atomic<bool> mArmed { false };
    int mDelayMs = 0;

    void AttachTo(GstElement* pipeline)
    {
        GstElement* encoder = gst_bin_get_by_name(GST_BIN(pipeline), "encoder");
        ASSERT_NE(encoder, nullptr);
        GstPad* pad = gst_element_get_static_pad(encoder, "src");
        gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad*, GstPadProbeInfo*, gpointer data) {
                auto* slow = static_cast<SlowEncoder*>(data);
                if (slow->mArmed)
                    g_usleep(gulong(slow->mDelayMs) * 1000);
                return GST_PAD_PROBE_OK;
            },
            this, nullptr);
        gst_object_unref(pad);
        gst_object_unref(encoder);
    }
};

// A camera recorder over the test sources: a camera with its microphone, a JPEG and an H.264
// compressor, an empty "VideoRecorder" settings group and a staging folder of its own. The recorder
// is made on first use, so that a test can set its sources up first.
class GstRecorderFixture : public ::testing::Test
{
protected:
    static constexpr int WaitMs = 5000;

    void SetUp() override
    {
        TemporaryStaging();
        QDir().mkpath(OrvikVideo::StagingVideosPath());
        ClearSettings();
        AVDefaults* defaults = AVDefaults::Instance();
        for (int kind :
            { OrvikVideo::GstVideoRecorder::AviFileKind, OrvikVideo::GstVideoRecorder::Mp4FileKind }) {
            mSavedExtensions.append(defaults->GetCaptureFileExtension(kind));
            defaults->SetCaptureFileExtension(kind,
                kind == OrvikVideo::GstVideoRecorder::AviFileKind ? QStringLiteral(".avi")
                                                                  : QStringLiteral(".mp4"));
        }
        defaults->SetCaptureFileExtension(0, QStringLiteral(".avi"));
        mDevices = std::make_unique<ScriptedDeviceEnumerator>(QVector<ScriptedDevice> {
            { OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") },
            { OrvikVideo::DeviceType::Audio, QStringLiteral("TestCamera Mic"), QStringLiteral("test-mic") },
            { OrvikVideo::DeviceType::VCompression, QStringLiteral("JPEG image encoder"),
                QStringLiteral("jpegenc") },
            { OrvikVideo::DeviceType::VCompression, QStringLiteral("x264 H.264 Encoder"),
                QStringLiteral("x264enc") } });
        mDevices->EnumerateDevices(false);
        mCamera = mDevices->IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"));
        mMic = mDevices->IdOf(OrvikVideo::DeviceType::Audio, QStringLiteral("TestCamera Mic"));
        mJpeg = mDevices->IdOf(OrvikVideo::DeviceType::VCompression, QStringLiteral("JPEG image encoder"));
        mH264 = mDevices->IdOf(OrvikVideo::DeviceType::VCompression, QStringLiteral("x264 H.264 Encoder"));
        mPendingSources = std::make_unique<TestGstSourceFactory>();
        mSources = mPendingSources.get();
    }

    void TearDown() override
    {
        mRecorder.reset();
        ClearSettings();
        AVDefaults::Instance()->SetCaptureFileExtension(
            OrvikVideo::GstVideoRecorder::AviFileKind, mSavedExtensions.value(0));
        AVDefaults::Instance()->SetCaptureFileExtension(
            OrvikVideo::GstVideoRecorder::Mp4FileKind, mSavedExtensions.value(1));
    }

    static void ClearSettings()
    {
        ZSettings settings;
        settings.remove(VideoRecorderSettingsKeys::VideoRecorderGroup);
    }

    OpenGstRecorder& Recorder()
    {
        if (!mRecorder)
            mRecorder
                = std::make_unique<OpenGstRecorder>(mDevices.get(), nullptr, std::move(mPendingSources));
        return *mRecorder;
    }

    // Counts the frames that reach the preview's sink from now on.
    void CountPreviewFrames()
    {
        GstElement* sink = gst_bin_get_by_name(GST_BIN(Recorder().GetPipeline()), "previewsink");
        ASSERT_NE(sink, nullptr);
        GstPad* pad = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad*, GstPadProbeInfo*, gpointer frames) {
                ++*static_cast<std::atomic<int>*>(frames);
                return GST_PAD_PROBE_OK;
            },
            &mPreviewFrames, nullptr);
        gst_object_unref(pad);
        gst_object_unref(sink);
    }

    // Waits until the preview has shown this many more frames.
    bool PreviewAdvances(int frames)
    {
        const int target = mPreviewFrames + frames;
        return QTest::qWaitFor([&] { return mPreviewFrames >= target; }, WaitMs);
    }

    // An encoder of the plugin packages that may be missing: skipped without it, except on the build
    // machines (CI set), which have every package. The caller returns when the test is skipped or
    // failed.
    void RequireEncoder(const char* factoryName, const char* package)
    {
        ASSERT_TRUE(OrvikVideo::StartGStreamer());
        GstElementFactory* factory = gst_element_factory_find(factoryName);
        if (factory) {
            gst_object_unref(factory);
            return;
        }
        if (!qEnvironmentVariableIsEmpty("CI"))
            FAIL() << factoryName << " is not installed (" << package << ")";
        GTEST_SKIP() << factoryName << " is not installed (" << package << ")";
    }

    // The frames of a movie as the video analysis reads them; -1 when it does not open.
    static int CountFrames(const QString& path)
    {
        OrvikVideo::FfmpegFrameSource source;
        if (OrvikVideo::MediaResults::Failed(source.Open(path)))
            return -1;
        int video = -1;
        int audio = -1;
        QUuid subtype;
        OrvikVideo::VideoFileInfo info;
        if (OrvikVideo::MediaResults::Failed(source.FindStreamIndexes(video, audio))
            || OrvikVideo::MediaResults::Failed(source.ConfigureOutputType(video, subtype))
            || OrvikVideo::MediaResults::Failed(source.ExtractFileInfo(info)))
            return -1;
        int frames = 0;
        OrvikVideo::DecodedFrame frame;
        while (frames < 1000 && !OrvikVideo::MediaResults::Failed(source.ReadFrame(frame))
            && !frame.IsEndOfStream())
            ++frames;
        return frames;
    }

    bool RunAndNegotiate()
    {
        return Recorder().RunPipeline()
            && QTest::qWaitFor([this] { return Recorder().HasNegotiatedCaps(); }, WaitMs);
    }

    std::unique_ptr<ScriptedDeviceEnumerator> mDevices;
    // Until the recorder takes them.
    std::unique_ptr<TestGstSourceFactory> mPendingSources;
    TestGstSourceFactory* mSources = nullptr;
    std::unique_ptr<OpenGstRecorder> mRecorder;
    std::atomic<int> mPreviewFrames { 0 };
    QUuid mCamera, mMic, mJpeg, mH264;
    QStringList mSavedExtensions;
};
