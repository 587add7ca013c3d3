/*
 * Runs a GStreamer recorder on a test camera and checks what reaches the video widget, the
 * recorded AVI file and the log. The fixture connects the recorder to a camera and a widget on a
 * graphics scene; each test then drives Preview, Record and Stop and waits with the event loop
 * running, since frames and bus messages arrive through it. Stop changes the state at once while
 * the file may still be ending, so tests that read the movie first wait for the recording branch
 * to be gone. Errors, unplugging and misfitting frames are injected by hand, and the tests then
 * look at the state, the counters and the captured log.
 */
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/LogCapture.h"
#include "tests/video/backends/GstRecorderFixture.h"
#include "video/backends/GstCapsFormats.h"
#include "video/backends/GstFrameTap.h"
#include "video/services/VideoFormat.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"
#include "video/services/ZVideoFrameEvent.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>

#include <cstring>

using namespace OrvikVideo;
namespace State = MediaRecorderState;

namespace {

// The frame count and the length the AVI main header gives.
struct AviFacts
{
    int mFrames = 0;
    double mSeconds = 0.0;
};

// Finds the main header in the first 4096 bytes and reads two fields from it. A file that does not
// open, or that has no whole header there, gives zero frames and zero seconds, so callers can poll
// until the frame count is above zero.
AviFacts ReadAvi(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(4096);
    const int header = bytes.indexOf("avih");
    // The last field read ends 28 bytes after the start of the tag: four bytes of tag, four of
    // chunk size, then the header, whose frame count lies 16 bytes in.
    if (header < 0 || header + 28 > bytes.size())
        return {};
    quint32 microseconds = 0;
    quint32 frames = 0;
    std::memcpy(&microseconds, bytes.constData() + header + 8, 4);
    std::memcpy(&frames, bytes.constData() + header + 24, 4);
    // With 33333 microseconds a frame, 60 frames give 60 * 0.033333, about 2.0 seconds.
    return { int(frames), frames * (microseconds / 1e6) };
}

// Each channel may be off by up to 39, which leaves room for the colour conversion and the
// scaling: 192 accepts 153 to 231.
bool Near(QRgb pixel, int red, int green, int blue)
{
    return std::abs(qRed(pixel) - red) < 40 && std::abs(qGreen(pixel) - green) < 40
        && std::abs(qBlue(pixel) - blue) < 40;
}

// Counts the connections raised from its construction on, so one made after Connect counts the
// reconnections alone.
class ConnectionCount : public ZEventHandlerHost
{
public:
    explicit ConnectionCount(IVideoRecorder& recorder)
    {
        recorder.DeviceConnected.AddHandler(ZTwoArgDelegate(this, &ConnectionCount::OnConnected));
    }
    void OnConnected(IVideoRecorder&, ZAVRecorderConnectionEventArgs&) { ++mConnected; }
    int mConnected = 0;
};

// The recorder shows its camera in a video box of 480 x 300 on a scene.
class GstVideoRecorderPreviewTest : public GstRecorderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The scene then takes ownership of the widget, so
        // nothing here deletes it.
        GstRecorderFixture::SetUp();
        mScene.addItem(mWidget);
        mWidget->setGeometry(0, 0, 480, 300);
    }

    OpenGstRecorder& ConnectedRecorder(const QUuid& microphone)
    {
        OpenGstRecorder& recorder = Recorder();
        // Listening starts before Connect, so the Stopped reported during the set-up is the first
        // entry of mStates.
        QObject::connect(&recorder, &IVideoRecorder::StateChanged, &recorder,
            [this](MediaRecorderState::Enum state) { mStates.append(state); });
        // EXPECT and not ASSERT: the fatal macros return without a value, which a function that
        // returns a reference cannot do.
        EXPECT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
        EXPECT_TRUE(recorder.Connect(mCamera, microphone, QUuid()));
        recorder.SetVideoWindow(mWidget);
        return recorder;
    }

    // Counts from the present number of painted frames, so two calls in a row wait for two
    // separate sets. Waiting runs the event loop, without which no frame event would be delivered.
    bool PaintedAdvances(int frames)
    {
        const qint64 target = Recorder().GetPaintedFrameCount() + frames;
        return QTest::qWaitFor([&] { return Recorder().GetPaintedFrameCount() >= target; }, WaitMs);
    }

    // Both flags must be clear: after Stop the branch can already be on its way out while its file
    // is still being ended.
    bool RecordingEnds()
    {
        return QTest::qWaitFor(
            [&] { return !Recorder().IsRecordingBranchLinked() && !Recorder().IsRecordingBranchEnding(); },
            WaitMs);
    }

    // The files in the videos folder named after this recorder.
    QStringList RecorderFiles()
    {
        // The recorder's id is part of the file name, so files of other recorders in the folder do
        // not count.
        return QDir(StagingVideosPath())
            .entryList({ QStringLiteral("*%1*").arg(Recorder().GetEUID().toString()) }, QDir::Files);
    }

    // Draws the scene one to one, 480 x 300 onto 480 x 300, so a widget position is also a pixel
    // position. The black ground shows wherever nothing was painted.
    QImage Grab()
    {
        QImage image(480, 300, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        mScene.render(&painter, QRectF(0, 0, 480, 300), QRectF(0, 0, 480, 300));
        return image;
    }

    QGraphicsScene mScene;
    ZVideoWidget* mWidget = new ZVideoWidget;
    QVector<int> mStates;
};

