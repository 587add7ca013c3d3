/*
 * Checks that stepping, seeking and playing show exactly the frame asked for, at its own time, in
 * several containers and codecs. For each entry of TimedMovies the setup writes a movie of 45
 * numbered frames to a temporary folder and opens it in a probe. The test then drives that one
 * player forward, back, by seeks and by playing, so each part starts where the one before left it.
 * ExpectShows compares the frame number read from the picture and the reported time with the
 * expected frame.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/TestMovieWriter.h"
#include "tests/support/video/player/AnalysisProbe.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace OrvikVideo;

namespace {

// With a key frame interval of 15, the 45 frames hold key frames at 0, 15 and 30, so seeks have to
// start from several of them.
constexpr int TimedFrames = 45;
constexpr double TimedRate = 30.0;

struct TimedMovie
{
    const char* mName;
    const char* mContainer;
    TestMovieWriter::Codec mCodec;
    int mBFrames;
};

// GoogleTest finds this by argument lookup and prints the movie's name in place of the raw bytes
// of the struct.
void PrintTo(const TimedMovie& movie, std::ostream* out)
{
    *out << movie.mName;
}

// Every kind of movie a class brings: reordered frames in containers with and without presentation
// times, and frames that are never reordered.
const TimedMovie TimedMovies[] = {
    { "mpeg4_bframes.avi", "avi", TestMovieWriter::Mpeg4, 2 },
    { "mpeg4_bframes.mp4", "mp4", TestMovieWriter::Mpeg4, 2 },
    { "mpeg4_bframes.mkv", "matroska", TestMovieWriter::Mpeg4, 2 },
    { "mjpeg.avi", "avi", TestMovieWriter::Mjpeg, 0 },
    { "h264.mp4", "mp4", TestMovieWriter::H264, 2 },
    { "h264.avi", "avi", TestMovieWriter::H264, 2 },
};

class FrameTimesTest : public testing::TestWithParam<TimedMovie>
{
protected:
    void SetUp() override
    {
        const TimedMovie& movie = GetParam();
        // Encoders depend on the machine. Without one the test is skipped, unless CI is set: then
        // it fails, so that lost coverage is noticed.
        if (!TestMovieWriter::Available(movie.mCodec)) {
            // The build machines have every encoder: there a missing one is a fault.
            if (!qEnvironmentVariableIsEmpty("CI"))
                FAIL() << "no encoder for " << movie.mName;
            GTEST_SKIP() << "no encoder for " << movie.mName;
        }
        ASSERT_TRUE(mFolder.isValid());
        TestMovieWriter::Movie written;
        written.mContainer = QLatin1String(movie.mContainer);
        written.mCodec = movie.mCodec;
        written.mBFrames = movie.mBFrames;
        written.mWidth = TestMovieWriter::IndexWidth;
        // Tall enough for the start message to keep off the index blocks.
        written.mHeight = 160;
        written.mFrames = TimedFrames;
        written.mKeyFrameInterval = 15;
        const QString path = mFolder.filePath(QLatin1String(movie.mName));
        QString error;
        ASSERT_TRUE(TestMovieWriter::Write(path, written, &error)) << qPrintable(error);
        mProbe = std::make_unique<AnalysisProbe>();
        const AnalysisProbe::Report first = mProbe->Open(path);
        ASSERT_EQ(first.mState, IVideoPlayer::Stopped);
        ASSERT_EQ(first.mFrame, 0);
    }

    MFVideoPlayerSrcReader& Player() { return mProbe->Player(); }

    // The frame on show and the position, which is its own time (Matroska keeps milliseconds).
    void ExpectShows(const AnalysisProbe::Report& report, int frame)
    {
        EXPECT_EQ(report.mFrame, frame);
        // Rounding to whole milliseconds moves a time by up to 0.5 ms: frame 1 at 33.33 ms is
        // stored as 33 ms.
        EXPECT_NEAR(report.mTime, frame / TimedRate, 0.6e-3);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<AnalysisProbe> mProbe;
};

TEST_P(FrameTimesTest, StepsSeeksAndPlayingShowTheFrameAskedFor)
{
    LogCapture log;
    const int last = TimedFrames - 1;
    // The duration is the time of the last frame, 44 / 30 s, not the 45 / 30 s at which that frame
    // would end.
    EXPECT_NEAR(Player().GetDuration(), last / TimedRate, 0.6e-3);
    {
        SCOPED_TRACE("forward");
        for (int frame = 1; frame <= last; ++frame) {
            SCOPED_TRACE(frame);
            ExpectShows(mProbe->Run(QStringLiteral("next")), frame);
        }
        // The last frame is the end.
        ExpectShows(mProbe->Run(QStringLiteral("next")), last);
    }
    {
        SCOPED_TRACE("back");
        for (int frame = last - 1; frame >= 0; --frame) {
            SCOPED_TRACE(frame);
            ExpectShows(mProbe->Run(QStringLiteral("prev")), frame);
        }
    }
    // Offsets of 0.3 frame periods, 10 ms, stay below half a period, so the nearest frame is still
    // the one asked for.
    for (const double offset : { 0.0, -0.3, 0.3 }) {
        SCOPED_TRACE(offset);
        for (int frame = 0; frame <= last; ++frame) {
            SCOPED_TRACE(frame);
            // Frame 0 with -0.3 would give a negative time and frame 44 with 0.3 one past the end;
            // both are held to the movie.
            const double seconds = std::clamp((frame + offset) / TimedRate, 0.0, last / TimedRate);
            ExpectShows(mProbe->Run(QStringLiteral("seek %1").arg(seconds, 0, 'f', 4)), frame);
        }
    }
    {
        SCOPED_TRACE("play");
        mProbe->Run(QStringLiteral("seek 0"));
        // Three seconds outlast the movie's 1.47 s, so the run has to end by pausing on the last
        // frame.
        const AnalysisProbe::Report end = mProbe->Run(QStringLiteral("play 3"));
        EXPECT_EQ(end.mState, IVideoPlayer::Paused);
        ExpectShows(end, last);
        const QVector<AnalysisProbe::PlayedFrame>& played = mProbe->Played();
        // Frame 0 is on show before playing starts, so the ticks bring 44 frames, 1 to 44.
        ASSERT_EQ(played.size(), last);
        for (int i = 0; i < played.size(); ++i)
            EXPECT_EQ(played[i].mFrame, i + 1) << i;
        // The last frame as a person sees it.
        QString name = QLatin1String(GetParam().mName);
        // Replacing the dot keeps the extension in the name: the three mpeg4_bframes movies differ
        // in nothing else and would overwrite each other's picture.
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
        EXPECT_TRUE(
            mProbe->LastImage().save(QDir::current().filePath(name + QStringLiteral("_last_frame.png"))));
    }
    EXPECT_EQ(log.Count(QStringLiteral("without a usable time stamp")), 0);
    EXPECT_EQ(log.Count(QStringLiteral("MFVideoPlayerSrcReader::RequestFrame")), 0);
}

INSTANTIATE_TEST_SUITE_P(Movies, FrameTimesTest, testing::ValuesIn(TimedMovies),
    [](const testing::TestParamInfo<TimedMovie>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, and the
        // names must be unique.
        std::string name = info.param.mName;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

} // namespace
