/*
 * Tests the player outside of continuous playing: opening, seeking, stepping, failed reads,
 * rotation, frame filtering and the start message. Most tests open a written movie or a scripted
 * source through the fixture, send the probe text commands such as "seek 1.5", and read the frame
 * number back from the painted picture, so that position and picture are checked against each
 * other. Scripted sources supply what a good file cannot, such as reads that fail or frames that
 * change size. Filter listeners are added after opening, so that they record only the frames of
 * the steps that follow.
 */
#include "tests/video/backends/player/AnalysisPlayerFixture.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/backends/MediaResult.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cmath>

using namespace OrvikVideo;

namespace {

// The part of the log line that names the failing method. Tests count it: none for a seek that
// worked, one for a seek given up.
constexpr const char* SeekFailure = "in function OrvikVideo::MFVideoPlayerSrcReader::RequestFrame";

TEST_F(AnalysisPlayerTest, StepsBackTwiceAndForwardFromAFrameExactSeek)
{
    OpenMovie("gop.mp4");
    EXPECT_EQ(Player().objectName(), QStringLiteral("MFVideoPlayerSrcReader"));
    // RunAll gives one report for each command. The seek lands on 1.5 x 30 = 45, and each step
    // moves one frame from there.
    const QVector<AnalysisProbe::Report> reports = mProbe->RunAll({ QStringLiteral("seek 1.5"),
        QStringLiteral("prev"), QStringLiteral("prev"), QStringLiteral("next") });
    const int expected[] = { 45, 44, 43, 44 };
    ASSERT_EQ(reports.size(), 4);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(reports[step].mFrame, expected[step]);
        EXPECT_NEAR(reports[step].mTime, expected[step] / 30.0, 1e-6);
        EXPECT_EQ(reports[step].mState, IVideoPlayer::Stopped);
    }
    // Frame 45 falls on a whole number of 100 ns units, so its time has to be exact, unlike 44 /
    // 30.
    EXPECT_DOUBLE_EQ(reports[0].mTime, 1.5);
}

struct SeekCase
{
    // The name "sim" selects the scripted source; other names are files of AnalysisMovies.
    const char* mMovie;
    double mSeconds;
};

class SeekTable : public AnalysisPlayerTest, public testing::WithParamInterface<SeekCase>
{
};

// Key frames every 30 frames: seeks before, on and after the key frames, near the start and at
// the last frame.
TEST_P(SeekTable, LandsOnTheFrameNearestTheTime)
{
    const SeekCase& seek = GetParam();
    // The QByteArray makes this a comparison of text; two plain char pointers would compare
    // addresses.
    if (QByteArray(seek.mMovie) == "sim")
        OpenSim();
    else
        OpenMovie(seek.mMovie);
    LogCapture log;
    const AnalysisProbe::Report report = mProbe->Run(QStringLiteral("seek %1").arg(seek.mSeconds));
    // The nearest frame, not the one before: 0.98 s gives 29.4 and so 29, just before the key
    // frame 30, while 1.99 s gives 59.7 and so 60, a key frame later than the time asked for.
    const int frame = int(std::lround(seek.mSeconds * 30.0));
    EXPECT_EQ(report.mFrame, frame);
    EXPECT_NEAR(report.mTime, frame / 30.0, 1e-6);
    EXPECT_EQ(report.mState, IVideoPlayer::Stopped);
    EXPECT_EQ(log.Count(QString::fromLatin1(SeekFailure)), 0);
}

INSTANTIATE_TEST_SUITE_P(SimAndMovie, SeekTable,
    testing::Values(SeekCase { "sim", 0.0 }, SeekCase { "sim", 0.010 }, SeekCase { "sim", 0.04 },
        SeekCase { "sim", 0.98 }, SeekCase { "sim", 1.0 }, SeekCase { "sim", 1.034 },
        SeekCase { "sim", 1.99 }, SeekCase { "sim", 2.5 }, SeekCase { "sim", 2.966 },
        SeekCase { "gop.mp4", 0.010 }, SeekCase { "gop.mp4", 0.5 }, SeekCase { "gop.mp4", 1.0 },
        SeekCase { "gop.mp4", 1.99 }, SeekCase { "gop.mp4", 2.0 }, SeekCase { "gop.mp4", 2.966 }));