TEST_F(GstVideoRecorderPreviewTest, PreviewsRecordsTwoSecondsAndStops)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    // The size is known from the set-up, before the first frame has come.
    EXPECT_EQ(mWidget->GetVideoSize(), QSize(320, 240));
    recorder.Preview();
    ASSERT_TRUE(PaintedAdvances(3));
    EXPECT_EQ(recorder.GetState(), State::Preview);

    // Colour bars (white, yellow, cyan, ...) fitted into the light-grey box.
    const QImage shot = Grab();
    QTemporaryDir folder;
    EXPECT_TRUE(shot.save(folder.filePath(QStringLiteral("camera-preview.png"))));
    // A frame of 320 x 240 fits the 480 x 300 box at 1.25 times, as 400 x 300, which leaves 40
    // pixels free at the left and the right. Column 20 is in the middle of the left strip.
    EXPECT_TRUE(Near(shot.pixel(20, 150), 192, 192, 192)) << "the box beside the frame";
    // Seven bars share the 400 pixels, so the middle of the second lies at 3/14 of the width: 40 +
    // 85 = column 125. The third has its middle at 5/14: 40 + 142 = column 182.
    EXPECT_TRUE(Near(shot.pixel(40 + 400 * 3 / 14, 100), 255, 255, 0)) << "the yellow bar";
    EXPECT_TRUE(Near(shot.pixel(40 + 400 * 5 / 14, 100), 0, 255, 255)) << "the cyan bar";
    // constBits does not detach the image, so the address is that of the shared pixels. It is
    // compared after three more frames and not read through.
    const uchar* pixels = mWidget->GetPaintImage().constBits();
    ASSERT_TRUE(PaintedAdvances(3));
    EXPECT_EQ(mWidget->GetPaintImage().constBits(), pixels) << "frames go into the same paint image";

    // Taken before Record and matched by a time taken after a painted frame, so the first frame's
    // time must lie between the two.
    const QDateTime before = QDateTime::currentDateTime();
    recorder.Record();
    // Recording once the file has begun.
    EXPECT_EQ(recorder.GetState(), State::Preview);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() == State::Recording; }, WaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetFirstFrameTime().isValid(); }, WaitMs));
    ASSERT_TRUE(PaintedAdvances(1));
    const QDateTime painted = QDateTime::currentDateTime();
    EXPECT_LE(before, recorder.GetFirstFrameTime());
    EXPECT_LE(recorder.GetFirstFrameTime(), painted);
    // Two seconds of the 30 fps camera, counted in frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 60; }, 3 * WaitMs));
    recorder.Stop();
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    // The state is Stopped already, but the frame count in the header can be relied on once the
    // branch has ended.
    ASSERT_TRUE(RecordingEnds());

    EXPECT_EQ(mStates, (QVector<int> { State::Stopped, State::Preview, State::Recording, State::Stopped }));
    const QString file = recorder.GetCaptureFileName();
    EXPECT_EQ(QFileInfo(file).fileName(),
        QStringLiteral("TestCamera_UID_%1Capture.avi").arg(recorder.GetEUID().toString()));
    const AviFacts facts = ReadAvi(file);
    // The recorder is stopped by polling a running camera, so the file may hold a few frames more
    // or less than 60. The length is the tighter bound: 0.1 seconds is about three frames at 30
    // fps.
    EXPECT_GE(facts.mFrames, 55);
    EXPECT_LE(facts.mFrames, 65);
    EXPECT_NEAR(facts.mSeconds, 2.0, 0.1);
}

