/*
 * Runs the GStreamer video recorder against scripted cameras, microphones and compressors, and
 * checks what it reports, logs and writes to disk. A typical recording test chooses a frame
 * format, connects, runs the pipeline, links the recording branch, waits for frames or file data,
 * unlinks, and reads the file only once the branch is no longer ending. Linking and unlinking
 * return before their effect is complete, so the tests wait with QTest::qWaitFor, which handles
 * this thread's events while it polls. Tests with the standard devices use the fixture's recorder;
 * those that need a special compressor or device string build an enumerator and a recorder of
 * their own, the enumerator first so that it outlives the recorder pointing to it.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/video/TestBitrateEncoder.h"
#include "tests/video/backends/GstRecorderFixture.h"
#include "video/backends/GstCapsFormats.h"
#include "video/backends/GstSourceFactory.h"
#include "video/backends/GstTeeBranch.h"
#include "video/services/GStreamerRuntime.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

using namespace OrvikVideo;

namespace {

using GstVideoRecorderTest = GstRecorderFixture;

// A file that cannot be opened reads as empty, so the callers' checks for a header or an index
// fail as ordinary expectations.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Let go, a slowed encoder first works through the second of frames its queue holds, leaving out the
// newest while the queue stays full; on a busy machine that takes a while. It keeps up again once 15
// frames in a row have come with none left out (false when that does not happen within 5 s).
bool KeepsUpAgain(OpenGstRecorder& recorder)
{
    // Both counters are running totals, so the wait works with differences from the values found
    // here.
    qint64 from = recorder.GetCaptureSampleCount();
    qint64 dropped = recorder.GetRecordingDroppedFrameCount();
    return QTest::qWaitFor(
        [&] {
            // Each newly seen drop moves the starting point. With a start at sample 100 and a drop
            // noticed at 108, the wait ends at 123 and not at 115. Several drops between two polls
            // count as one, since only the latest total matters.
            if (recorder.GetRecordingDroppedFrameCount() != dropped) {
                dropped = recorder.GetRecordingDroppedFrameCount();
                from = recorder.GetCaptureSampleCount();
            }
            return recorder.GetCaptureSampleCount() >= from + 15;
        },
        5000);
}

// The lookup by name returns a reference of its own, which must be given back or the element would
// outlive its pipeline. After that the pointer is only compared with null and not used.
bool HasElement(GstElement* pipeline, const char* name)
{
    GstElement* element = gst_bin_get_by_name(GST_BIN(pipeline), name);
    if (element)
        gst_object_unref(element);
    return element != nullptr;
}

// Compares what the recorder promises after connecting with what the running pipeline then agrees
// on. The format is requested before Connect, so the first pipeline is already composed for it.
TEST_F(GstVideoRecorderTest, ConnectListsTheCameraFormatsAndTakesTheNegotiatedCaps)
{
    OpenGstRecorder& recorder = Recorder();
    EXPECT_EQ(recorder.GetBackend(), 5);
    EXPECT_EQ(recorder.objectName(), QStringLiteral("GstVideoRecorder"));
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(640, 480), ZFrameRate(15.0)));

    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    EXPECT_EQ(recorder.GetState(), MediaRecorderState::Stopped);
    EXPECT_EQ(recorder.GetMicrophoneID(), mMic);
    EXPECT_EQ(recorder.GetFrameSizes(), (QList<QSize> { { 320, 240 }, { 640, 480 }, { 1280, 720 } }));
    EXPECT_EQ(recorder.GetCaptureSubtype(), GstCapsFormats::I420);
    EXPECT_FALSE(recorder.NeedsDecompressor());
    EXPECT_EQ(recorder.GetFrameSize(), QSize(640, 480));
    EXPECT_DOUBLE_EQ(recorder.GetFrameRate().Value(), 15.0);
    // The rates are turned into plain doubles so that the whole list, its order included, is
    // compared in one step. They are those for 640x480, the size in use.
    QList<double> rates;
    for (const ZFrameRate& rate : recorder.GetFrameRates())
        rates.append(rate.Value());
    EXPECT_EQ(rates, (QList<double> { 15, 30 }));
    ASSERT_TRUE(recorder.IsPipelineBuilt());
    EXPECT_TRUE(recorder.IsPreviewBranchLinked());
    // Connecting links the preview only; the recording branch stays out of the pipeline until a
    // recording asks for it.
    EXPECT_FALSE(recorder.IsRecordingBranchLinked());

    ASSERT_TRUE(RunAndNegotiate());
    EXPECT_EQ(recorder.GetNegotiatedSize(), QSize(640, 480));
    EXPECT_EQ(recorder.GetFrameSize(), recorder.GetNegotiatedSize());
    // The rates are compared with a margin, because one may come from a fraction and the other
    // from a stored double.
    EXPECT_NEAR(recorder.GetFrameRate().Value(), recorder.GetNegotiatedRate(), 0.001);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.GetPipelineState() == GST_STATE_PLAYING; }, WaitMs));

    // The same devices again change nothing.
    GstElement* pipeline = recorder.GetPipeline();
    // An unchanged pipeline pointer and a camera count still at 1 show that the second call
    // neither rebuilt the graph nor opened the camera again.
    EXPECT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    EXPECT_EQ(recorder.GetPipeline(), pipeline);
    EXPECT_EQ(mSources->mCamerasMade, 1);
}

// Connecting runs no event loop of its own and starting waits for no state: the pipeline's state is
// learnt from the bus once this thread handles its events.
TEST_F(GstVideoRecorderTest, ConnectingAndStartingNeitherWaitNorHandleEvents)
{
    OpenGstRecorder& recorder = Recorder();
    QObject other;
    bool handled = false;
    // A queued call is delivered only when this thread handles events. Posted before Connect, it
    // acts as a tell-tale: had Connect or RunPipeline run an event loop, the flag would be set by
    // the time it is checked.
    QMetaObject::invokeMethod(
        &other, [&handled] { handled = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(recorder.RunPipeline());
    // Returns without waiting for PLAYING; the bound leaves room for a loaded machine.
    EXPECT_LT(timer.elapsed(), 400);
    EXPECT_FALSE(handled);
    // Holds even if GStreamer has already reached PLAYING on its own threads, because the recorder
    // learns the state from a bus message this thread has not handled yet.
    EXPECT_NE(recorder.GetPipelineState(), GST_STATE_PLAYING);
    // This wait handles events, so it delivers both the bus message and the queued call posted at
    // the start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.GetPipelineState() == GST_STATE_PLAYING; }, WaitMs));
    EXPECT_TRUE(handled);
}

// The size is kept and only the rate gives way: 20 fps lies above the range for 1280x720, so it
// becomes the upper end, 10.
TEST_F(GstVideoRecorderTest, ARequestTheCameraCannotMeetIsCorrectedToWhatItOffers)
{
    OpenGstRecorder& recorder = Recorder();
    // 1280x720 is offered at 5 to 10 fps only.
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(1280, 720), ZFrameRate(20.0)));
    // The request was accepted while no camera was connected; the correction shows once Connect
    // knows the camera's formats.
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    EXPECT_EQ(recorder.GetFrameSize(), QSize(1280, 720));
    EXPECT_DOUBLE_EQ(recorder.GetFrameRate().Value(), 10.0);
    ASSERT_TRUE(RunAndNegotiate());
    EXPECT_NEAR(recorder.GetNegotiatedRate(), 10.0, 0.001);
}

// Each request ends on a format the camera offers, and the pipeline runs at it: a rate outside the
// size's range at the range's nearest end, a size the camera lacks at an offered one.
TEST_F(GstVideoRecorderTest, EveryRequestEndsOnAnOfferedFormatThatThePipelineRunsAt)
{
    // One recorder goes through all the cases, so each change of format starts from the one before
    // and not from a fresh connection.
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    // The second and third rows miss the same range, 5 to 10 fps, on either side: 20 comes down to
    // 10 and 2 goes up to 5. The last row asks 60 of a size that ends at 30.
    const struct
    {
        QSize mSize;
        double mRate;
        QSize mExpectedSize;
        double mExpectedRate;
    } cases[] = {
        { { 640, 480 }, 15.0, { 640, 480 }, 15.0 },
        { { 1280, 720 }, 20.0, { 1280, 720 }, 10.0 },
        { { 1280, 720 }, 2.0, { 1280, 720 }, 5.0 },
        { { 320, 240 }, 60.0, { 320, 240 }, 30.0 },
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since all rows share the same expectations.
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3")
                         .arg(c.mSize.width())
                         .arg(c.mSize.height())
                         .arg(c.mRate)
                         .toStdString());
        ASSERT_TRUE(recorder.SetFrameParameters(c.mSize, ZFrameRate(c.mRate)));
        // The corrected values are checked before the pipeline runs and the negotiated ones after,
        // which tells a wrong choice of format from a pipeline that ignores the choice.
        EXPECT_EQ(recorder.GetFrameSize(), c.mExpectedSize);
        EXPECT_DOUBLE_EQ(recorder.GetFrameRate().Value(), c.mExpectedRate);
        ASSERT_TRUE(RunAndNegotiate());
        EXPECT_EQ(recorder.GetNegotiatedSize(), c.mExpectedSize);
        EXPECT_NEAR(recorder.GetNegotiatedRate(), c.mExpectedRate, 0.001);
        // Halted so that the next row sets its format on a pipeline that is not running.
        ASSERT_TRUE(recorder.HaltPipeline());
    }
}

TEST_F(GstVideoRecorderTest, ASavedFrameIsTakenAsOneChangeAndOneOutOfRangeKeepsTheSize)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(640, 480), ZFrameRate(15.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Recorder"));
    // Saving first gives the element whatever else Load may read; only the frame attributes are
    // then replaced.
    recorder.Save(saved);

    saved.setAttribute(QStringLiteral("FrameWidth"), 320);
    saved.setAttribute(QStringLiteral("FrameHeight"), 240);
    saved.setAttribute(QStringLiteral("FrameRate"), 30);
    // Width, height and rate arrive together. Taken one by one, they would pass through mixtures
    // such as 320x480, which the camera does not list.
    recorder.Load(saved);
    EXPECT_EQ(recorder.GetFrameSize(), QSize(320, 240));
    EXPECT_DOUBLE_EQ(recorder.GetFrameRate().Value(), 30.0);
    ASSERT_TRUE(RunAndNegotiate());
    EXPECT_EQ(recorder.GetNegotiatedSize(), QSize(320, 240));

    // A size from outside the limits keeps the one there is; no rate reads as the default.
    saved.setAttribute(QStringLiteral("FrameWidth"), 100000);
    // Size and rate are judged apart: the width of 100000 is refused and 320x240 stays, while the
    // missing rate still replaces the 30 fps loaded before with the default.
    saved.removeAttribute(QStringLiteral("FrameRate"));
    // Capturing begins after the first Load, so the message can only come from the second.
    LogCapture log;
    recorder.Load(saved);
    EXPECT_EQ(recorder.GetFrameSize(), QSize(320, 240));
    EXPECT_DOUBLE_EQ(recorder.GetFrameRate().Value(), ZFrameRate::DefaultRate);
    EXPECT_TRUE(log.Contains(QStringLiteral("out of range")));
}

// The camera delivers compressed frames here, so the pipeline needs a decoder for the preview to
// show anything.
TEST_F(GstVideoRecorderTest, AJpegCameraIsDecodedBeforeTheTee)
{
    // Has to be set before Connect, which is when the source factory makes the camera.
    mSources->mJpegCamera = true;
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(640, 480), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    EXPECT_EQ(recorder.GetCaptureSubtype(), GstCapsFormats::MJPEG);
    EXPECT_TRUE(recorder.NeedsDecompressor());
    EXPECT_TRUE(HasElement(recorder.GetPipeline(), "decoder"));
    ASSERT_TRUE(RunAndNegotiate());
    EXPECT_EQ(recorder.GetNegotiatedSize(), QSize(640, 480));
    // Counting is switched on before the wait for frames, as in the other tests that watch the
    // preview.
    CountPreviewFrames();
    EXPECT_TRUE(PreviewAdvances(3));
}

// A camera that fails must not stay half connected: its ID is cleared, its use count is back at 0
// so that it can be taken again, and no pipeline is left.
TEST_F(GstVideoRecorderTest, ACameraThatDoesNotOpenLeavesNoCamera)
{
    mSources->mFailing = QStringList { QStringLiteral("test-camera") };
    LogCapture log;
    OpenGstRecorder& recorder = Recorder();
    recorder.Connect(mCamera, mMic, QUuid());
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to initialize camera, resetting to No Video!")));
    EXPECT_TRUE(recorder.GetCameraID().isNull());
    EXPECT_EQ(mDevices->GetUseCount(mCamera, DeviceType::Video), 0);
    EXPECT_FALSE(recorder.IsPipelineBuilt());
}

// Losing the microphone is milder than losing the camera: Connect still succeeds and the pipeline
// is built with the camera alone. The message is counted, so that a repeated attempt to open the
// microphone would show.
TEST_F(GstVideoRecorderTest, AMicrophoneThatDoesNotOpenLeavesNoSound)
{
    mSources->mFailing = QStringList { QStringLiteral("test-mic") };
    LogCapture log;
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    EXPECT_EQ(log.Count(QStringLiteral("Failed to initialize microphone, resetting to No Audio!")), 1);
    EXPECT_TRUE(recorder.GetMicrophoneID().isNull());
    EXPECT_EQ(mDevices->GetUseCount(mMic, DeviceType::Audio), 0);
    EXPECT_FALSE(recorder.IsCapturingAudio());
    EXPECT_EQ(recorder.GetCameraID(), mCamera);
    EXPECT_TRUE(recorder.IsPipelineBuilt());
}

TEST_F(GstVideoRecorderTest, ComposingWithoutACaptureFileIsRefused)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    // Connect has already composed a graph, which has to go first so that the pipeline checks
    // below speak of the refused composition alone.
    recorder.ReleaseGraphFilters();
    ASSERT_FALSE(recorder.IsPipelineBuilt());
    recorder.mCaptureFileName.clear();
    LogCapture log;
    EXPECT_FALSE(recorder.ComposeCaptureGraph());
    EXPECT_TRUE(log.Contains(QStringLiteral("Cannot Build Capture Graph - Need Filename")));
    EXPECT_FALSE(recorder.IsPipelineBuilt());
    // The refusal leaves the recorder uninitialised but not in the error state, so a missing file
    // name is not treated as a broken device.
    EXPECT_EQ(recorder.mMode, MediaRecorderMode::NotInitialized);
    EXPECT_NE(recorder.GetState(), MediaRecorderState::Error);
}

// Records twice on one running pipeline. The second take shows that the first left nothing behind
// that would keep the branch from being linked again.
TEST_F(GstVideoRecorderTest, TheRecordingBranchLinksAndUnlinksWhileThePreviewRuns)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    ASSERT_TRUE(RunAndNegotiate());
    CountPreviewFrames();
    ASSERT_TRUE(PreviewAdvances(3));

    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take);
        const QString file = recorder.GetNumberedFileName();
        // A file left over from an earlier run would satisfy the size check below before this take
        // had written anything.
        QFile::remove(file);
        ASSERT_TRUE(recorder.LinkRecordingBranch());
        EXPECT_TRUE(recorder.IsRecordingBranchLinked());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, WaitMs));
        EXPECT_TRUE(PreviewAdvances(5));
        ASSERT_TRUE(recorder.UnlinkRecordingBranch());
        // Unlinking only starts the end of the branch. The file is complete once the branch is
        // neither linked nor ending, so reading it earlier could miss the index.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !recorder.IsRecordingBranchLinked() && !recorder.IsRecordingBranchEnding(); },
            WaitMs));
        EXPECT_TRUE(PreviewAdvances(5));
        EXPECT_EQ(recorder.GetPipelineState(), GST_STATE_PLAYING);
        // Ended through the branch: the AVI file carries its index.
        const QByteArray bytes = FileBytes(file);
        // RIFF opens every AVI file, idx1 marks the index that the muxer writes when the stream
        // ends, and auds is the type in an audio stream's header. A file cut off without its end
        // would have the first but not the second.
        EXPECT_TRUE(bytes.startsWith("RIFF")) << file.toStdString();
        EXPECT_TRUE(bytes.contains("idx1"));
        EXPECT_TRUE(bytes.contains("auds")) << "the microphone's stream";
    }
}

// Takes the preview out of a playing pipeline and puts it back. A second request of the same kind
// returns false, both for unlinking and for linking.
TEST_F(GstVideoRecorderTest, ThePreviewBranchComesAndGoesWhileTheCameraRuns)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    ASSERT_TRUE(RunAndNegotiate());
    ASSERT_TRUE(recorder.UnlinkPreviewBranch());
    EXPECT_FALSE(recorder.IsPreviewBranchLinked());
    EXPECT_FALSE(recorder.UnlinkPreviewBranch());
    // The branch counts as unlinked at once, but its elements are removed later. Looking for the
    // sink, or linking a new branch, has to wait for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsPreviewBranchUnlinking(); }, WaitMs));
    EXPECT_FALSE(HasElement(recorder.GetPipeline(), "previewsink"));
    EXPECT_EQ(recorder.GetPipelineState(), GST_STATE_PLAYING);

    ASSERT_TRUE(recorder.LinkPreviewBranch());
    EXPECT_FALSE(recorder.LinkPreviewBranch());
    // Counting starts after the new link, so the frames waited for have come through the new
    // branch.
    CountPreviewFrames();
    EXPECT_TRUE(PreviewAdvances(3));
}

// Stop is called with the recording branch still linked. The file's index shows that the recording
// was ended properly before the pipeline left PLAYING.
TEST_F(GstVideoRecorderTest, StopEndsTheRecordingBeforeThePipelineHalts)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    ASSERT_TRUE(RunAndNegotiate());
    const QString file = recorder.GetNumberedFileName();
    ASSERT_TRUE(recorder.LinkRecordingBranch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, WaitMs));
    recorder.Stop();
    // READY is reported only after the branch has ended, so the file can be read straight after
    // this wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.GetPipelineState() == GST_STATE_READY; }, WaitMs));
    EXPECT_FALSE(recorder.IsRecordingBranchEnding());
    EXPECT_TRUE(FileBytes(file).contains("idx1"));
}

// A disconnect (a lost camera, another device chosen) while recording does not wait for the
// asynchronous end: the file is still ended, within the main thread's short budget.
TEST_F(GstVideoRecorderTest, DisconnectingWhileRecordingStillEndsTheFile)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    ASSERT_TRUE(RunAndNegotiate());
    const QString file = recorder.GetNumberedFileName();
    ASSERT_TRUE(recorder.LinkRecordingBranch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, WaitMs));
    QElapsedTimer timer;
    timer.start();
    // Unlike UnlinkRecordingBranch, this call has finished the file when it returns, which is why
    // no wait stands between it and the reading below.
    EXPECT_TRUE(recorder.DisconnectAndClear());
    // Well below the asynchronous end's own time-out.
    EXPECT_LT(timer.elapsed(), GstTeeBranch::EndOfStreamTimeoutMs / 3);
    EXPECT_FALSE(recorder.IsPipelineBuilt());
    const QByteArray bytes = FileBytes(file);
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_TRUE(bytes.contains("idx1"));
}

// A paused recording keeps its format like a running one; a pipeline that is not rebuilt is told.
TEST_F(GstVideoRecorderTest, ANewFrameFormatIsRefusedWhilePausedAndFailsWhenThePipelineIsNotRebuilt)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, QUuid(), QUuid()));
    GstElement* pipeline = recorder.GetPipeline();
    ASSERT_NE(pipeline, nullptr);
    // The state is set directly, without a recording, because it is the state alone that should
    // make the recorder refuse a new format.
    recorder.SetState(MediaRecorderState::Paused);
    EXPECT_FALSE(recorder.SetFrameParameters(QSize(640, 480), ZFrameRate(15.0)));
    // The same pipeline and the old size show that the refusal came before anything was taken
    // apart.
    EXPECT_EQ(recorder.GetPipeline(), pipeline);
    EXPECT_EQ(recorder.GetFrameSize(), QSize(320, 240));
    // Leaves the paused state again, so that the next failure has the missing file name as its
    // only cause.
    recorder.SetState(MediaRecorderState::Stopped);

    // Without a capture file no pipeline is composed.
    recorder.mCaptureFileName.clear();
    LogCapture log;
    EXPECT_FALSE(recorder.SetFrameParameters(QSize(640, 480), ZFrameRate(30.0)));
    // Here the old pipeline is already gone when composing fails, so none is left. The call
    // therefore has to return false, or the caller would go on without a picture unaware.
    EXPECT_FALSE(recorder.IsPipelineBuilt());
    EXPECT_TRUE(log.Contains(QStringLiteral("is not rebuilt for 640 x 480")));
}

// The camera's first frames reach the recording late (a camera slow to start, a busy machine): the
// movie begins with the first frame that came, not with copies of it from the recording's start, so
// that it is as long as the frames it holds.
TEST_F(GstVideoRecorderTest, AMovieBeginsWithItsFirstFrameWhenTheFramesComeLate)
{
    // Recorded without a microphone and with the JPEG compressor, so the movie's length depends on
    // its video frames alone.
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, QUuid(), mJpeg));
    ASSERT_TRUE(RunAndNegotiate());
    const QString file = recorder.GetNumberedFileName();
    ASSERT_TRUE(recorder.LinkRecordingBranch());
    // The first 9 frames (0.3 s) taken away behind the recording's queue.
    GstElement* queue = gst_bin_get_by_name(GST_BIN(recorder.GetPipeline()), "recordqueue");
    ASSERT_NE(queue, nullptr);
    GstPad* pad = gst_element_get_static_pad(queue, "src");
    // The counter lives on the heap because the probe may outlive this scope; the probe's destroy
    // callback deletes it. It is atomic because the probe runs on a streaming thread.
    auto* withheld = new std::atomic<int>(0);
    // GStreamer takes plain C function pointers, so the lambdas capture nothing and reach the
    // counter through the data pointer.
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo*, gpointer data) {
            // The counter is raised before it is compared: frames 1 to 9 are dropped and the tenth
            // is the first to reach the encoder.
            return ++*static_cast<std::atomic<int>*>(data) <= 9 ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
        },
        withheld, [](gpointer data) { delete static_cast<std::atomic<int>*>(data); });
    gst_object_unref(pad);
    gst_object_unref(queue);
    // Well above the 9 withheld frames, so that a movie padded at its beginning clearly differs in
    // length from one that is not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 40; }, WaitMs));
    // Read before unlinking, so the count covers the recording and not the time its end takes. The
    // 9 withheld frames are included in it.
    const qint64 samples = recorder.GetCaptureSampleCount();
    ASSERT_TRUE(recorder.UnlinkRecordingBranch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));
    // With 40 samples the movie should hold 28 to 34 frames: 31, give or take 3 in flight. Padding
    // from the recording's start would give about 40 and break the upper bound.
    const int frames = CountFrames(file);
    EXPECT_LE(frames, samples - 9 + 3) << "the movie begins with copies of its first frame";
    EXPECT_GE(frames, samples - 9 - 3);
}

// An encoder far slower than the camera: the recording leaves frames out, the preview keeps its rate.
TEST_F(GstVideoRecorderTest, ASlowEncoderLeavesFramesOutOfTheRecordingAndThePreviewKeepsItsRate)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, QUuid(), mJpeg));
    ASSERT_TRUE(RunAndNegotiate());
    CountPreviewFrames();
    LogCapture log;
    const QString file = recorder.GetNumberedFileName();
    ASSERT_TRUE(recorder.LinkRecordingBranch());
    SlowEncoder slow;
    // 200 ms a frame allows 5 frames a second where the camera gives 30, so about 25 of them have
    // to be left out each second once the queue is full.
    slow.mDelayMs = 200;
    slow.AttachTo(recorder.GetPipeline());
    // Armed only after it is attached to the encoder, which exists only while the recording branch
    // is linked.
    slow.mArmed = true;
    // The recording's queue fills within a second of frames, then drops.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetRecordingDroppedFrameCount() > 0; }, WaitMs));
    QElapsedTimer timer;
    timer.start();
    // Measured from the first drop onwards, the time in which a full recording queue could hold
    // back the tee. At 30 fps the 30 frames take 1 s; at the encoder's pace they would take 6 s
    // and miss the limit.
    const int target = mPreviewFrames + 30;
    EXPECT_TRUE(QTest::qWaitFor([&] { return mPreviewFrames >= target; }, 2000));
    // 30 frames a second; a preview held to the encoder's pace would show five.
    EXPECT_LT(timer.elapsed(), 1800);
    // The second just measured should have cost about 25 frames, so more than 10 is a cautious
    // lower bound.
    EXPECT_GT(recorder.GetRecordingDroppedFrameCount(), 10);
    // Many frames are dropped but the warning is logged once, so a slow machine does not flood the
    // log.
    EXPECT_EQ(log.Count(QStringLiteral("the encoder does not keep up with the camera")), 1);
    // The encoder keeps up again for half a second before the end.
    slow.mArmed = false;
    ASSERT_TRUE(KeepsUpAgain(recorder)) << "the encoder let go never kept up again";
    const qint64 samples = recorder.GetCaptureSampleCount();
    const qint64 dropped = recorder.GetRecordingDroppedFrameCount();
    ASSERT_TRUE(recorder.UnlinkRecordingBranch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));
    // AVI keeps no frame times: the frames left out are filled, so the movie lasts as long as the
    // recording did.
    const int frames = CountFrames(file);
    // With 120 samples and 70 of them dropped, for example, the movie must hold 115 to 135 frames.
    // Without the filling it would hold about 50.
    EXPECT_GE(frames, samples - 5) << dropped << " dropped";
    EXPECT_LE(frames, samples + 15);
}

// Every AVI encoder the recorder offers, slowed far below the camera's rate: the frames left out are
// filled, whether the encoder's pictures stand alone or build on the ones before.
TEST_F(GstVideoRecorderTest, EveryAviEncoderKeepsTheMoviesLengthWhenItIsSlow)
{
    // The factory lookup below comes before any recorder is made here, so GStreamer has to be
    // started explicitly.
    ASSERT_TRUE(StartGStreamer());
    int tried = 0;
    // jpegenc, pngenc and avenc_mjpeg make pictures that stand alone; avenc_mpeg4 and vp8enc also
    // make pictures that depend on earlier ones, where a filled gap must not disturb the decoding.
    for (const char* factoryName : { "jpegenc", "pngenc", "avenc_mjpeg", "avenc_mpeg4", "vp8enc" }) {
        SCOPED_TRACE(factoryName);
        GstElementFactory* factory = gst_element_factory_find(factoryName);
        // An encoder whose plugin is not installed is passed over; the count at the end keeps the
        // test from succeeding with hardly any tried.
        if (!factory)
            continue;
        // Only the factory's existence matters here; the recorder is given its name and not this
        // reference.
        gst_object_unref(factory);
        ++tried;
        ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
            { DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") },
            { DeviceType::VCompression, QStringLiteral("Encoder"), QLatin1String(factoryName) } });
        OpenGstRecorder recorder(&devices, nullptr, std::make_unique<TestGstSourceFactory>());
        ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
        ASSERT_TRUE(recorder.Connect(devices.IdOf(DeviceType::Video, QStringLiteral("TestCamera")),
            NullDeviceUID, devices.IdOf(DeviceType::VCompression, QStringLiteral("Encoder"))));
        // The length check below makes sense for AVI only, where time follows from the number of
        // frames.
        ASSERT_EQ(recorder.GetFileKind(), GstVideoRecorder::AviFileKind);
        ASSERT_TRUE(recorder.RunPipeline());
        const QString file = recorder.GetNumberedFileName();
        ASSERT_TRUE(recorder.LinkRecordingBranch());
        SlowEncoder slow;
        slow.mDelayMs = 200;
        slow.AttachTo(recorder.GetPipeline());
        slow.mArmed = true;
        // More than 10 missing frames exceed the lower tolerance of 5, so a movie with unfilled
        // gaps cannot pass: with 100 samples it would hold at most 89 frames, and 95 are required.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetRecordingDroppedFrameCount() > 10; }, WaitMs));
        slow.mArmed = false;
        ASSERT_TRUE(KeepsUpAgain(recorder)) << "the encoder let go never kept up again";
        const qint64 samples = recorder.GetCaptureSampleCount();
        const qint64 dropped = recorder.GetRecordingDroppedFrameCount();
        ASSERT_TRUE(recorder.UnlinkRecordingBranch());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));
        // As many frames as the camera gave while recording, give or take the frames in flight.
        const int frames = CountFrames(file);
        EXPECT_GE(frames, samples - 5) << dropped << " dropped";
        EXPECT_LE(frames, samples + 15);
        // Disconnected before the file is removed, so that the recorder is done with it, and the
        // next encoder starts with a new recorder and no old file.
        recorder.DisconnectAndClear();
        QFile::remove(file);
    }
    // At least two of the encoders must have been found.
    EXPECT_GT(tried, 1);
}

// No compressor and a JPEG compressor both lead to AVI; the H.264 one leads to MP4. The kind, the
// file extension and the log message have to agree.
TEST_F(GstVideoRecorderTest, TheFileKindFollowsTheCompressor)
{
    const struct
    {
        QUuid mCompressor;
        int mKind;
        const char* mExtension;
    } rows[] = { { QUuid(), GstVideoRecorder::AviFileKind, ".avi" },
        { mJpeg, GstVideoRecorder::AviFileKind, ".avi" }, { mH264, GstVideoRecorder::Mp4FileKind, ".mp4" } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mExtension);
        OpenGstRecorder& recorder = Recorder();
        LogCapture log;
        // The result is not examined: the kind is expected to follow from the chosen compressor
        // whether or not the connection succeeds.
        recorder.Connect(mCamera, mMic, row.mCompressor);
        EXPECT_EQ(recorder.GetFileKind(), row.mKind);
        // Choosing again gives the stored kind, so the choice does not depend on when it is made.
        EXPECT_EQ(recorder.ChooseFileKind(), row.mKind);
        EXPECT_TRUE(recorder.GetCaptureFileName().endsWith(QLatin1String(row.mExtension)));
        // Compares two truth values, so the message must appear for MP4 and must be absent for
        // AVI.
        EXPECT_EQ(log.Contains(QStringLiteral("movie file type is MP4")),
            row.mKind == GstVideoRecorder::Mp4FileKind);
        recorder.DisconnectAndClear();
    }
}

TEST_F(GstVideoRecorderTest, AnH264CompressorRecordsAnMp4File)
{
    RequireEncoder("x264enc", "gstreamer1.0-plugins-ugly");
    // A skip or a fatal failure inside a helper ends only the helper, so the test body has to look
    // for either and return by itself.
    if (IsSkipped() || HasFatalFailure())
        return;
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
    ASSERT_TRUE(recorder.Connect(mCamera, QUuid(), mH264));
    ASSERT_EQ(recorder.GetFileKind(), GstVideoRecorder::Mp4FileKind);
    ASSERT_TRUE(RunAndNegotiate());
    const QString file = recorder.GetNumberedFileName();
    ASSERT_TRUE(recorder.LinkRecordingBranch());
    // The preview serves as the clock: 10 preview frames after the link mean that the recording
    // has been offered about as many.
    CountPreviewFrames();
    ASSERT_TRUE(PreviewAdvances(10));
    ASSERT_TRUE(recorder.UnlinkRecordingBranch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));
    const QByteArray bytes = FileBytes(file);
    // An MP4 file begins with a box of a 4-byte length and a 4-byte type, so ftyp stands at bytes
    // 4 to 7. The moov box describes the frames, and a file without it cannot be played.
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("ftyp"));
    EXPECT_TRUE(bytes.contains("moov"));
    EXPECT_GE(CountFrames(file), 10);
}

// The compression quality reaches every kind of encoder through its own setting: a low and a high
// quality give files of clearly different sizes, each of which plays.
TEST_F(GstVideoRecorderTest, TheCompressionQualityReachesEveryKindOfEncoder)
{
    ASSERT_TRUE(StartGStreamer());
    // The second column is the text expected in the log, not a property name to set: encoders with
    // a lower and an upper quantizer limit report both.
    const struct
    {
        const char* mFactory;
        const char* mSetting;
    } encoders[] = { { "jpegenc", "quality" }, { "x264enc", "quantizer" }, { "avenc_mpeg4", "qmin, qmax" },
        { "avenc_mjpeg", "qmin, qmax" }, { "vp8enc", "min-quantizer, max-quantizer" } };
    int tried = 0;
    for (const auto& encoder : encoders) {
        SCOPED_TRACE(encoder.mFactory);
        GstElementFactory* factory = gst_element_factory_find(encoder.mFactory);
        if (!factory)
            continue;
        gst_object_unref(factory);
        ++tried;
        ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
            { DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") },
            { DeviceType::VCompression, QStringLiteral("Encoder"), QLatin1String(encoder.mFactory) } });
        qint64 sizes[2] = {};
        for (int level = 0; level < 2; ++level) {
            const double quality = level == 0 ? 0.1 : 0.9;
            OpenGstRecorder recorder(&devices, nullptr, std::make_unique<TestGstSourceFactory>());
            // Set before the branch is linked, because the encoder gets its quality while the
            // branch is built.
            recorder.mCompressionQuality = quality;
            ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
            ASSERT_TRUE(recorder.Connect(devices.IdOf(DeviceType::Video, QStringLiteral("TestCamera")),
                NullDeviceUID, devices.IdOf(DeviceType::VCompression, QStringLiteral("Encoder"))));
            ASSERT_TRUE(recorder.RunPipeline());
            const QString file = recorder.GetNumberedFileName();
            // Opened just before linking, so the message found below belongs to this encoder at
            // this quality.
            LogCapture log;
            ASSERT_TRUE(recorder.LinkRecordingBranch());
            EXPECT_TRUE(
                log.Contains(QStringLiteral("set through %1 of %2")
                                 .arg(QLatin1String(encoder.mSetting), QLatin1String(encoder.mFactory))));
            // Both levels record for at least 15 samples, about half a second, which makes their
            // file sizes comparable.
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 15; }, WaitMs));
            ASSERT_TRUE(recorder.UnlinkRecordingBranch());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));
            EXPECT_GT(CountFrames(file), 0);
            // Taken after the branch has ended, when the file has its full size, and before the
            // file is removed.
            sizes[level] = QFileInfo(file).size();
            recorder.DisconnectAndClear();
            QFile::remove(file);
        }
        // The better file must be more than half as large again: 20000 bytes at quality 0.1 demand
        // more than 30000 at 0.9. Multiplying before dividing keeps the integer arithmetic exact
        // to a byte.
        EXPECT_GT(sizes[1], sizes[0] * 3 / 2) << "quality 0.1: " << sizes[0] << " bytes, 0.9: " << sizes[1];
    }
    EXPECT_GT(tried, 0);
}

// An encoder whose only setting is its bitrate (in kbit/s here) takes the quality as a bitrate from
// 500 kbit/s to 20 Mbit/s, evenly on a logarithmic scale.
TEST_F(GstVideoRecorderTest, AnEncoderSetOnlyByItsBitrateTakesTheQualityAsItsBitrate)
{
    ASSERT_TRUE(StartGStreamer());
    // Registers an encoder made for this test, so that the recorder can find it by its factory
    // name like an installed one.
    ASSERT_TRUE(TestBitrateEncoder::Register());
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
        { DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") },
        { DeviceType::VCompression, QStringLiteral("Bitrate encoder"),
            QLatin1String(TestBitrateEncoder::FactoryName) } });
    // The range spans a factor of 40, so the bitrate is 500 times 40 to the power of the quality.
    // Quality 0.5 gives 500 x 6.325 = 3162 and 0.25 gives 500 x 2.515 = 1257; a linear scale would
    // give 10250 for 0.5.
    for (const auto& level : { std::make_pair(0.0, 500u), std::make_pair(0.5, 3162u),
             std::make_pair(1.0, 20000u), std::make_pair(0.25, 1257u) }) {
        SCOPED_TRACE(level.first);
        OpenGstRecorder recorder(&devices, nullptr, std::make_unique<TestGstSourceFactory>());
        recorder.mCompressionQuality = level.first;
        ASSERT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
        ASSERT_TRUE(recorder.Connect(devices.IdOf(DeviceType::Video, QStringLiteral("TestCamera")),
            NullDeviceUID, devices.IdOf(DeviceType::VCompression, QStringLiteral("Bitrate encoder"))));
        ASSERT_TRUE(recorder.RunPipeline());
        const QString file = recorder.GetNumberedFileName();
        LogCapture log;
        ASSERT_TRUE(recorder.LinkRecordingBranch());
        EXPECT_TRUE(log.Contains(QStringLiteral("set through bitrate of testbitrateenc")));
        EXPECT_FALSE(log.Contains(QStringLiteral("has no quality setting")));
        // The encoder is part of the pipeline only while the recording branch is linked, so it is
        // read before unlinking. The lookup returns a reference that has to be released.
        GstElement* encoder = gst_bin_get_by_name(GST_BIN(recorder.GetPipeline()), "encoder");
        ASSERT_NE(encoder, nullptr);
        // g_object_get writes through an untyped pointer, so the variable must have exactly the
        // property's type, an unsigned int.
        guint kbits = 0;
        g_object_get(encoder, "bitrate", &kbits, nullptr);
        gst_object_unref(encoder);
        EXPECT_EQ(kbits, level.second);
        // A few frames are enough: they only show that the encoder still produces a playable file
        // at this bitrate.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 5; }, WaitMs));
        ASSERT_TRUE(recorder.UnlinkRecordingBranch());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));
        EXPECT_GT(CountFrames(file), 0);
        recorder.DisconnectAndClear();
        QFile::remove(file);
    }
}

// A compressor's factory name comes from a stored experiment: only an encoder is made from it.
TEST_F(GstVideoRecorderTest, ACompressorThatIsNoEncoderRecordsJpegFrames)
{
    // filesink is a real GStreamer element but no encoder, so finding a factory by that name is
    // not enough to accept it.
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
        { DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") },
        { DeviceType::VCompression, QStringLiteral("Odd codec"), QStringLiteral("filesink") } });
    LogCapture log;
    OpenGstRecorder recorder(&devices, nullptr, std::make_unique<TestGstSourceFactory>());
    ASSERT_TRUE(recorder.Connect(devices.IdOf(DeviceType::Video, QStringLiteral("TestCamera")), NullDeviceUID,
        devices.IdOf(DeviceType::VCompression, QStringLiteral("Odd codec"))));
    // The refusal is already logged by the time Connect returns; the recording then goes on with
    // JPEG instead of failing.
    EXPECT_TRUE(log.Contains(QStringLiteral("filesink is no encoder here")));
    ASSERT_TRUE(recorder.RunPipeline());
    const QString file = recorder.GetNumberedFileName();
    ASSERT_TRUE(recorder.LinkRecordingBranch());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, WaitMs));
    ASSERT_TRUE(recorder.UnlinkRecordingBranch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));
    const QByteArray bytes = FileBytes(file);
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    // MJPG is the code by which the AVI header names Motion JPEG, so the frames were encoded as
    // JPEG despite the compressor chosen.
    EXPECT_TRUE(bytes.contains("MJPG"));
}

// In a textual pipeline description the exclamation mark links two elements. Parsed that way, this
// device string would add a sink that creates a file; taken as a device name, it merely fails to
// open.
TEST_F(GstVideoRecorderTest, ADeviceStringIsNeverReadAsAPipeline)
{
    // A new, empty folder, so that any file found in it later must have been created during the
    // test.
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("x"));
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> { { DeviceType::Video,
        QStringLiteral("Odd camera"), QStringLiteral("/dev/video0 ! filesink location=") + written } });
    const QUuid camera = devices.IdOf(DeviceType::Video, QStringLiteral("Odd camera"));
    LogCapture log;
    {
        // Made without a source factory argument, unlike the recorders above that are given the
        // test's own sources. The inner scope destroys it before the folder is examined.
        GstVideoRecorder recorder(&devices, nullptr);
        recorder.Connect(camera, NullDeviceUID, QUuid());
        EXPECT_TRUE(recorder.GetCameraID().isNull());
        EXPECT_FALSE(recorder.IsPipelineBuilt());
    }
    EXPECT_TRUE(log.Contains(QStringLiteral("Failed to initialize camera, resetting to No Video!")));
    EXPECT_FALSE(QFileInfo::exists(written));
    // Also notices a file written under another name than the expected one.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Asks the factory for its elements directly and reads their properties back, without starting
// them, so no such device has to exist.
TEST_F(GstVideoRecorderTest, TheSystemSourcesTakeTheDeviceStringAsAProperty)
{
    GstSourceFactory sources;
    const QString odd = QStringLiteral("/dev/video0 ! filesink location=x");
    auto* camera = static_cast<GstElement*>(gst_object_ref_sink(sources.CreateCamera(odd)));
    ASSERT_NE(camera, nullptr);
    gchar* device = nullptr;
    // Reading a string property gives a newly allocated copy, which the caller releases with
    // g_free.
    g_object_get(camera, "device", &device, nullptr);
    EXPECT_EQ(QString::fromUtf8(device), odd);
    g_free(device);
    gst_object_unref(camera);

    GstElement* microphone
        = sources.CreateMicrophone(QStringLiteral("alsa_input.usb-Lab_Cam-02.analog-stereo"));
    // The camera part is finished by now, so a missing audio plugin skips only the microphone's
    // checks.
    if (!microphone)
        GTEST_SKIP() << "pulsesrc is not installed (gstreamer1.0-pulseaudio)";
    // A new element comes with a floating reference. Sinking it makes the test its owner, so that
    // the unref at the end releases it.
    gst_object_ref_sink(microphone);
    // The property is a 64-bit count of microseconds, so the variable has to be 64 bits wide; the
    // 50000 expected below is 50 ms.
    gint64 bufferTime = 0;
    g_object_get(microphone, "device", &device, "buffer-time", &bufferTime, nullptr);
    EXPECT_EQ(QString::fromUtf8(device), QStringLiteral("alsa_input.usb-Lab_Cam-02.analog-stereo"));
    EXPECT_EQ(bufferTime, 50000);
    g_free(device);
    gst_object_unref(microphone);
}

// Disconnects while the pipeline runs, without halting it first, and then uses the same devices
// again, which works only if both were really released.
TEST_F(GstVideoRecorderTest, DisconnectReleasesThePipelineAndTheDevices)
{
    OpenGstRecorder& recorder = Recorder();
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    ASSERT_TRUE(RunAndNegotiate());
    EXPECT_TRUE(recorder.DisconnectAndClear());
    EXPECT_FALSE(recorder.IsPipelineBuilt());
    EXPECT_EQ(recorder.GetState(), MediaRecorderState::Disconnected);
    EXPECT_TRUE(recorder.GetCameraID().isNull());
    EXPECT_EQ(mDevices->GetUseCount(mCamera, DeviceType::Video), 0);
    EXPECT_EQ(mDevices->GetUseCount(mMic, DeviceType::Audio), 0);
    // And connects again.
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    EXPECT_TRUE(RunAndNegotiate());
}

// The compression quality reaches the JPEG encoder and is written back with the transition setting.
TEST_F(GstVideoRecorderTest, TheCompressionQualityReachesTheEncoderAndTheSettings)
{
    OpenGstRecorder& recorder = Recorder();
    // An uneven value, so that a default or a rounding to tenths would be noticed in both the
    // encoder and the settings.
    recorder.mCompressionQuality = 0.55;
    ASSERT_TRUE(recorder.Connect(mCamera, mMic, QUuid()));
    ASSERT_TRUE(RunAndNegotiate());
    ASSERT_TRUE(recorder.LinkRecordingBranch());
    // Looked up while the branch is linked, since the encoder leaves the pipeline with it.
    GstElement* encoder = gst_bin_get_by_name(GST_BIN(recorder.GetPipeline()), "encoder");
    ASSERT_NE(encoder, nullptr);
    int quality = 0;
    g_object_get(encoder, "quality", &quality, nullptr);
    gst_object_unref(encoder);
    // The encoder counts quality from 0 to 100, so 0.55 becomes 55.
    EXPECT_EQ(quality, 55);
    ASSERT_TRUE(recorder.UnlinkRecordingBranch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.IsRecordingBranchEnding(); }, WaitMs));

    recorder.SaveSettings();
    // A settings object of its own reads back what was stored, so the check does not rest on the
    // recorder's members.
    ZSettings settings;
    settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
    EXPECT_DOUBLE_EQ(settings.value(VideoRecorderSettingsKeys::VideoCompressionQualityKey).toDouble(), 0.55);
    // Compared as text, which fixes the stored form as 1; a value written as true would fail.
    EXPECT_EQ(
        settings.value(VideoRecorderSettingsKeys::UseFastTransitionKey).toString(), QStringLiteral("1"));
}

} // namespace