TEST_F(AnalysisPlayerTest, TimesBeforeTheStartOrPastTheEndAreHeldToTheMovie)
{
    OpenSim();
    // A time past the end is held to the last frame, 89 of 90.
    EXPECT_EQ(mProbe->Run(QStringLiteral("seek 9")).mFrame, 89);
    // The last frame's time, read in 100 ns units, is the movie's last time, not past its end.
    EXPECT_EQ(Player().GetPosition(), Player().GetDuration());
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 89 / 30.0);
    EXPECT_EQ(mProbe->Run(QStringLiteral("seek -3")).mFrame, 0);
    // The replay's times snap to frames; not-finite ones are refused.
    Player().SetTimeFromData(1.51);
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->Show()), 45);
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 1.5);
    Player().SetTimeFromData(std::nan(""));
    // A negative time is finite, so it is held to the start rather than refused, and the paint
    // below has to show frame 0.
    Player().SetTimeFromData(-2.0);
    mProbe->Show();
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->LastImage()), 0);
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 0.0);
}

TEST_F(AnalysisPlayerTest, ElevenFailedReadsEndASeekAndTenDoNot)
{
    // The two counts stand on either side of the limit: ten failed reads within one seek are
    // borne, the eleventh ends it.
    for (const int failures : { 10, 11 }) {
        SCOPED_TRACE(failures);
        // The seek to frame 45 starts reading at the key frame 30.
        OpenSim(90, 30.0, [failures](SimFrameSource& source) {
            // With ten failures frames 30 to 39 cannot be read, which still leaves 40 to 45 to
            // reach the target. With eleven, frame 40 fails too.
            for (int frame = 30; frame < 30 + failures; ++frame)
                source.FailReadAt(frame, MediaResults::Fail);
        });
        LogCapture log;
        const AnalysisProbe::Report report = mProbe->Run(QStringLiteral("seek 1.5"));
        EXPECT_EQ(report.mState, IVideoPlayer::Stopped);
        if (failures == 10) {
            EXPECT_EQ(report.mFrame, 45);
            EXPECT_EQ(log.Count(QString::fromLatin1(SeekFailure)), 0);
        } else {
            // A seek given up leaves the picture and time of before, here frame 0 from opening.
            EXPECT_EQ(report.mFrame, 0);
            EXPECT_DOUBLE_EQ(report.mTime, 0.0);
            // 80004005 is the failure code in hexadecimal. One line is logged for the whole seek,
            // not one for each failed read.
            EXPECT_EQ(log.Count(QStringLiteral("Failed 80004005 ") + QString::fromLatin1(SeekFailure)), 1);
            // A mark left set would make later ticks wait for a paint of a frame that never came.
            EXPECT_FALSE(Player().GetFrameInFlight());
        }
    }
}

// The sound of the file goes on past its last picture: a time past that picture shows it.
TEST_F(AnalysisPlayerTest, ASeekPastTheLastFrameOfAnOverlongFileShowsTheLastFrame)
{
    OpenMovie("overlong.mkv");
    LogCapture log;
    QSignalSpy totals(&Player(), &IVideoPlayer::TotalTimeChanged);
    // The file as opened ends at 24 / 30 = 0.8 s, so 9 s is first held to a time that has no
    // picture.
    const QVector<AnalysisProbe::Report> reports = mProbe->RunAll({ QStringLiteral("seek 9"),
        QStringLiteral("prev"), QStringLiteral("next"), QStringLiteral("seek 0.75") });
    // The step forward from 19 stays on 19. The seek to 0.75 s would be frame 22 or 23, also past
    // the last picture, and shows 19 again.
    const int expected[] = { 19, 18, 19, 19 };
    ASSERT_EQ(reports.size(), 4);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(reports[step].mFrame, expected[step]);
        // Matroska stamps whole milliseconds.
        EXPECT_NEAR(reports[step].mTime, expected[step] / 30.0, 1e-3);
    }
    // The last frame is the end now.
    EXPECT_NEAR(Player().GetDuration(), 19 / 30.0, 1e-3);
    // The first seek finds the true end and corrects the duration; the later commands must not
    // announce it again.
    EXPECT_EQ(totals.count(), 1);
    EXPECT_EQ(log.Count(QString::fromLatin1(SeekFailure)), 0);
    // Going back to frame 0 first makes the data time really bring up frame 19 instead of finding
    // it on show.
    mProbe->Run(QStringLiteral("seek 0"));
    Player().SetTimeFromData(9.0);
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->Show()), 19);
    EXPECT_NEAR(Player().GetPosition(), 19 / 30.0, 1e-3);
}