// A preview writes no file: the last recording stays as it was.
TEST_F(GstVideoRecorderPreviewTest, APreviewAfterARecordingLeavesItsMovie)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.Record();
    // A second of frames, so that the sound has reached the file too before the recording ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 30; }, 3 * WaitMs));
    recorder.Stop();
    ASSERT_TRUE(RecordingEnds());
    const QString file = recorder.GetCaptureFileName();
    const qint64 size = QFileInfo(file).size();
    ASSERT_GT(size, 0);

    recorder.Preview();
    ASSERT_TRUE(PaintedAdvances(3));
    recorder.Stop();
    // The pipeline has left streaming by then, so a preview that wrote to the file would have done
    // so before the size is compared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.GetPipelineState() == GST_STATE_READY; }, WaitMs));
    EXPECT_EQ(QFileInfo(file).size(), size);
    // One name in the list shows that the preview made no second file either.
    EXPECT_EQ(RecorderFiles(), QStringList { QFileInfo(file).fileName() });
}

TEST_F(GstVideoRecorderPreviewTest, AutoNumberedRecordingsSkipNoNumber)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.SetAutoNumberEnabled(true);
    for (int take = 0; take < 2; ++take) {
        // The second take starts right after the first Stop, with no wait for the first file to
        // end, so the recorder has to cope with a branch that is still ending.
        recorder.Record();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 5; }, WaitMs))
            << recorder.GetCaptureSampleCount() << " " << recorder.GetPipelineState() << " "
            << recorder.IsRecordingBranchLinked() << recorder.IsRecordingBranchEnding() << " "
            << recorder.GetState();
        // Stopped at once after the second: its file still ends.
        recorder.Stop();
    }
    ASSERT_TRUE(RecordingEnds());
    const QString base = recorder.GetCaptureFileName();
    for (const char* number : { "1", "2" }) {
        QString numbered = base;
        // The recorder gives the name without a number; the number goes before the last dot, so
        // Capture.avi becomes Capture1.avi and Capture2.avi.
        numbered.insert(numbered.lastIndexOf(QLatin1Char('.')), QLatin1String(number));
        EXPECT_TRUE(QFile(numbered).open(QIODevice::ReadOnly) && QFile(numbered).size() > 0) << number;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ReadAvi(numbered).mFrames > 0; }, WaitMs)) << number;
    }
    // Two files for two takes: none was written under the unnumbered name.
    EXPECT_EQ(RecorderFiles().size(), 2);
}

// A name given while recording becomes the file's name when the recording ends.
TEST_F(GstVideoRecorderPreviewTest, ANameGivenWhileRecordingIsTakenAtTheEnd)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.Record();
    const QString recorded = recorder.GetCaptureFileName();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 5; }, WaitMs));
    recorder.SetCaptureFileName(QStringLiteral("Run 1.avi"));
    // The file being written keeps its name; the new one waits as the pending name until the
    // recording has ended.
    EXPECT_EQ(recorder.GetCaptureFileName(), recorded);
    EXPECT_EQ(recorder.GetPendingFileName(), QStringLiteral("Run 1.avi"));
    recorder.Stop();
    ASSERT_TRUE(RecordingEnds());
    EXPECT_EQ(QFileInfo(recorder.GetCaptureFileName()).fileName(), QStringLiteral("Run 1.avi"));
    // The movie was moved to the new name, not copied.
    EXPECT_FALSE(QFileInfo::exists(recorded));
    EXPECT_GT(ReadAvi(recorder.GetCaptureFileName()).mFrames, 0);
}

