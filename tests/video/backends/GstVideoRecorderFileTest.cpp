/*
 * Records real movie files from the test sources and checks both the files and the state the
 * recorder ends in. A test connects the recorder, starts it, polls its state or sample count,
 * stops or breaks it, and reads the file once the recording branch has gone. The polling runs the
 * Qt event loop, which lets the recorder's posted work proceed meanwhile. Failures are simulated
 * by posting errors on the pipeline's bus, and the scripted asker collects the error boxes they
 * raise.
 */
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/video/backends/GstRecorderFixture.h"
#include "video/backends/V4l2VideoExposure.h"

#include "video/backends/GstTeeBranch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>

using namespace OrvikVideo;
namespace State = MediaRecorderState;

namespace {

// Not a playable movie; the tests compare it byte for byte to show that a file was left alone.
const QByteArray EarlierMovie("an earlier movie, not to be written over");

// The recorder's movie files as the camera writes them, without sound.
class GstVideoRecorderFileTest : public GstRecorderFixture
{
protected:
    // The null ids stand for no microphone and no chosen compressor. The size and rate are set
    // before connecting.
    OpenGstRecorder& ConnectedRecorder()
    {
        OpenGstRecorder& recorder = Recorder();
        EXPECT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
        EXPECT_TRUE(recorder.Connect(mCamera, QUuid(), QUuid()));
        return recorder;
    }

    // Waits for both conditions, because a branch that is no longer linked may still be finishing
    // its file.
    bool RecordingEnds()
    {
        return QTest::qWaitFor(
            [&] { return !Recorder().IsRecordingBranchLinked() && !Recorder().IsRecordingBranchEnding(); },
            WaitMs);
    }

    // Puts the number before the last dot: "movie.avi" with 2 becomes "movie2.avi". The name needs
    // an extension.
    static QString Numbered(const QString& base, int number)
    {
        QString name = base;
        name.insert(name.lastIndexOf(QLatin1Char('.')), QString::number(number));
        return name;
    }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives an empty array for a file that does not open as well as for an empty one.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Posts an error from the named element on the pipeline's bus, as it would on a failure.
    void PostError(const char* element, GQuark domain, int code)
    {
        // The lookup returns a reference of its own, which is given back at the end. The message
        // copies the error, so the error is freed here, while posting takes over the message.
        GstElement* source = gst_bin_get_by_name(GST_BIN(Recorder().GetPipeline()), element);
        ASSERT_NE(source, nullptr) << element;
        GError* error = g_error_new_literal(domain, code, "failed for the test");
        gst_element_post_message(source, gst_message_new_error(GST_OBJECT(source), error, "test"));
        g_error_free(error);
        gst_object_unref(source);
    }

    ScriptedAsker mAsker;
};

TEST_F(GstVideoRecorderFileTest, TwoSecondsGoUnderTheNextFreeNumberAndAnEarlierMovieStaysAsItWas)
{
    OpenGstRecorder& recorder = ConnectedRecorder();
    recorder.SetAutoNumberEnabled(true);
    const QString base = recorder.GetCaptureFileName();
    ASSERT_FALSE(base.isEmpty());
    // Number 1 is now taken, so the recording has to go to number 2.
    Write(Numbered(base, 1), EarlierMovie);

    recorder.Record();
    EXPECT_TRUE(recorder.IsAwaitingFileStart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() == State::Recording; }, WaitMs));
    // 60 samples at 30 frames a second are the two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 60; }, 3 * WaitMs));
    recorder.Stop();
    ASSERT_TRUE(RecordingEnds());

    EXPECT_EQ(Read(Numbered(base, 1)), EarlierMovie);
    const int frames = CountFrames(Numbered(base, 2));
    // The range allows for a few frames missing at the ends and for those that arrive between the
    // last poll and the stop.
    EXPECT_GE(frames, 55);
    EXPECT_LE(frames, 70);
    EXPECT_TRUE(mAsker.Requests().isEmpty());
}