TEST_F(AnalysisPlayerTest, ADataTimeWhoseFrameCannotBeReadLeavesThePosition)
{
    // Every read from the key frame 30 on fails: frame 45 cannot be shown.
    OpenSim(90, 30.0, [](SimFrameSource& source) {
        for (int frame = 30; frame < 30 + MFVideoPlayerSrcReader::MaxFailedReads; ++frame)
            source.FailReadAt(frame, MediaResults::Fail);
    });
    // Frame 15 is reached from the key frame 0, clear of the failing reads, and gives the later
    // checks a position other than the start.
    EXPECT_EQ(mProbe->Run(QStringLiteral("seek 0.5")).mFrame, 15);
    LogCapture log;
    Player().SetTimeFromData(1.5);
    EXPECT_EQ(log.Count(QString::fromLatin1(SeekFailure)), 1);
    // The painted picture and the position have to stay together: neither may move to 1.5 s when
    // its frame could not be read.
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->Show()), 15);
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 0.5);
}

TEST_F(AnalysisPlayerTest, OpeningTheSameFileAgainDoesNothingAndAnEmptyNameClears)
{
    OpenMovie("gop.mp4");
    mProbe->Run(QStringLiteral("seek 1"));
    QSignalSpy states(&Player(), &IVideoPlayer::StateChanged);
    // The player keeps its source with native separators, so the same path with forward slashes
    // still has to count as the open file. Reopening would change the state and lose the position
    // of 1 s.
    Player().SlotSetPlaybackSource(QDir::fromNativeSeparators(AnalysisMovies::Path("gop.mp4")));
    EXPECT_EQ(states.count(), 0);
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 1.0);
    // An empty name acts as clear does: state, source, picture and previous frame time all go back
    // to empty.
    Player().SlotSetPlaybackSource(QString());
    EXPECT_EQ(Player().GetState(), IVideoPlayer::Empty);
    EXPECT_TRUE(Player().GetPlaybackSource().isEmpty());
    EXPECT_TRUE(Player().IsFrameBlank());
    EXPECT_DOUBLE_EQ(Player().GetPreviousFrameTime(), 0.0);
}

TEST_F(AnalysisPlayerTest, AFileWithoutPicturesOrNoFileFailsToOpen)
{
    // The first file exists but holds only sound, the second does not exist. Both have to end in
    // the same state with the same error code.
    for (const QString& path : { AnalysisMovies::Path("sound.wav"), AnalysisMovies::Path("missing.mp4") }) {
        SCOPED_TRACE(qPrintable(path));
        mProbe.reset();
        mProbe = std::make_unique<AnalysisProbe>();
        LogCapture log;
        mProbe->Open(path);
        EXPECT_EQ(Player().GetState(), IVideoPlayer::FatalError);
        EXPECT_EQ(Player().GetErrorCode(), 13);
        // The name is kept after the failure, in native separators.
        EXPECT_EQ(Player().GetPlaybackSource(), QDir::toNativeSeparators(path));
        EXPECT_EQ(
            log.Count(QStringLiteral("OrvikVideo::MFVideoPlayerSrcReader::SlotSetPlaybackSource failed ")),
            1);
        // Stepping a failed player reads nothing.
        Player().SlotNextFrame();
        Player().SlotSetCurrentTime(500);
        // The text ends in the middle of a method name, so it matches the log lines of each player
        // method that begins with Request.
        EXPECT_EQ(log.Count(QStringLiteral("OrvikVideo::MFVideoPlayerSrcReader::Request")), 0);
    }
}

TEST_F(AnalysisPlayerTest, AFrameSourceThatCannotBeMadeIsOutOfMemory)
{
    // The factory returns null, which has to give an error code different from that of a file that
    // cannot be read.
    mProbe = std::make_unique<AnalysisProbe>([] { return std::unique_ptr<FrameSource>(); });
    mProbe->Open(QStringLiteral("/movies/none.avi"));
    EXPECT_EQ(Player().GetState(), IVideoPlayer::FatalError);
    EXPECT_EQ(Player().GetErrorCode(), 3);
}