// A camera that fails on the bus, or whose node goes, turns the recorder to Error; it comes back
// when the camera is plugged in again.
TEST_F(GstVideoRecorderPreviewTest, ALostCameraIsErrorAndReconnectsWhenItReturns)
{
    // The first round reports a read error from the camera element and then unplugs the device;
    // the second unplugs it without an error before. Both must end in the same state and come back
    // the same way.
    for (const bool busError : { true, false }) {
        SCOPED_TRACE(busError ? "source error" : "node removed");
        // Each round starts with a new recorder and new sources. mSources is a plain pointer into
        // mPendingSources and has to be set again with it, and the states of the round before are
        // cleared.
        mRecorder.reset();
        mPendingSources = std::make_unique<TestGstSourceFactory>();
        mSources = mPendingSources.get();
        mStates.clear();
        OpenGstRecorder& recorder = ConnectedRecorder(NullDeviceUID);
        ConnectionCount connections(recorder);
        recorder.Preview();
        ASSERT_TRUE(PaintedAdvances(2));
        LogCapture log;
        if (busError) {
            GstElement* camera = gst_bin_get_by_name(GST_BIN(recorder.GetPipeline()), "camera");
            ASSERT_NE(camera, nullptr);
            GError* error
                = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "No such device");
            // The message takes its own copy of the error and posting gives the message away, so
            // the error and the reference from gst_bin_get_by_name are released here. The bus
            // hands the message over later, hence the wait for Error.
            gst_element_post_message(camera, gst_message_new_error(GST_OBJECT(camera), error, "unplugged"));
            g_error_free(error);
            gst_object_unref(camera);
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() == State::Error; }, WaitMs));
            EXPECT_TRUE(log.Contains(
                QStringLiteral("EC_DEVICE_LOST: Capture Device Lost. Please Select New Capture Device")));
            ASSERT_TRUE(mDevices->Unplug(DeviceType::Video, QStringLiteral("test-camera")));
        } else {
            ASSERT_TRUE(mDevices->Unplug(DeviceType::Video, QStringLiteral("test-camera")));
        }
        // In the second round there is no wait before this line: the unplugging has to turn the
        // recorder to Error before Unplug returns.
        EXPECT_EQ(recorder.GetState(), State::Error);
        EXPECT_EQ(mStates.mid(mStates.size() - 1), QVector<int> { State::Error });
        EXPECT_FALSE(recorder.IsPipelineBuilt());

        mDevices->Arrive(DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera"));
        // The device string is the same as before, so the recorder takes the camera back by
        // itself. It goes to Stopped, not to the earlier Preview, and Preview has to be called
        // again.
        EXPECT_EQ(recorder.GetState(), State::Stopped);
        EXPECT_EQ(connections.mConnected, 1);
        EXPECT_TRUE(recorder.IsPipelineBuilt());
        recorder.Preview();
        EXPECT_TRUE(PaintedAdvances(2));
    }
}

// A main thread busy elsewhere gets the newest frames afterwards, not a queue of every one.
TEST_F(GstVideoRecorderPreviewTest, FramesDoNotPileUpWhileTheMainThreadIsBusy)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.Preview();
    ASSERT_TRUE(PaintedAdvances(2));
    CountPreviewFrames();
    // Busy without handling events until the camera has sent ten more frames.
    QElapsedTimer busy;
    busy.start();
    // An empty loop and no qWaitFor: with the event loop held up, frames sent to the main thread
    // cannot be taken, and their number has to stop at the tap's limit.
    while (mPreviewFrames < 10 && busy.elapsed() < WaitMs) { }
    ASSERT_GE(mPreviewFrames, 10);
    EXPECT_LE(recorder.GetPreviewFramesInFlight(), GstFrameTap::MaxFramesInFlight);
    EXPECT_TRUE(PaintedAdvances(5));
    recorder.Stop();
    // Stop also settles the frames that were still on their way.
    EXPECT_EQ(recorder.GetPreviewFramesInFlight(), 0);
}

// Frames that do not fit the stream are dropped, logged once.
TEST_F(GstVideoRecorderPreviewTest, FramesThatDoNotFitAreDroppedWithOneLine)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.Preview();
    ASSERT_TRUE(PaintedAdvances(2));
    const QImage before = mWidget->GetPaintImage();
    LogCapture log;
    const struct
    {
        QSize mSize;
        // The first row is a whole 640 x 480 frame of 460800 bytes, but the stream is 320 x 240.
        // The others have the right size and 100 or 0 bytes in place of 115200.
        int mBytes;
    } rows[] = { { QSize(640, 480), 640 * 480 * 3 / 2 }, { QSize(320, 240), 100 }, { QSize(320, 240), 0 } };
    for (const auto& row : rows) {
        auto* frame = new ZVideoFrameEvent(QDateTime::currentDateTime(), QByteArray(row.mBytes, '\x10'),
            row.mSize, row.mSize.width(), ZVideoFormat::YUV420P, 1, 0, 0);
        frame->mGrabberId = 0;
        const qint64 dropped = recorder.GetDroppedFrameCount();
        // sendEvent delivers before it returns and leaves the event with the caller, so the
        // counter can be read at once and the frame is deleted here.
        QCoreApplication::sendEvent(&recorder, frame);
        delete frame;
        EXPECT_EQ(recorder.GetDroppedFrameCount(), dropped + 1) << row.mSize.width() << " " << row.mBytes;
    }
    EXPECT_EQ(log.Count(QStringLiteral("is not of the negotiated")), 1);
    EXPECT_LE(log.Lines().size(), 2);
    EXPECT_EQ(mWidget->GetVideoSize(), QSize(320, 240));
    recorder.Stop();
}

} // namespace