TEST_F(GstVideoRecorderFileTest, AnEmptyFileOfTheNameIsTakenAndAMovieOfItRefusesTheRecordingOnce)
{
    OpenGstRecorder& recorder = ConnectedRecorder();
    const QString name = recorder.GetNumberedFileName();
    ASSERT_FALSE(name.isEmpty());

    // Left empty by an attempt that wrote nothing.
    Write(name, QByteArray());
    recorder.Record();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 5; }, WaitMs));
    recorder.Stop();
    ASSERT_TRUE(RecordingEnds());
    // CountFrames gives -1 for a file that does not open, so this also proves that the empty file
    // became a movie.
    EXPECT_GT(CountFrames(name), 0);

    Write(name, EarlierMovie);
    mAsker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    recorder.Record();
    // Checked without waiting: the refusal is complete when Record returns.
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    EXPECT_FALSE(recorder.IsRecordingBranchLinked());
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mQuestion.mKind, ZAskKind::Critical);
    EXPECT_EQ(Read(name), EarlierMovie);

    // The recorder stays usable: a preview still runs.
    recorder.Preview();
    EXPECT_EQ(recorder.GetState(), State::Preview);
    recorder.Stop();
}

TEST_F(GstVideoRecorderFileTest, AFileThatCannotBeMadeLeavesTheRecorderStoppedWithOneErrorBox)
{
    OpenGstRecorder& recorder = ConnectedRecorder();
    // The recorder's camera controls are the camera node's, found through the enumerator.
    EXPECT_NE(dynamic_cast<V4l2VideoExposure*>(recorder.GetExposure()), nullptr);
    // A plain file used as a folder: nothing can be created at "blocker/movie.avi", whatever
    // rights the user has.
    const QString blocker
        = QFileInfo(recorder.GetCaptureFileName()).absolutePath() + QStringLiteral("/blocker");
    Write(blocker, EarlierMovie);
    recorder.mCaptureFileName = blocker + QStringLiteral("/movie.avi");
    recorder.SetOutputFile(recorder.mCaptureFileName);
    mAsker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    recorder.Record();
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    EXPECT_FALSE(recorder.IsRecordingBranchLinked());
    EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(Read(blocker), EarlierMovie);
}

TEST_F(GstVideoRecorderFileTest, AWriterThatFailsWhileRecordingEndsStoppedWithOneErrorBox)
{
    OpenGstRecorder& recorder = ConnectedRecorder();
    mAsker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    recorder.Record();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() == State::Recording; }, WaitMs));

    // A full disk: the file's writer fails first, the camera's stream stops behind it.
    PostError("filesink", GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NO_SPACE_LEFT);
    PostError("camera", GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() != State::Recording; }, WaitMs));
    // Runs what the second error may have queued, so that a second box would be counted by the
    // checks below.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    EXPECT_FALSE(recorder.IsRecordingBranchLinked());
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    // The total is checked too, so a box under another name would also fail the test.
    EXPECT_EQ(mAsker.Requests().size(), 1);

    // The recorder stays usable: a preview runs on a new pipeline.
    recorder.Preview();
    EXPECT_EQ(recorder.GetState(), State::Preview);
    recorder.Stop();
}

// The ways a recording is cut off: an orderly disconnect, an error on the bus, the device leaving
// the enumerator, and the recorder's destruction.
enum class Cut { Disconnect, CameraFails, CameraNodeGoes, ProgramCloses };

class GstH264CutTest : public GstVideoRecorderFileTest
{
protected:
    // Records H.264 until that many frames reached the recording and the file holds the check;
    // the recorded file's name.
    QString RecordH264(int frames, SlowEncoder& slow, const QByteArray& fileHolds = QByteArray())
    {
        // The recorder takes the source factory over when it is made, so another recorder in the
        // same test needs a new factory, and mSources has to follow it.
        mRecorder.reset();
        mPendingSources = std::make_unique<TestGstSourceFactory>();
        mSources = mPendingSources.get();
        OpenGstRecorder& recorder = Recorder();
        EXPECT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
        EXPECT_TRUE(recorder.Connect(mCamera, QUuid(), mH264));
        EXPECT_EQ(recorder.GetFileKind(), GstVideoRecorder::Mp4FileKind);
        recorder.Record();
        if (!QTest::qWaitFor([&] { return recorder.GetState() == State::Recording; }, WaitMs))
            return QString();
        // The encoder is looked up by name in the running pipeline. The probe does not delay
        // anything until mArmed is set, so the frames up to the cut are recorded at normal speed.
        slow.AttachTo(recorder.GetPipeline());
        const QString file = recorder.GetNumberedFileName();
        const bool recorded = QTest::qWaitFor(
            [&] {
                // The count is tested first, so the file is not read on each poll before enough
                // frames have arrived.
                return recorder.GetCaptureSampleCount() >= frames
                    && (fileHolds.isEmpty() || Read(file).contains(fileHolds));
            },
            3 * WaitMs);
        // An empty name tells the caller that the recording did not get that far in time.
        return recorded ? file : QString();
    }
};