TEST_F(AnalysisPlayerTest, AHalfTurnMirrorsTheFrameImageAndAQuarterTurnIsPaintedTurned)
{
    OpenMovie("turned180.mp4");
    EXPECT_EQ(Player().GetRotation(), 180);
    // 0.1667 x 30 is just over 5, so frame 5 of the ten is shown.
    mProbe->Run(QStringLiteral("seek 0.1667"));
    const QImage image = Player().GetFrameImage(Player().GetPosition());
    ASSERT_EQ(image.size(), QSize(640, 480));
    // The file's bottom right is the image's top left.
    const QTransform halfTurn(-1, 0, 0, -1, 639, 479);
    // The transform sends x to 639 - x and y to 479 - y, so the pixel at 0, 0 of the stored frame
    // is looked for at 639, 479.
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(image, halfTurn), 5);
    // Read without the transform, the index is not found and -1 comes back, which shows that the
    // image itself was turned.
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(image), -1);
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->LastImage(), halfTurn), 5);

    OpenMovie("turned90.mp4");
    EXPECT_EQ(Player().GetRotation(), 90);
    EXPECT_EQ(Player().GetDisplaySize(), QSize(480, 640));
    mProbe->Run(QStringLiteral("seek 0.1667"));
    // The converted image stays as stored; the front end's image and the painting turn it.
    const QTransform quarterTurn = QImage::trueMatrix(QTransform().rotate(90), 640, 480);
    // A bare rotation by 90 degrees moves the frame to negative x. trueMatrix adds the shift that
    // brings the 480 x 640 result back to the origin.
    EXPECT_EQ(Player().GetFrameImage(Player().GetPosition()).size(), QSize(480, 640));
    EXPECT_EQ(
        TestMovieWriter::ImageFrameIndex(Player().GetFrameImage(Player().GetPosition()), quarterTurn), 5);
    ASSERT_EQ(mProbe->LastImage().size(), QSize(480, 640));
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->LastImage(), quarterTurn), 5);
}

TEST_F(AnalysisPlayerTest, FramesOfAnotherSizeAreDroppedWithOneLogLine)
{
    // Frames 0 and 1 keep the size the movie was opened with; from frame 2 on they differ from it.
    OpenSim(90, 30.0, [](SimFrameSource& source) { source.ResizeFramesFrom(2, QSize(640, 480)); });
    LogCapture log;
    EXPECT_EQ(mProbe->Run(QStringLiteral("next")).mFrame, 1);
    for (int step = 0; step < 3; ++step) {
        // The mark is set by hand, as if a frame were waiting for its paint. A dropped frame is
        // never painted, so the player itself has to clear the mark, as checked after the seek.
        Player().SetFrameInFlight(true);
        const AnalysisProbe::Report report = mProbe->Run(QStringLiteral("next"));
        EXPECT_EQ(report.mFrame, 1);
        // The position stays with the picture on show, although the reader has moved on.
        EXPECT_NEAR(report.mTime, 1 / 30.0, 1e-7);
    }
    Player().SetFrameInFlight(true);
    mProbe->Run(QStringLiteral("seek 2"));
    EXPECT_FALSE(Player().GetFrameInFlight());
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->LastImage()), 1);
    // Three steps and a seek meet frames of the wrong size, yet the log has one line for the
    // movie.
    EXPECT_EQ(log.Count(QStringLiteral("a frame of 640 x 480 in a movie of 528 x 160 is dropped")), 1);
    // Dropping a frame is not a failed read, so no request may log an error.
    EXPECT_EQ(log.Count(QStringLiteral("OrvikVideo::MFVideoPlayerSrcReader::Request")), 0);
}

