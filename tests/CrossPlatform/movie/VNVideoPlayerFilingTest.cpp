/*
 * Covers the way of a movie from a person's folder into the staging folder and from there into a
 * player. The first tests use ZStagingCopy alone with small or generated files: choosing a name,
 * copying in chunks, and copying on a worker while the main thread goes on. The others build a
 * display over test movies that are written once for the whole suite, file them through the
 * display, and wait for the player's state, as loading goes on after the call returns. Questions
 * and error messages are answered by a scripted asker, so a test that expects a message queues its
 * answer beforehand.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/ZStagingCopy.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/backends/ZMediaSupportProbe.h"
#include "video/services/player/IVideoPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace OrvikVideo;

namespace {

// Generous for a loaded machine; the waits end as soon as the condition holds.
constexpr int FilingWaitMs = 15000;

// A file that can't be opened gives an empty array, the same as an empty file. A comparison with
// real content therefore also fails when the file is missing.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as a failure, and the file is closed when the
// function returns, so it can be read at once.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(ZStagingCopyTest, AFileOfTheSameNameGetsAFreeNameAndTheSameFileIsNotCopiedTwice)
{
    QTemporaryDir from;
    QTemporaryDir other;
    QTemporaryDir staging;
    const QString first = from.filePath(QStringLiteral("VID_0001.mp4"));
    const QString second = other.filePath(QStringLiteral("VID_0001.mp4"));
    ASSERT_TRUE(WriteFile(first, "first movie"));
    ASSERT_TRUE(WriteFile(second, "second movie"));
    const QString target = staging.filePath(QStringLiteral("VID_0001.mp4"));

    struct Case
    {
        QString mSource;
        QString mFiled;
        QByteArray mContents;
    };
    const QString secondTarget = staging.filePath(QStringLiteral("VID_0001 (2).mp4"));
    // The order matters, as each case meets what the earlier ones filed. The name is free at
    // first; then it is taken by other content, so " (2)" is added; then the first movie is found
    // to be filed already; and last, the filed movie is itself the source.
    for (const Case& c :
        { Case { first, target, "first movie" }, Case { second, secondTarget, "second movie" },
            Case { first, target, "first movie" }, Case { target, target, "first movie" } }) {
        SCOPED_TRACE(qPrintable(c.mSource));
        QString filed;
        ASSERT_TRUE(ZStagingCopy::File(c.mSource, target, filed));
        EXPECT_EQ(filed, c.mFiled);
        EXPECT_EQ(Contents(filed), c.mContents);
    }
    // Four calls leave two files. Hidden ones are counted as well, so a temporary file left behind
    // would show.
    EXPECT_EQ(QDir(staging.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // A copy of its own, also on the same file system: the person's file changed afterwards, in place
    // as an editor may write it, leaves the filed one as it was.
    EXPECT_FALSE(ZStagingCopy::IsSameFile(first, target));
    {
        // ReadWrite doesn't cut the file, so writing five bytes turns "first movie" into "FIRST
        // movie". The block closes the file, and so writes it out, before anything is read again.
        QFile edited(first);
        ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
        ASSERT_EQ(edited.write("FIRST"), 5);
    }
    EXPECT_EQ(Contents(target), QByteArray("first movie"));
    // Changed, it is another file: filed again, it gets a name of its own.
    QString filed;
    // The plain name and " (2)" both hold other content by now, so the next free number is 3.
    ASSERT_TRUE(ZStagingCopy::File(first, target, filed));
    EXPECT_EQ(filed, staging.filePath(QStringLiteral("VID_0001 (3).mp4")));
    EXPECT_EQ(Contents(filed), QByteArray("FIRST movie"));
    // FreeTarget just names the next free place and creates nothing. A name that isn't taken comes
    // back without a number, here one without an ending.
    EXPECT_EQ(ZStagingCopy::FreeTarget(target), staging.filePath(QStringLiteral("VID_0001 (4).mp4")));
    EXPECT_EQ(ZStagingCopy::FreeTarget(staging.filePath(QStringLiteral("none"))), staging.filePath("none"));
}

TEST(ZStagingCopyTest, ACopyInChunksIsWholeOrLeavesNothing)
{
    QTemporaryDir folder;
    // The length is 9437201, an odd number, so a copy in chunks of any even size ends with a
    // partial chunk.
    QByteArray bytes(9 * 1024 * 1024 + 17, '\0');
    char* data = bytes.data();
    // The bytes run 0, 7, 14 and so on, wrapping at 256, so neighbouring bytes differ. The largest
    // product, 9437200 * 7 = 66060400, fits an int.
    for (int i = 0; i < bytes.size(); ++i)
        data[i] = char(i * 7);
    const QString source = folder.filePath(QStringLiteral("big.avi"));
    ASSERT_TRUE(WriteFile(source, bytes));
    const QString copy = folder.filePath(QStringLiteral("copy.avi"));
    ASSERT_TRUE(ZStagingCopy::CopyInChunks(source, copy));
    EXPECT_EQ(Contents(copy), bytes);
    EXPECT_FALSE(ZStagingCopy::IsSameFile(source, copy));

    // A target that cannot be written, and a source that cannot be read.
    ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("plain")), "x"));
    // "plain" is a file, so nothing can be created below it.
    EXPECT_FALSE(ZStagingCopy::CopyInChunks(source, folder.filePath(QStringLiteral("plain/inside.avi"))));
    EXPECT_FALSE(ZStagingCopy::CopyInChunks(folder.filePath(QStringLiteral("missing.avi")), copy + "2"));
    QString filed;
    EXPECT_FALSE(ZStagingCopy::File(folder.filePath(QStringLiteral("missing.avi")), copy + "3", filed));
    // The names are sorted, and the list has to match exactly: the failed calls may leave neither
    // a partial target nor a hidden temporary file.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList({ "big.avi", "copy.avi", "plain" }));
}

TEST(ZStagingCopyTest, TheWorkersCopyReportsOnTheMainThreadWhoseEventsGoOn)
{
    QTemporaryDir folder;
    QByteArray bytes(9 * 1024 * 1024, 'm');
    const QString source = folder.filePath(QStringLiteral("movie.avi"));
    ASSERT_TRUE(WriteFile(source, bytes));
    bool eventRan = false;
    // The timer is due at once but needs an event loop to fire. The flag is checked right after
    // the copy returns, so it can only be set if events were handled during the copy.
    QTimer::singleShot(0, [&eventRan] { eventRan = true; });
    QList<qint64> reports;
    bool onMainThread = true;
    const QString copy = folder.filePath(QStringLiteral("copy.avi"));
    // The function refers to local variables of this test, so a report that ran after they are
    // gone would write to dead memory. The thread flag stays false once a single report came from
    // another thread.
    ASSERT_TRUE(ZStagingCopy::CopyOnWorker(source, copy, [&](qint64 done, qint64 total) {
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        EXPECT_EQ(total, bytes.size());
        reports << done;
    }));
    EXPECT_TRUE(eventRan);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(Contents(copy), bytes);
    // Reports that came after the loop ended are dropped, never run late.
    ASSERT_FALSE(reports.isEmpty());
    // Progress may repeat a value but never goes back, and it doesn't pass the size of the file.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_LE(reports.last(), bytes.size());
    QCoreApplication::processEvents();
    const int seen = reports.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), seen);

    // The report function can be left out. A missing source gives false and leaves no target.
    EXPECT_FALSE(ZStagingCopy::CopyOnWorker(folder.filePath(QStringLiteral("none.avi")), copy + "2"));
    EXPECT_FALSE(QFileInfo::exists(copy + "2"));
}

// Gives each test a fresh display in a scene, while the two test movies are shared by the suite
// and only read.
class VNVideoPlayerFilingTest : public RecordingControllerFixture
{
protected:
    // Both movies are called test640.avi but have 60 and 45 frames, so they differ in content and
    // need two names when filed. If the first write fails, the second isn't tried, and the error
    // text is kept for SetUp to report.
    static void SetUpTestSuite()
    {
        sFolder = std::make_unique<QTemporaryDir>();
        sOtherFolder = std::make_unique<QTemporaryDir>();
        TestMovieWriter::Movie movie;
        movie.mFrames = 60;
        QString error;
        // Another movie of the same name.
        TestMovieWriter::Movie other = movie;
        other.mFrames = 45;
        sWritten = TestMovieWriter::Write(sFolder->filePath(QStringLiteral("test640.avi")), movie, &error)
            && TestMovieWriter::Write(sOtherFolder->filePath(QStringLiteral("test640.avi")), other, &error);
        sError = error;
    }
    static void TearDownTestSuite()
    {
        // Resetting the pointers deletes the folders from the disk when the suite ends, instead of
        // leaving that to the end of the program.
        sFolder.reset();
        sOtherFolder.reset();
    }
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so it has to be asked
        // for here before more is built on it.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(sWritten) << qPrintable(sError);
        ASSERT_TRUE(LoadEnglishMovieTexts());
        mDisplay = new VNVideoPlayer(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
        mScene.addItem(mDisplay);
        mDisplay->resize(660, 520);
    }
    void TearDown() override
    {
        // The display is deleted before the base teardown and before the scene, which is a member
        // and lives longer. A deleted item takes itself out of its scene, so the scene won't
        // delete it again.
        delete mDisplay;
        mDisplay = nullptr;
        RecordingControllerFixture::TearDown();
    }

    QGraphicsScene mScene;
    VNVideoPlayer* mDisplay = nullptr;
    static std::unique_ptr<QTemporaryDir> sFolder;
    static std::unique_ptr<QTemporaryDir> sOtherFolder;
    static bool sWritten;
    static QString sError;
};

std::unique_ptr<QTemporaryDir> VNVideoPlayerFilingTest::sFolder;
std::unique_ptr<QTemporaryDir> VNVideoPlayerFilingTest::sOtherFolder;
bool VNVideoPlayerFilingTest::sWritten = false;
QString VNVideoPlayerFilingTest::sError;

// The same movie filed again gives the name it already has, another one of that name gets " (2)",
// and the folder ends with two files. The duration check allows 1000 / 30 + 1 = 34.3 ms: 60 frames
// last 2000 ms, and the last one starts at 59 / 30 s = 1967 ms, 33.3 ms earlier.
TEST_F(VNVideoPlayerFilingTest, AMovieIsFiledUnderItsNameOrAFreeOneAndPlaysFromTheStagingFolder)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    const QDir videos = GetContentFolder(ContentVideos);
    QString filed;
    ASSERT_TRUE(mDisplay->CopyToStagingFolder(
        ContentVideos, sFolder->filePath(QStringLiteral("test640.avi")), filed));
    // The filed path may have native separators, while QDir gives forward slashes, so it is
    // converted before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(filed), videos.filePath(QStringLiteral("test640.avi")));
    QString second;
    ASSERT_TRUE(mDisplay->CopyToStagingFolder(
        ContentVideos, sOtherFolder->filePath(QStringLiteral("test640.avi")), second));
    EXPECT_EQ(QDir::fromNativeSeparators(second), videos.filePath(QStringLiteral("test640 (2).avi")));
    QString again;
    ASSERT_TRUE(mDisplay->CopyToStagingFolder(ContentVideos, filed, again));
    EXPECT_EQ(again, filed);
    // The first movie chosen once more is the one filed already.
    QString once;
    ASSERT_TRUE(
        mDisplay->CopyToStagingFolder(ContentVideos, sFolder->filePath(QStringLiteral("test640.avi")), once));
    EXPECT_EQ(once, filed);
    QString none;
    // An empty source is no error: the call succeeds, asks nothing and files nothing.
    EXPECT_TRUE(mDisplay->CopyToStagingFolder(ContentVideos, QString(), none));
    // A missing movie is reported and files nothing.
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    EXPECT_FALSE(
        mDisplay->CopyToStagingFolder(ContentVideos, sFolder->filePath(QStringLiteral("gone.avi")), none));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(videos.entryList(QDir::Files | QDir::Hidden).size(), 2);

    mDisplay->CreatePlayer(mDisplay->GetPage(1));
    IVideoPlayer* player = mDisplay->GetPlayer();
    ASSERT_NE(player, nullptr);
    player->SlotSetPlaybackSource(filed);
    // The wait ends with any state after loading, including an error. A movie that fails is then
    // reported with its error code by the next check and not as a timeout.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const IVideoPlayer::VPlayerState state = player->GetState();
            return state != IVideoPlayer::Empty && state != IVideoPlayer::Loading;
        },
        FilingWaitMs))
        << "state " << player->GetState();
    EXPECT_EQ(player->GetState(), IVideoPlayer::Stopped) << player->GetErrorCode();
    // The display is told to take its mode and its page from the player, as the test sets the
    // source on the player directly.
    mDisplay->UpdateDisplayMode();
    mDisplay->UpdateCurrentPage();
    EXPECT_EQ(mDisplay->GetDisplayMode(), VNVideoPlayer::DisplayModeVideo);
    EXPECT_EQ(mDisplay->CurrentPageIndex(), 1);
    // 60 frames at 30 per second; the player's duration ends at the last frame's start.
    EXPECT_NEAR(player->GetDuration() * 1000.0, 2000.0, 1000.0 / 30 + 1);
    EXPECT_EQ(player->GetPlayerChoice(), 1) << "the analysis display plays frame by frame";
}

TEST_F(VNVideoPlayerFilingTest, TheDisplayInAnalysisModeOverAMovieIsKeptAsAPicture)
{
    QString filed;
    ASSERT_TRUE(mDisplay->CopyToStagingFolder(
        ContentVideos, sFolder->filePath(QStringLiteral("test640.avi")), filed));
    mDisplay->CreatePlayer(mDisplay->GetPage(1));
    IVideoPlayer* player = mDisplay->GetPlayer();
    ASSERT_NE(player, nullptr);
    player->SlotSetPlaybackSource(filed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetState() == IVideoPlayer::Stopped; }, FilingWaitMs));
    mDisplay->UpdateDisplayMode();
    mDisplay->UpdateCurrentPage();
    // The jump is given in milliseconds, while a frame's time is in seconds. At 30 frames per
    // second, 0.9 lets the jump to 1 s end up to three frames early.
    player->SlotSetCurrentTime(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->GetCurrentFrame().mTime >= 0.9; }, FilingWaitMs));

    // The page lays the player out on the next turn of the event loop.
    QGraphicsWidget* content = mDisplay->CurrentContentWidget();
    ASSERT_NE(content, nullptr);
    // The display is 660 wide, so a width above 600 shows that the layout has run. The geometry
    // below is computed from this size and would be wrong with an earlier one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->size().width() > 600; }, FilingWaitMs));
    // A plain movie has no file set: no overlay under the null id.
    ASSERT_TRUE(mDisplay->CurrentVideoId().isNull());
    EXPECT_EQ(mDisplay->CreateAnalysisOverlay(QUuid(), content, player, nullptr, true), nullptr);
    // An id made up here stands for the file set, so an overlay can be created over the same
    // player.
    const QUuid id = QUuid::createUuid();
    auto* overlay
        = dynamic_cast<ZVideoOverlay*>(mDisplay->CreateAnalysisOverlay(id, content, player, nullptr, true));
    ASSERT_NE(overlay, nullptr);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    const QSizeF frame(640, 480);
    const QSizeF area = content->size();
    // The smaller ratio keeps the whole frame visible, and the rest is split evenly. For an area
    // of 660 x 500, for example, the ratios are 1.031 and 1.042; 1.031 is taken, the frame becomes
    // 660 x 495, and its corner lies at (0, 2.5).
    const double scale = std::min(area.width() / frame.width(), area.height() / frame.height());
    const QPointF corner(
        (area.width() - scale * frame.width()) / 2, (area.height() - scale * frame.height()) / 2);
    overlay->SetGeometry(corner, frame, scale);
    EXPECT_TRUE(overlay->IsCalibrationVisible());
    EXPECT_TRUE(overlay->IsCoordinatesVisible());

    // The picture has the display's size, so a pixel here is a point of the display. White makes
    // places that nothing was drawn on differ from the movie's grey. The pixel checked at the end
    // is in the middle column, 40 above the lower edge: (330, 480) for 660 x 520.
    QImage picture(mDisplay->size().toSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    mScene.render(&painter, QRectF(QPointF(), picture.size()), mDisplay->sceneBoundingRect());
    // The painter has to be finished before the picture is saved and read.
    painter.end();
    // For a person to look at: the movie's frame with the axes and the calibration over it.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("movie-analysis-mode.png"))));
    // The movie's grey frame fills the display.
    EXPECT_NEAR(qGray(picture.pixel(picture.width() / 2, picture.height() - 40)), 128, 8);
}

// Both attempts to create a player have to show the message, while the probe itself runs once
// because its result is kept.
TEST_F(VNVideoPlayerFilingTest, WithoutTheMediaPackagesTheDisplayNamesThemAndStaysOnItsOptions)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    // One answer is queued for each of the two attempts below.
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    int probes = 0;
    ZMediaSupportProbe::SetProbeForTest([&probes] {
        ++probes;
        return false;
    });
    mDisplay->CreatePlayer(mDisplay->GetPage(1));
    mDisplay->CreatePlayer(mDisplay->GetPage(1));
    // An empty function brings the real probe back. This comes before the assertions, because one
    // that fails would leave the test with a probe that refers to a local variable. The kept
    // "false" is dropped as well, as the last check finds support again.
    ZMediaSupportProbe::SetProbeForTest({});
    EXPECT_EQ(probes, 1) << "once per process";
    EXPECT_EQ(mDisplay->GetPlayer(), nullptr);
    EXPECT_EQ(mDisplay->CurrentPageIndex(), 0);
    const QList<ScriptedAsker::Request> shown = asker.RequestsOf(QStringLiteral("VideoError"));
    ASSERT_EQ(shown.size(), 2);
    for (const char* package : { "gstreamer1.0-plugins-good", "gstreamer1.0-libav", "libopencv-videoio406" })
        EXPECT_TRUE(shown.first().mText.contains(QLatin1String(package))) << package;
    // This machine has them.
    EXPECT_TRUE(ZMediaSupportProbe::IsSupported());
}

TEST_F(VNVideoPlayerFilingTest, BadMoviesAndOddNamesEndInASettledPlayerState)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    QTemporaryDir folder;
    ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("empty.avi")), QByteArray()));
    // A fixed pattern instead of random bytes, so each run sees the same file. The largest
    // product, 65535 * 7919 = 518971665, fits an int.
    QByteArray noise(64 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise.data()[i] = char((i * 7919) >> 3);
    ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("noise.avi")), noise));
    // Keeps the first third of a good movie, so its start is intact and the rest is gone. This one
    // is expected to play.
    QByteArray cut = Contents(sFolder->filePath(QStringLiteral("test640.avi")));
    cut.truncate(cut.size() / 3);
    ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("cut.avi")), cut));
    TestMovieWriter::Movie sound;
    // Sound without a video stream: a readable file that still counts as a failure here.
    sound.mVideoStreams = 0;
    sound.mAudio = true;
    QString error;
    ASSERT_TRUE(TestMovieWriter::Write(folder.filePath(QStringLiteral("sound.avi")), sound, &error))
        << qPrintable(error);
    // The name has a blank, a letter outside ASCII and two dots in a row, which must not be taken
    // for a step to the parent folder.
    const QString odd = QStringLiteral("take 1 \u00fcber..avi");
    ASSERT_TRUE(QFile::copy(sFolder->filePath(QStringLiteral("test640.avi")), folder.filePath(odd)));

    struct Case
    {
        QString mName;
        bool mPlays;
    };
    // One player serves all the cases. The bad movies come first, so the last two also show that
    // it recovers from an error.
    mDisplay->CreatePlayer(mDisplay->GetPage(1));
    IVideoPlayer* player = mDisplay->GetPlayer();
    ASSERT_NE(player, nullptr);
    for (const Case& c : { Case { QStringLiteral("empty.avi"), false },
             Case { QStringLiteral("noise.avi"), false }, Case { QStringLiteral("sound.avi"), false },
             Case { QStringLiteral("cut.avi"), true }, Case { odd, true } }) {
        SCOPED_TRACE(qPrintable(c.mName));
        QString filed;
        ASSERT_TRUE(mDisplay->CopyToStagingFolder(ContentVideos, folder.filePath(c.mName), filed));
        // The staging folder has none of these names yet, so each movie keeps its own.
        EXPECT_EQ(QFileInfo(filed).fileName(), c.mName);
        // The name stored for the movie stays inside the staging folder.
        const QString stored = BuildContentPath(ContentVideos, QFileInfo(filed).fileName());
        EXPECT_EQ(AbsoluteFilePath(stored), QDir::fromNativeSeparators(filed));
        // The display reports a movie that cannot be played.
        if (!c.mPlays)
            asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
        // The answer is queued before the source is set, since the message may come at any time
        // from here on.
        player->SlotSetPlaybackSource(filed);
        // Errors count as settled too, so a bad movie ends the wait instead of using up the full
        // time.
        const auto settled = [&] {
            const IVideoPlayer::VPlayerState state = player->GetState();
            return state == IVideoPlayer::Stopped || state == IVideoPlayer::Paused
                || state == IVideoPlayer::MinorError || state == IVideoPlayer::FatalError;
        };
        ASSERT_TRUE(QTest::qWaitFor(settled, FilingWaitMs)) << "state " << player->GetState();
        // Either kind of error will do, as the test doesn't fix which one a given bad file leads
        // to.
        const bool failed = player->GetState() == IVideoPlayer::FatalError
            || player->GetState() == IVideoPlayer::MinorError;
        if (c.mPlays) {
            EXPECT_FALSE(failed) << player->GetErrorCode();
        } else {
            EXPECT_TRUE(failed) << "state " << player->GetState();
            // The error code needs a text, or the display would have nothing to tell the person.
            EXPECT_FALSE(VNVideoPlayer::PlayerStateMessage(player->GetErrorCode()).isEmpty());
        }
    }
}

} // namespace
