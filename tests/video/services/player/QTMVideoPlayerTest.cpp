/*
 * Plays real movie files through the media back end and judges the result by the picture: the
 * movies carry their frame number as light and dark blocks, which the tests read back from the
 * shown image. The movies are written once for the suite into a temporary folder, while each test
 * gets a new player. Playback is asynchronous, so the tests wait with a running event loop for a
 * state or a frame number before they go on. The final test needs no movie and checks a plain
 * calculation.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/TestMovieWriter.h"

#include "framework/core/settings/ZSettings.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/VideoFormat.h"
#include "video/services/ZVideoFrameEvent.h"
#include "video/services/player/QTMVideoPlayer.h"
#include "video/services/player/QTMVideoSurface.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {
using OrvikVideo::IVideoPlayer;
using OrvikVideo::QTMVideoPlayer;
using State = IVideoPlayer::VPlayerState;

// The tests count on 30 frames filling about one second, so frame n starts at n / 30 s: 500 ms is
// frame 15.
constexpr int MovieFrames = 30;
// Generous for a loaded machine; the waits end as soon as the condition holds.
constexpr int WaitMs = 15000;

// The index the movie writer drew into the top rows: one block per bit, light for 1; -1 when the
// places hold no blocks (a frame shown upside down, mirrored, sheared or not at all).
int ImageIndex(const QImage& image)
{
    // Also catches the null image of a player that has no frame yet, and keeps the pixel reads
    // below inside the picture.
    if (image.width() < TestMovieWriter::IndexWidth || image.height() < TestMovieWriter::IndexHeight)
        return -1;
    int index = 0;
    for (int bit = 0; bit < TestMovieWriter::IndexBits; ++bit) {
        // Blocks are 64 pixels apart, and each is read 16 pixels in from its left edge: bit 0 at x
        // = 32, bit 1 at x = 96, all in row 32.
        const int grey = qGray(image.pixel(16 + bit * 64 + 16, 32));
        // Above 190 is a 1, up to 60 a 0, and the greys between mean that no block is there. Light
        // blocks at bits 0 to 3 give 1 + 2 + 4 + 8 = 15. A wholly black picture reads as 0, not as
        // -1.
        if (grey > 190)
            index |= 1 << bit;
        else if (grey > 60)
            return -1;
    }
    return index;
}

class QTMVideoPlayerTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so tests share these files and must not change
    // them.
    static void SetUpTestSuite()
    {
        // Has to come first, since Path() builds on this folder.
        sFolder = std::make_unique<QTemporaryDir>();
        // The texts are static and so shared by all players; the suite's teardown empties them
        // again. The %1 is the place of the message.
        OrvikVideo::ZVideoPlayer::SetErrorText(QStringLiteral("The movie cannot be shown: %1"));
        OrvikVideo::ZVideoPlayer::SetErrorLinkText(QStringLiteral("Help"));
        TestMovieWriter::Movie movie;
        movie.mFrames = MovieFrames;
        QString error;
        ASSERT_TRUE(TestMovieWriter::Write(Path("clip.avi"), movie, &error)) << qPrintable(error);
        movie.mWidth = 641;
        movie.mHeight = 481;
        movie.mFrames = 3;
        ASSERT_TRUE(TestMovieWriter::Write(Path("odd.avi"), movie, &error)) << qPrintable(error);
        // Starts again from the defaults, so that the odd size and the three frames do not carry
        // over.
        movie = TestMovieWriter::Movie();
        movie.mFrames = MovieFrames;
        movie.mContainer = QStringLiteral("mp4");
        movie.mCodec = TestMovieWriter::Mpeg4;
        // A key frame at 0, 10 and 20 leaves the frames 14 to 16 that the tests ask for between
        // key frames, where an exact seek is harder than a jump to the nearest key frame.
        movie.mKeyFrameInterval = 10;
        ASSERT_TRUE(TestMovieWriter::Write(Path("clip.mp4"), movie, &error)) << qPrintable(error);
        // H.264 where GStreamer has an encoder, made from the AVI so that it carries the index; without
        // B-frames, which mp4mux would shift the frame times for.
        QProcess::execute(QStringLiteral("gst-launch-1.0"),
            { QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + Path("clip.avi"),
                QStringLiteral("!"), QStringLiteral("avidemux"), QStringLiteral("!"),
                QStringLiteral("jpegdec"), QStringLiteral("!"), QStringLiteral("videoconvert"),
                QStringLiteral("!"), QStringLiteral("video/x-raw,format=I420"), QStringLiteral("!"),
                QStringLiteral("x264enc"), QStringLiteral("key-int-max=10"), QStringLiteral("bframes=0"),
                QStringLiteral("!"), QStringLiteral("mp4mux"), QStringLiteral("!"),
                QStringLiteral("filesink"), QStringLiteral("location=") + Path("h264.mp4") });
        // Text under a movie's file extension, so that the failure has to come from the content.
        // The file is closed when this function returns, before a test opens it.
        QFile text(Path("notes.avi"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("This is a text file, not a movie.\n").repeated(200));
    }
    static void TearDownTestSuite()
    {
        OrvikVideo::ZVideoPlayer::SetErrorText(QString());
        OrvikVideo::ZVideoPlayer::SetErrorLinkText(QString());
        sFolder.reset();
    }
    static QString Path(const char* name) { return sFolder->filePath(QString::fromLatin1(name)); }

    void SetUp() override { mPlayer = std::make_unique<QTMVideoPlayer>(); }

    int ShownIndex() { return ImageIndex(mPlayer->GetFramePixmap().toImage()); }

    bool WaitForIndex(int index)
    {
        // Handles events while it polls, without which no frame event would reach the player.
        // Returns false once the time is up.
        return QTest::qWaitFor([&] { return ShownIndex() == index; }, WaitMs);
    }

    // Loads the movie and waits until its first frame stands paused at 0.
    void Load(const char* name = "clip.avi")
    {
        mPlayer->SlotSetPlaybackSource(Path(name));
        // A failed ASSERT only leaves this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE. The count of converted frames is part of the
        // condition because index 0 alone does not tell the first frame from a black picture.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return mPlayer->GetState() == State::Paused && mPlayer->GetConvertedFrameCount() > 0; },
            WaitMs))
            << "state " << mPlayer->GetState();
        ASSERT_TRUE(WaitForIndex(0)) << "shown " << ShownIndex();
    }

    bool WaitForState(State state)
    {
        return QTest::qWaitFor([&] { return mPlayer->GetState() == state; }, WaitMs);
    }

    static std::unique_ptr<QTemporaryDir> sFolder;
    std::unique_ptr<QTMVideoPlayer> mPlayer;
};

std::unique_ptr<QTemporaryDir> QTMVideoPlayerTest::sFolder;

TEST_F(QTMVideoPlayerTest, ALoadShowsTheFirstFramePausedAtZeroAndSeeksAndStepsLandOnExactFrames)
{
    // Begins before the load, as the line looked for is written during it.
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_TRUE(log.Contains(QStringLiteral("Paused pos=0.000")));
    EXPECT_DOUBLE_EQ(mPlayer->GetPosition(), 0.0);
    EXPECT_EQ(mPlayer->GetVideoSize(), QSize(640, 480));
    // The tolerance is a little more than one frame, 1 / 30 s = 0.033 s.
    EXPECT_NEAR(mPlayer->GetDuration(), 1.0, 0.04);
    // The priming play is muted by the back end only.
    EXPECT_FALSE(mPlayer->IsMuted());
    // Once the load has settled, the media player's own muting must be off again too, or the movie
    // would play without sound.
    EXPECT_FALSE(mPlayer->MediaPlayer()->isMuted());

    mPlayer->SlotSetCurrentTime(500);
    EXPECT_TRUE(WaitForIndex(15)) << "shown " << ShownIndex();
    EXPECT_EQ(mPlayer->GetState(), State::Paused);
    EXPECT_DOUBLE_EQ(mPlayer->GetPosition(), 0.5);

    mPlayer->SlotSetCurrentTime(0);
    ASSERT_TRUE(WaitForIndex(0));
    for (int frame = 1; frame <= 14; ++frame) {
        mPlayer->SlotNextFrame();
        // Each step is waited for before the next one, so a step that skips or repeats a frame
        // fails at its own number.
        ASSERT_TRUE(WaitForIndex(frame)) << "step " << frame << " shows " << ShownIndex();
    }
    mPlayer->SlotPreviousFrame();
    EXPECT_TRUE(WaitForIndex(13)) << "shown " << ShownIndex();

    // The last frame: a step forward stays there.
    mPlayer->SlotSetCurrentTime(967);
    // Frame 29 starts at 29 / 30 s = 966.7 ms, so 967 is the first whole millisecond inside the
    // last frame.
    ASSERT_TRUE(WaitForIndex(MovieFrames - 1)) << "shown " << ShownIndex();
    const double last = mPlayer->GetPosition();
    mPlayer->SlotNextFrame();
    EXPECT_DOUBLE_EQ(mPlayer->GetPosition(), last);
    EXPECT_EQ(ShownIndex(), MovieFrames - 1);
    // The surface counts the frames presented to it and the player those it converted, so the
    // second count can fall behind the first but never pass it.
    EXPECT_LE(mPlayer->GetConvertedFrameCount(), qint64(mPlayer->Surface()->GetFrameCount()));
}

// The index read from a painting of the player at its video size, at the places where a true
// rotation by the degrees puts the blocks.
int PaintedIndex(QTMVideoPlayer& player, int degrees)
{
    player.SetRotation(degrees);
    // Read after the rotation is set, since the places used below for 90 and 270 degrees belong to
    // a picture 480 wide and 640 high.
    const QSize size = player.GetVideoSize();
    player.resize(size);
    QImage painted(size, QImage::Format_ARGB32);
    painted.fill(Qt::black);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&painted);
        player.paint(&painter, nullptr, nullptr);
    }
    // The size of the unrotated movie; the places are worked out from it for all four rotations.
    const int width = 640;
    const int height = 480;
    int index = 0;
    for (int bit = 0; bit < TestMovieWriter::IndexBits; ++bit) {
        const QPoint source(16 + bit * 64 + 16, 32);
        // Bit 0 lies at (32, 32) in the upright frame. It moves to (447, 32) at 90 degrees, (607,
        // 447) at 180 and (32, 607) at 270.
        const QPoint place = degrees == 90 ? QPoint(height - 1 - source.y(), source.x())
            : degrees == 180               ? QPoint(width - 1 - source.x(), height - 1 - source.y())
            : degrees == 270               ? QPoint(source.y(), width - 1 - source.x())
                                           : source;
        const int grey = qGray(painted.pixel(place));
        if (grey > 190)
            index |= 1 << bit;
        else if (grey > 60)
            return -1;
    }
    return index;
}

TEST_F(QTMVideoPlayerTest, TheMoviesRotationTurnsTheUprightFrameWhenPainted)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    mPlayer->SlotSetCurrentTime(500);
    // Frame 15 and not frame 0, because a canvas left black would read as 0 and pass for the first
    // frame.
    ASSERT_TRUE(WaitForIndex(15));
    for (const int degrees : { 0, 90, 180, 270 })
        EXPECT_EQ(PaintedIndex(*mPlayer, degrees), 15) << degrees << " degrees";
}

TEST_F(QTMVideoPlayerTest, WithTheVideoItemTheProbedFramesFillTheFrameImage)
{
    {
        // Stored before the player is made again, as the one from SetUp was built without this
        // setting.
        ZSettings settings;
        settings.setValue(OrvikVideo::VideoBackendKeys::VideoRenderingMethod, 1);
    }
    mPlayer = std::make_unique<QTMVideoPlayer>();
    {
        ZSettings settings;
        // Taken out as soon as the player exists, so that players of later tests are built with
        // the default again.
        settings.remove(OrvikVideo::VideoBackendKeys::VideoRenderingMethod);
    }
    ASSERT_TRUE(mPlayer->IsItemMode());
    mPlayer->SlotSetPlaybackSource(Path("clip.avi"));
    ASSERT_TRUE(WaitForState(State::Paused)) << "state " << mPlayer->GetState();
    EXPECT_TRUE(WaitForIndex(0)) << "shown " << ShownIndex();
    mPlayer->SlotSetCurrentTime(500);
    EXPECT_TRUE(WaitForIndex(15)) << "shown " << ShownIndex();
}

TEST_F(QTMVideoPlayerTest, PlayingRunsToTheEndAndPausesThereAndPlayingAgainStartsAtZero)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    QSignalSpy positions(mPlayer.get(), &IVideoPlayer::PositionChanged);
    mPlayer->play();
    ASSERT_TRUE(WaitForState(State::Playing));
    // Frame steps are refused while playing.
    const double playing = mPlayer->GetPosition();
    mPlayer->SlotNextFrame();
    mPlayer->SlotPreviousFrame();
    // The movie runs on between the two readings, so the position may move a little; the steps
    // must not throw it far.
    EXPECT_LT(std::abs(mPlayer->GetPosition() - playing), 0.2);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mPlayer->GetState() != State::Playing && mPlayer->IsAtEnd(); }, WaitMs))
        << "state " << mPlayer->GetState() << " at " << mPlayer->GetPosition();
    EXPECT_GT(positions.count(), 1);
    EXPECT_TRUE(mPlayer->GetState() == State::Paused || mPlayer->GetState() == State::Stopped)
        << mPlayer->GetState();

    // Captured only from here on, so the line about going to the beginning has to come from the
    // second play.
    LogCapture log;
    const qint64 end = qint64(mPlayer->GetDuration() * 1000);
    mPlayer->play();
    EXPECT_TRUE(log.Contains(QStringLiteral("Going to beginning")));
    // A report the media player sent from the end before it took the seek to the start, as it comes
    // now and then: it must not put the movie back at its end.
    emit mPlayer->MediaPlayer()->positionChanged(end - 30);
    // The made-up report lies about 30 ms before the end, near 0.97 s, so a player that believed
    // it would be well past 0.5.
    EXPECT_LT(mPlayer->GetPosition(), 0.5) << "a stale report moved the movie";
    ASSERT_TRUE(WaitForState(State::Playing));
    EXPECT_LT(mPlayer->GetPosition(), 0.5);
    mPlayer->pause();
    EXPECT_TRUE(WaitForState(State::Paused));
}

TEST_F(QTMVideoPlayerTest, MpegFourAndHTwoSixFourMoviesSeekAndStepToExactFrames)
{
    for (const char* name : { "clip.mp4", "h264.mp4" }) {
        SCOPED_TRACE(name);
        if (!QFile::exists(Path(name))) {
            // No H.264 encoder in this GStreamer.
            continue;
        }
        // A new player for each movie, so the second starts with nothing left from the first.
        mPlayer = std::make_unique<QTMVideoPlayer>();
        ASSERT_NO_FATAL_FAILURE(Load(name));
        mPlayer->SlotSetCurrentTime(500);
        EXPECT_TRUE(WaitForIndex(15)) << "shown " << ShownIndex();
        mPlayer->SlotNextFrame();
        EXPECT_TRUE(WaitForIndex(16)) << "shown " << ShownIndex();
        mPlayer->SlotPreviousFrame();
        mPlayer->SlotPreviousFrame();
        // Two steps back without a wait between them: from 16 they must add up to 14, even if
        // frame 15 was never shown.
        EXPECT_TRUE(WaitForIndex(14)) << "shown " << ShownIndex();
    }
}

TEST_F(QTMVideoPlayerTest, AnOddSizedMovieShowsUnshearedWithNeutralRightAndBottomEdges)
{
    ASSERT_NO_FATAL_FAILURE(Load("odd.avi"));
    const QImage image = mPlayer->GetFramePixmap().toImage();
    // An ASSERT, as the places read below reach the last column, 640, and the last row, 480.
    ASSERT_EQ(image.size(), QSize(641, 481));
    // The movie is grey but for the index blocks: colour at the last column or row is a fringe.
    for (const QPoint& place : { QPoint(640, 100), QPoint(640, 480), QPoint(320, 480), QPoint(639, 479) }) {
        const QColor colour = image.pixelColor(place);
        // Neutral grey has equal red, green and blue; 12 levels leave room for compression. The
        // third check holds the brightness near 128, which an edge left black would miss.
        EXPECT_NEAR(colour.red(), colour.green(), 12) << place.x() << "," << place.y();
        EXPECT_NEAR(colour.blue(), colour.green(), 12) << place.x() << "," << place.y();
        EXPECT_NEAR(colour.green(), 128, 20) << place.x() << "," << place.y();
    }
}

TEST_F(QTMVideoPlayerTest, ATextFileEndsInAFormatErrorWithItsTextAndTheLink)
{
    mPlayer->SlotSetPlaybackSource(Path("notes.avi"));
    ASSERT_TRUE(WaitForState(State::FatalError)) << "state " << mPlayer->GetState();
    EXPECT_EQ(mPlayer->GetErrorCode(), 13);
    const QString shown = mPlayer->GetErrorDocument().toPlainText();
    // Checked first, because every text contains the empty string and the next line would then
    // prove nothing.
    EXPECT_FALSE(mPlayer->MediaPlayer()->errorString().isEmpty());
    EXPECT_TRUE(shown.contains(mPlayer->MediaPlayer()->errorString())) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(OrvikVideo::ZVideoPlayer::ErrorLinkText())) << qPrintable(shown);
    // The failed source stays readable after the error.
    EXPECT_EQ(mPlayer->GetPlaybackSource(), Path("notes.avi"));

    // A movie given afterwards plays.
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(mPlayer->GetErrorCode(), 0);
}

TEST_F(QTMVideoPlayerTest, AMissingFileIsReloadedOnceAndThenEndsInFatalError)
{
    LogCapture log;
    mPlayer->SlotSetPlaybackSource(Path("gone.avi"));
    ASSERT_TRUE(WaitForState(State::FatalError)) << "state " << mPlayer->GetState();
    // One error for the first try and one for the reload. A third would mean that the player keeps
    // trying.
    EXPECT_EQ(log.Count(QStringLiteral("QTMVP: media error")), 2)
        << qPrintable(log.Lines().join(QLatin1Char(10)));
    EXPECT_EQ(mPlayer->GetErrorCode(), 5);
    EXPECT_TRUE(mPlayer->GetErrorDocument().toPlainText().contains(mPlayer->MediaPlayer()->errorString()));
    // Nothing is left loading that could fail again.
    EXPECT_TRUE(mPlayer->MediaPlayer()->media().isNull());
}

TEST_F(QTMVideoPlayerTest, FrameEventsOfAnotherSizeOrAnUnreadFormatLeaveTheImage)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const QImage before = mPlayer->GetFramePixmap().toImage();
    const qint64 converted = mPlayer->GetConvertedFrameCount();
    LogCapture log;
    const struct
    {
        const char* mName;
        QSize mSize;
        int mCode;
    } frames[] = {
        { "another size", QSize(320, 240), OrvikVideo::ZVideoFormat::RGB32 },
        { "I420, which the surface never offers", QSize(640, 480), OrvikVideo::ZVideoFormat::YUV420P },
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.mName);
        // Four bytes per pixel is enough for both rows of the table, so the frames are turned down
        // for their size or format and not for a short buffer.
        QByteArray pixels(frame.mSize.width() * frame.mSize.height() * 4, char(0x40));
        OrvikVideo::ZVideoFrameEvent event(
            QDateTime::currentDateTime(), pixels, frame.mSize, frame.mSize.width() * 4, frame.mCode, 1, 0, 0);
        // Sent, not posted: the player has handled the event when the call returns, so the checks
        // can follow at once.
        QCoreApplication::sendEvent(mPlayer.get(), &event);
        EXPECT_EQ(mPlayer->GetFramePixmap().toImage(), before);
        EXPECT_EQ(mPlayer->GetConvertedFrameCount(), converted);
    }
    // The capture spans both rows, and the message may appear only once in it.
    EXPECT_EQ(log.Count(QStringLiteral("unsupported format")), 1);
}

// Zero and negative durations give 250 ms, and so does a frame rate close to zero: 200 s gives 165
// ms at 30 frames per second but 250 ms at 0.00005. Movies of up to a second get the short 100 ms,
// while 6000 s at one frame per second gets 5000 ms.
TEST(QTMVideoPlayerRulesTest, TheNotifyIntervalFollowsDurationAndFrameRate)
{
    const struct
    {
        double mDuration;
        double mRate;
        int mInterval;
    } cases[] = {
        { 0.0, 30.0, 250 },
        { -3.0, 30.0, 250 },
        { 0.5, 30.0, 100 },
        { 1.0, 30.0, 100 },
        { 10.0, 30.0, 250 },
        { 200.0, 30.0, 165 },
        { 200.0, 0.00005, 250 },
        { 1000.0, 1.0, 250 },
        { 6000.0, 1.0, 5000 },
    };
    for (const auto& row : cases)
        EXPECT_EQ(QTMVideoPlayer::NotifyIntervalFor(row.mDuration, row.mRate), row.mInterval)
            << row.mDuration << " s at " << row.mRate;
}

} // namespace