// Records the frames the player offers for filtering and, while asked to, inverts them.
struct FilterListener : ZEventHandlerHost
{
    // The frame number is read before the inversion, so mFrames records the frame as it was
    // offered. Replacing mPixmap in the arguments hands the filtered picture back to the player.
    void OnFilteredImageRequest(IVideoPlayer&, FilteredImageRequestEventArgs& arguments)
    {
        mFrames << TestMovieWriter::ImageFrameIndex(arguments.mPixmap.toImage());
        if (mInvert) {
            QImage image = arguments.mPixmap.toImage();
            image.invertPixels();
            arguments.mPixmap = QPixmap::fromImage(image);
        }
    }
    // One entry for each request, in order, so its size is also the number of times the player
    // asked.
    QVector<int> mFrames;
    bool mInvert = false;
};

// The index of the painted picture read after undoing an inversion.
int InvertedFrameIndex(QImage image, const QTransform& frameToImage = QTransform())
{
    // Inverting twice gives the first picture back, so the index can be read only if the painted
    // picture was inverted exactly once.
    image.invertPixels();
    return TestMovieWriter::ImageFrameIndex(image, frameToImage);
}

TEST_F(AnalysisPlayerTest, EveryShownFrameIsPaintedAsItsListenersFilteredIt)
{
    OpenSim();
    FilterListener listener;
    listener.mInvert = true;
    Player().FilteredImageRequest.AddHandler(
        ZTwoArgDelegate(&listener, &FilterListener::OnFilteredImageRequest));
    const QStringList steps = { QStringLiteral("seek 1.5"), QStringLiteral("next"), QStringLiteral("prev") };
    const int expected[] = { 45, 46, 45 };
    for (int step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(qPrintable(steps[step]));
        mProbe->Run(steps[step]);
        // value gives 0 when the entry is missing, so a request that never came fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(listener.mFrames.value(step), expected[step]);
        EXPECT_EQ(InvertedFrameIndex(mProbe->LastImage()), expected[step]);
        // The frame image stays as read: tracking sees the movie, not the filtered look.
        EXPECT_EQ(
            TestMovieWriter::ImageFrameIndex(Player().GetFrameImage(Player().GetPosition())), expected[step]);
    }
    // Three steps give three requests: the paints use the filtered picture and do not ask again.
    EXPECT_EQ(listener.mFrames.size(), 3);
}

TEST_F(AnalysisPlayerTest, ARefreshFiltersTheFrameOnShowAgainFromTheFrameAsRead)
{
    OpenSim();
    FilterListener listener;
    Player().FilteredImageRequest.AddHandler(
        ZTwoArgDelegate(&listener, &FilterListener::OnFilteredImageRequest));
    // The first showing passes the listener unchanged, so the picture can be read directly.
    mProbe->Run(QStringLiteral("seek 1.5"));
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->LastImage()), 45);
    // Two refreshes while on: each inverts the frame as read, so the picture stays inverted.
    listener.mInvert = true;
    for (int refresh = 0; refresh < 2; ++refresh) {
        Player().UpdateOverlay();
        EXPECT_EQ(InvertedFrameIndex(mProbe->Show()), 45) << refresh;
    }
    // With inversion off, the refresh has to bring the plain frame back, which works only if the
    // frame as read was kept beside the filtered one.
    listener.mInvert = false;
    Player().UpdateOverlay();
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->Show()), 45);
    // The seek and three refreshes make four requests. Each entry reads as 45 although two of the
    // pictures were inverted afterwards, so none was offered in filtered form.
    EXPECT_EQ(listener.mFrames, QVector<int>({ 45, 45, 45, 45 }));
    // A cleared player offers nothing on a refresh.
    Player().clear();
    Player().UpdateOverlay();
    EXPECT_EQ(listener.mFrames.size(), 4);
}

struct TurnCase
{
    // mFrameToImage maps a pixel of the stored frame to its place in the painted picture.
    const char* mMovie;
    QTransform mFrameToImage;
};

// A filtered picture is painted in the same turn as an unfiltered one.
TEST_F(AnalysisPlayerTest, AFilteredTurnedMovieIsPaintedInItsTurn)
{
    const TurnCase cases[] = {
        { "turned180.mp4", QTransform(-1, 0, 0, -1, 639, 479) },
        { "turned90.mp4", QImage::trueMatrix(QTransform().rotate(90), 640, 480) },
    };
    for (const TurnCase& turn : cases) {
        SCOPED_TRACE(turn.mMovie);
        // OpenMovie makes a new player for each case, so each round's listener hears only its own
        // movie.
        OpenMovie(turn.mMovie);
        FilterListener listener;
        listener.mInvert = true;
        Player().FilteredImageRequest.AddHandler(
            ZTwoArgDelegate(&listener, &FilterListener::OnFilteredImageRequest));
        mProbe->Run(QStringLiteral("seek 0.1667"));
        EXPECT_EQ(listener.mFrames.size(), 1);
        // Both conditions have to hold at once: the inversion is undone first, then the index is
        // looked for through the turn.
        EXPECT_EQ(InvertedFrameIndex(mProbe->LastImage(), turn.mFrameToImage), 5);
    }
}