namespace {

// Gives -1 when the pipeline has no such element, which keeps that case apart from a muted 0.
double RecordingVolume(OpenGstRecorder& recorder)
{
    GstElement* volume = gst_bin_get_by_name(GST_BIN(recorder.GetPipeline()), "volume");
    if (!volume)
        return -1.0;
    double factor = -1.0;
    g_object_get(volume, "volume", &factor, nullptr);
    gst_object_unref(volume);
    return factor;
}

TEST_F(GstVideoRecorderPreviewTest, VolumeAndMutingReachTheRecordingAtOnce)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.Record();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 2; }, WaitMs));
    recorder.SetVolume(150);
    // A volume above the range is held at 100.
    EXPECT_EQ(recorder.GetVolume(), 100);
    EXPECT_NEAR(RecordingVolume(recorder), GstCapsFormats::VolumeFactor(100), 1e-6);
    recorder.SetVolume(40);
    EXPECT_NEAR(RecordingVolume(recorder), GstCapsFormats::VolumeFactor(40), 1e-6);
    recorder.SetMuted(true);
    EXPECT_NEAR(RecordingVolume(recorder), 0.0, 1e-6);
    recorder.SetMuted(false);
    // Muting sets the factor to 0 but keeps the volume, so 40 is back without being set again.
    EXPECT_NEAR(RecordingVolume(recorder), GstCapsFormats::VolumeFactor(40), 1e-6);
    recorder.Stop();
    ASSERT_TRUE(RecordingEnds());
}

// A new format rebuilds the pipeline and the preview goes on in it; while recording it is refused.
TEST_F(GstVideoRecorderPreviewTest, ANewFrameFormatRebuildsThePipelineAndResumesThePreview)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.Preview();
    ASSERT_TRUE(PaintedAdvances(2));
    GstElement* old = recorder.GetPipeline();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(640, 480), ZFrameRate(15.0)));
    // The old pointer serves as an address to compare and is not used as an element.
    EXPECT_NE(recorder.GetPipeline(), old);
    EXPECT_EQ(recorder.GetState(), State::Preview);
    // The state is Preview at once, but the widget takes the new size with the new pipeline's
    // frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mWidget->GetVideoSize() == QSize(640, 480); }, WaitMs));
    EXPECT_TRUE(PaintedAdvances(2));
    EXPECT_EQ(recorder.GetNegotiatedSize(), QSize(640, 480));
    EXPECT_NEAR(recorder.GetNegotiatedRate(), 15.0, 0.001);

    recorder.Record();
    // Refused straight after Record, when the state may still be Preview because the file has not
    // begun.
    EXPECT_FALSE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    EXPECT_EQ(recorder.GetFrameSize(), QSize(640, 480));
    recorder.Stop();
    ASSERT_TRUE(RecordingEnds());
}

// Any other failure of the pipeline stops it in Error, the camera kept.
TEST_F(GstVideoRecorderPreviewTest, AnErrorElsewhereInThePipelineIsError)
{
    OpenGstRecorder& recorder = ConnectedRecorder(mMic);
    recorder.Preview();
    ASSERT_TRUE(PaintedAdvances(2));
    LogCapture log;
    // The error comes from the preview sink, not from the camera, so it must not be taken for a
    // lost device.
    GstElement* sink = gst_bin_get_by_name(GST_BIN(recorder.GetPipeline()), "previewsink");
    ASSERT_NE(sink, nullptr);
    GError* error
        = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED, "Internal data flow error");
    gst_element_post_message(sink, gst_message_new_error(GST_OBJECT(sink), error, "test"));
    g_error_free(error);
    gst_object_unref(sink);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() == State::Error; }, WaitMs));
    EXPECT_TRUE(log.Contains(QStringLiteral("EC_ERRORABORT: Stopping! ")));
    EXPECT_FALSE(log.Contains(QStringLiteral("EC_DEVICE_LOST")));
    EXPECT_EQ(recorder.GetCameraID(), mCamera);
    // Previewing again starts over from the error.
    recorder.Preview();
    EXPECT_EQ(recorder.GetState(), State::Preview);
    EXPECT_TRUE(PaintedAdvances(2));
}

} // namespace
