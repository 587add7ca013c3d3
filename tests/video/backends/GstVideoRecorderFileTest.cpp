#include "tests/support/ui/ScriptedAsker.h"
#include "tests/video/backends/GstRecorderFixture.h"
#include "video/backends/FfmpegFrameSource.h"
#include "video/backends/V4l2VideoExposure.h"

#include <QFile>
#include <QFileInfo>

using namespace OrvikVideo;
namespace State = MediaRecorderState;

namespace {

const QByteArray EarlierMovie("an earlier movie, not to be written over");

// The recorder's movie files as the camera writes them, without sound.
class GstVideoRecorderFileTest : public GstRecorderFixture
{
protected:
    OpenGstRecorder& ConnectedRecorder()
    {
        OpenGstRecorder& recorder = Recorder();
        EXPECT_TRUE(recorder.SetFrameParameters(QSize(320, 240), ZFrameRate(30.0)));
        EXPECT_TRUE(recorder.Connect(mCamera, QUuid(), QUuid()));
        return recorder;
    }

    bool RecordingEnds()
    {
        return QTest::qWaitFor(
            [&] { return !Recorder().IsRecordingBranchLinked() && !Recorder().IsRecordingBranchEnding(); },
            WaitMs);
    }

    static QString Numbered(const QString& base, int number)
    {
        QString name = base;
        name.insert(name.lastIndexOf(QLatin1Char('.')), QString::number(number));
        return name;
    }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static int CountFrames(const QString& path)
    {
        FfmpegFrameSource source;
        if (MediaResults::Failed(source.Open(path)))
            return -1;
        int video = -1;
        int audio = -1;
        QUuid subtype;
        if (MediaResults::Failed(source.FindStreamIndexes(video, audio))
            || MediaResults::Failed(source.ConfigureOutputType(video, subtype)))
            return -1;
        int frames = 0;
        DecodedFrame frame;
        while (frames < 1000 && !MediaResults::Failed(source.ReadFrame(frame)) && !frame.IsEndOfStream())
            ++frames;
        return frames;
    }

    // Posts an error from the named element on the pipeline's bus, as it would on a failure.
    void PostError(const char* element, GQuark domain, int code)
    {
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
    Write(Numbered(base, 1), EarlierMovie);

    recorder.Record();
    EXPECT_TRUE(recorder.IsAwaitingFileStart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetState() == State::Recording; }, WaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.GetCaptureSampleCount() >= 60; }, 3 * WaitMs));
    recorder.Stop();
    ASSERT_TRUE(RecordingEnds());

    EXPECT_EQ(Read(Numbered(base, 1)), EarlierMovie);
    const int frames = CountFrames(Numbered(base, 2));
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
    EXPECT_GT(CountFrames(name), 0);

    Write(name, EarlierMovie);
    mAsker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    recorder.Record();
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
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(recorder.GetState(), State::Stopped);
    EXPECT_FALSE(recorder.IsRecordingBranchLinked());
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(mAsker.Requests().size(), 1);

    // The recorder stays usable: a preview runs on a new pipeline.
    recorder.Preview();
    EXPECT_EQ(recorder.GetState(), State::Preview);
    recorder.Stop();
}

} // namespace