// The message's opaque white box covers the middle of the grey picture: a white pixel on the middle
// row while it shows, none once it has faded.
int WhitePixelsOnTheMiddleRow(const QImage& image)
{
    int white = 0;
    // The middle row crosses the message's box, so one row is enough to tell whether it shows.
    const int row = image.height() / 2;
    for (int x = 0; x < image.width(); ++x)
        white += QColor(image.pixel(x, row)) == QColor(Qt::white) ? 1 : 0;
    return white;
}

TEST_F(AnalysisPlayerTest, TheStartMessageShowsFor26PaintsAndFadesOver24)
{
    // The message as the program's start-up sets it from the text table.
    QFile texts(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    // Without the table there would be no message to look for, so the test stops here instead of
    // failing at each later check.
    ASSERT_TRUE(texts.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
    // The text is set on the class, not on one player, and before the movie is opened.
    ZVideoPlayer::SetNoVideoText(ZResourceManager::GetString(10371));
    OpenMovie("gop.mp4");
    mProbe->Run(QStringLiteral("seek 1.5"));
    // Opening and the seek painted twice.
    EXPECT_EQ(Player().GetMessageFade(), 192);
    const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR", QDir::tempPath());
    // The pictures are saved only when the variable is set; the temporary folder is merely the
    // default value and is not written to.
    if (qEnvironmentVariableIsSet("VELMARIN_SCREENSHOT_DIR"))
        EXPECT_TRUE(
            mProbe->LastImage().save(QDir(folder).filePath(QStringLiteral("analysis-frame45-message.png"))));
    // The message must leave the index blocks free, so that the frame can be read while it shows.
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->LastImage()), 45);
    EXPECT_GT(WhitePixelsOnTheMiddleRow(mProbe->LastImage()), 20);
    // Paints 1 and 2 are already done. The message lasts 26 + 24 = 50 paints, so 60 go past its
    // end.
    for (int paint = 3; paint <= 60; ++paint) {
        // Paint 26 is the last with the opaque box. From paint 27 the box is mixed with the grey
        // behind it, so no pixel is pure white any more although the message can still be seen.
        const QImage image = mProbe->Show();
        if (paint == 26)
            EXPECT_GT(WhitePixelsOnTheMiddleRow(image), 20);
        if (paint == 27)
            EXPECT_EQ(WhitePixelsOnTheMiddleRow(image), 0);
    }
    EXPECT_EQ(Player().GetMessageFade(), 0);
    EXPECT_EQ(WhitePixelsOnTheMiddleRow(mProbe->LastImage()), 0);
    // The centre of the 640 x 480 picture, where the box was, has to be the movie's grey again.
    // The tolerance of 8 allows for what encoding and colour conversion change.
    const QColor middle(mProbe->LastImage().pixel(320, 240));
    EXPECT_NEAR(middle.green(), 130, 8);
    if (qEnvironmentVariableIsSet("VELMARIN_SCREENSHOT_DIR"))
        EXPECT_TRUE(
            mProbe->LastImage().save(QDir(folder).filePath(QStringLiteral("analysis-frame45-faded.png"))));
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->LastImage()), 45);
}

TEST_F(AnalysisPlayerTest, PausingEndsTheStartMessage)
{
    OpenSim();
    Player().pause();
    EXPECT_EQ(Player().GetState(), IVideoPlayer::Paused);
    // A message ended by pausing leaves -1, while one that has faded out leaves 0.
    EXPECT_EQ(Player().GetMessageFade(), -1);
    // The paint after the pause must not bring the message back.
    EXPECT_EQ(WhitePixelsOnTheMiddleRow(mProbe->Show()), 0);
}

} // namespace