// An H.264 recording cut off before its end, with an encoder that takes its time to give the frames
// it holds: the file opens again and holds every frame up to the last full second recorded.
TEST_F(GstH264CutTest, ARecordingCutOffStillPlaysUpToItsLastFullSecond)
{
    RequireEncoder("x264enc", "gstreamer1.0-plugins-ugly");
    if (IsSkipped() || HasFatalFailure())
        return;
    const struct
    {
        Cut mCut;
        const char* mName;
    } cuts[] = { { Cut::Disconnect, "disconnect" }, { Cut::CameraFails, "camera fails" },
        { Cut::CameraNodeGoes, "camera unplugged" }, { Cut::ProgramCloses, "program closes" } };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.mName);
        SlowEncoder slow;
        slow.mDelayMs = 15;
        // 62 frames are two full seconds and a little more, so the check below asks for at least
        // 60.
        const QString file = RecordH264(62, slow);
        ASSERT_FALSE(file.isEmpty());
        OpenGstRecorder& recorder = Recorder();
        // Read before the cut, since the recorder may be gone after it.
        const qint64 recorded = recorder.GetCaptureSampleCount();
        slow.mArmed = true;
        switch (cut.mCut) {
        case Cut::Disconnect:
            EXPECT_TRUE(recorder.Disconnect());
            break;
        case Cut::CameraFails:
            PostError("camera", GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ);
            EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() == State::Error; }, WaitMs));
            // The file ends behind the failed camera, through the branch's own end.
            EXPECT_TRUE(RecordingEnds());
            break;
        case Cut::CameraNodeGoes:
            ASSERT_TRUE(mDevices->Unplug(DeviceType::Video, QStringLiteral("test-camera")));
            // No wait here: the pipeline has to be taken down by the time Unplug returns.
            EXPECT_FALSE(recorder.IsPipelineBuilt());
            break;
        case Cut::ProgramCloses:
            // Destroying the recorder has to finish the file by itself, as no later call could.
            mRecorder.reset();
            break;
        }
        const int frames = CountFrames(file);
        // Integer division rounds down to full seconds: 75 recorded frames require 60 in the file.
        EXPECT_GE(frames, int(recorded / 30 * 30)) << recorded << " recorded";
        // The next cut connects to the same camera id, so the device has to be back.
        if (cut.mCut == Cut::CameraNodeGoes)
            mDevices->Arrive(DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera"));
        // The probe points at slow, so the recorder and its pipeline go before slow leaves its
        // scope. Removing the file then frees its name, as a movie already there would refuse the
        // next recording.
        mRecorder.reset();
        QFile::remove(file);
    }
}

// An encoder that never finishes within the wait: what it gave before stays playable.
TEST_F(GstH264CutTest, ACutWhoseEncoderDoesNotFinishKeepsTheSecondsAlreadyWritten)
{
    RequireEncoder("x264enc", "gstreamer1.0-plugins-ugly");
    if (IsSkipped() || HasFatalFailure())
        return;
    SlowEncoder slow;
    // Far slower than the 33 ms between frames, so the frames held by the encoder cannot drain
    // within the branch's wait.
    slow.mDelayMs = 400;
    // The first second is in the file once its next frame reached the muxer.
    const QString file = RecordH264(30, slow, QByteArray("moof"));
    ASSERT_FALSE(file.isEmpty());
    slow.mArmed = true;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(Recorder().Disconnect());
    // Disconnect blocks while it waits for the end of the stream, so the time measured shows that
    // it gives up on the encoder.
    EXPECT_LT(timer.elapsed(), 2 * GstTeeBranch::EndOfStreamTimeoutMs);
    EXPECT_GE(CountFrames(file), 30);
}

} // namespace
