/*
 * Drives a player switcher through its modes and checks what follows to the player that becomes
 * current: the movie, its position and settings, the widget size, relayed signals and filter
 * requests. Mode 0 shows the Qt Multimedia player, 1 the source reader player and 2 the null
 * player. One movie is written for the whole suite, and each test then builds its own switcher
 * under the fixture's parent item. The Qt Multimedia player loads and seeks asynchronously, so
 * tests that depend on its state or position wait in an event loop, while the source reader's
 * state is checked straight after the call.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/video/TestMovieWriter.h"

#include "video/backends/player/MFVideoPlayerSrcReader.h"
#include "video/backends/player/MFVideoPlayerSwitcher.h"
#include "video/services/player/NullVideoPlayer.h"
#include "video/services/player/QTMVideoPlayer.h"

#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDir>
#include <QDomDocument>
#include <QGraphicsWidget>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {
using namespace OrvikVideo;
using State = IVideoPlayer::VPlayerState;

// Generous for a loaded machine; the waits end as soon as the condition holds.
constexpr int WaitMs = 15000;
// The movie runs at 30 frames per second. Position checks allow half a period, about 0.017 s, so
// the right frame passes and its neighbour, 0.033 s away, fails.
constexpr double FramePeriod = 1.0 / 30.0;

// The movie is shared by the suite; the parent item and the switcher are new for each test, so no
// mode or setting leaks from one test into the next.
class MFVideoPlayerSwitcherTest : public ::testing::Test
{
protected:
    // A failed write is not reported here but kept in sWritten and sError, so that SetUp fails
    // each test with the reason.
    static void SetUpTestSuite()
    {
        sFolder = std::make_unique<QTemporaryDir>();
        // Three seconds of MJPEG in AVI, which both players read.
        TestMovieWriter::Movie movie;
        // The painting test gives its player and its target image this same 560 × 96 size; change
        // them together.
        movie.mWidth = 560;
        movie.mHeight = 96;
        QString error;
        sWritten = TestMovieWriter::Write(MoviePath(), movie, &error);
        sError = error;
    }
    // Runs after the last fixture, and so its players, are gone; destroying the QTemporaryDir then
    // deletes the folder with the movie.
    static void TearDownTestSuite() { sFolder.reset(); }
    static QString MoviePath() { return sFolder->filePath(QStringLiteral("clip.avi")); }

    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // movie that was not written.
    void SetUp() override { ASSERT_TRUE(sWritten) << qPrintable(sError); }

    void MakeSwitcher(int mode) { mSwitcher = new MFVideoPlayerSwitcher(&mParent, mode); }

    // Loads the movie in Playback and waits until its first frame stands paused.
    void LoadPlayback()
    {
        // The cast gives access to GetConvertedFrameCount, which the wait below needs.
        auto* qtm = qobject_cast<QTMVideoPlayer*>(mSwitcher->GetQtmPlayer());
        ASSERT_TRUE(qtm);
        mSwitcher->SlotSetPlaybackSource(MoviePath());
        // Paused alone does not prove that a picture arrived, hence the frame count as well. A
        // failing ASSERT leaves just this helper, so the caller has to check for it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return qtm->GetState() == State::Paused && qtm->GetConvertedFrameCount() > 0; }, WaitMs))
            << "state " << qtm->GetState();
    }

    // A graphics item keeps its visible flag without a scene or view, so no window is needed to
    // ask which player shows.
    static bool Shown(IVideoPlayer* player) { return player->isVisible(); }

    QGraphicsWidget mParent;
    // The parent item's child.
    MFVideoPlayerSwitcher* mSwitcher = nullptr;

    // Static because SetUpTestSuite runs before any fixture object exists.
    static std::unique_ptr<QTemporaryDir> sFolder;
    static bool sWritten;
    static QString sError;
};

std::unique_ptr<QTemporaryDir> MFVideoPlayerSwitcherTest::sFolder;
bool MFVideoPlayerSwitcherTest::sWritten = false;
QString MFVideoPlayerSwitcherTest::sError;

TEST_F(MFVideoPlayerSwitcherTest, ModesChooseTheShownSiblingAndTheCurrentModeChangesNothing)
{
    MakeSwitcher(1);
    EXPECT_EQ(mSwitcher->objectName(), QStringLiteral("MFVideoPlayerSwitcher"));
    EXPECT_EQ(mSwitcher->GetPlayerMode(), 1);
    EXPECT_NE(qobject_cast<MFVideoPlayerSrcReader*>(mSwitcher->GetSrcReaderPlayer()), nullptr);
    EXPECT_NE(qobject_cast<NullVideoPlayer*>(mSwitcher->GetNullPlayer()), nullptr);
    // The players are children of the switcher's parent item, not of the switcher, and exactly one
    // of the three is visible.
    for (IVideoPlayer* player :
        { mSwitcher->GetQtmPlayer(), mSwitcher->GetSrcReaderPlayer(), mSwitcher->GetNullPlayer() }) {
        EXPECT_EQ(player->parentItem(), &mParent);
        EXPECT_EQ(Shown(player), player == mSwitcher->GetSrcReaderPlayer())
            << qPrintable(player->objectName());
    }
    EXPECT_EQ(mSwitcher->AsGraphicsWidget(), mSwitcher->GetSrcReaderPlayer());

    // Setting the mode that is already current must emit neither signal and keep the same player.
    QSignalSpy states(mSwitcher, &IVideoPlayer::StateChanged);
    QSignalSpy videos(mSwitcher, &IVideoPlayer::hasVideoChanged);
    mSwitcher->SetPlayerMode(1);
    EXPECT_EQ(states.size() + videos.size(), 0);
    EXPECT_EQ(mSwitcher->GetCurrentPlayer(), mSwitcher->GetSrcReaderPlayer());

    // Numbers outside 0 to 2 end in mode 2: 7 and -1 both read back as 2. The rows run on one
    // switcher, so each starts from the mode the row before left.
    const struct
    {
        int mMode;
        int mAnswer;
    } modes[] = { { 7, 2 }, { 0, 0 }, { -1, 2 }, { 2, 2 }, { 1, 1 } };
    for (const auto& row : modes) {
        mSwitcher->SetPlayerMode(row.mMode);
        EXPECT_EQ(mSwitcher->GetPlayerMode(), row.mAnswer) << row.mMode;
        EXPECT_TRUE(Shown(mSwitcher->GetCurrentPlayer())) << row.mMode;
    }
    // The null player has to be current for the deletion below.
    mSwitcher->SetPlayerMode(7);
    EXPECT_EQ(mSwitcher->GetCurrentPlayer(), mSwitcher->GetNullPlayer());

    // A QPointer turns null when its object is destroyed, which shows what the switcher takes with
    // it: the Qt Multimedia and source reader players go, the null player stays with the parent
    // item. mSwitcher dangles after the delete and must not be used again.
    QPointer<IVideoPlayer> qtm = mSwitcher->GetQtmPlayer();
    QPointer<IVideoPlayer> reader = mSwitcher->GetSrcReaderPlayer();
    QPointer<IVideoPlayer> null = mSwitcher->GetNullPlayer();
    delete mSwitcher;
    EXPECT_TRUE(qtm.isNull());
    EXPECT_TRUE(reader.isNull());
    ASSERT_FALSE(null.isNull());
    EXPECT_EQ(null->parentItem(), &mParent);
}

// Playback at 2 s with volume, muting and rate changed goes over to Analysis and back again.
TEST_F(MFVideoPlayerSwitcherTest, TheMovieItsSettingsAndTimeGoAcrossBothWays)
{
    MakeSwitcher(0);
    // Stops the test here if the load failed; without the macro the test would go on with a player
    // that has no movie.
    ASSERT_NO_FATAL_FAILURE(LoadPlayback());
    IVideoPlayer* qtm = mSwitcher->GetQtmPlayer();
    IVideoPlayer* reader = mSwitcher->GetSrcReaderPlayer();
    // These values differ from each other and from the volume of 100 that a fresh Qt Multimedia
    // player reports, so a setting that was not handed over shows up.
    mSwitcher->SlotSetVolume(40);
    mSwitcher->SlotSetMuting(true);
    mSwitcher->SlotSetPlaybackRate(0.5);
    mSwitcher->SetTimeFromData(2.0);
    // The seek is asynchronous. Switching before it arrives could hand over the old position
    // instead of 2 s.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::abs(qtm->GetPosition() - 2.0) < FramePeriod / 2; }, WaitMs));

    // Created after the seek, so that it counts just what the switch emits.
    QSignalSpy positions(mSwitcher, &IVideoPlayer::PositionChanged);
    mSwitcher->SetPlayerMode(1);
    EXPECT_EQ(mSwitcher->GetCurrentPlayer(), reader);
    EXPECT_EQ(reader->GetPlaybackSource(), QDir::toNativeSeparators(MoviePath()));
    EXPECT_EQ(reader->GetState(), State::Stopped);
    EXPECT_EQ(reader->GetVolume(), 40);
    EXPECT_TRUE(reader->IsMuted());
    EXPECT_DOUBLE_EQ(reader->GetPlaybackRate(), 0.5);
    EXPECT_NEAR(reader->GetPosition(), 2.0, FramePeriod / 2);
    EXPECT_GE(positions.size(), 1);
    // The player left behind lets go of the movie: its state is Empty and its source is cleared.
    EXPECT_EQ(qtm->GetState(), State::Empty);
    EXPECT_TRUE(qtm->GetPlaybackSource().isEmpty());
    EXPECT_FALSE(Shown(qtm));
    EXPECT_TRUE(Shown(reader));

    // Qt Multimedia loads again and comes to rest at the analysis player's frame, not at 0.
    reader->SetTimeFromData(1.0);
    mSwitcher->SetPlayerMode(0);
    // The player was Empty before the switch, so Paused here means that it has loaded the movie
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qtm->GetState() == State::Paused; }, WaitMs))
        << "state " << qtm->GetState();
    EXPECT_NEAR(qtm->GetPosition(), 1.0, FramePeriod / 2);
    EXPECT_EQ(qtm->GetVolume(), 40);
    EXPECT_TRUE(qtm->IsMuted());
    EXPECT_DOUBLE_EQ(qtm->GetPlaybackRate(), 0.5);
    EXPECT_EQ(reader->GetState(), State::Empty);
    EXPECT_FALSE(Shown(reader));
}

// A display asks any player which one shows and chooses through the player interface: the switcher
// follows the choice with the movie at its frame; the players it holds have no choice to make.
TEST_F(MFVideoPlayerSwitcherTest, TheSwitcherFollowsThePlayerChoiceOfThePlayerInterface)
{
    MakeSwitcher(0);
    IVideoPlayer& player = *mSwitcher;
    EXPECT_EQ(player.GetPlayerChoice(), MFVideoPlayerSwitcher::PlaybackMode);
    // No wait for the load here: the choice moves on at once, and the source must go across even
    // if loading has not finished.
    mSwitcher->SlotSetPlaybackSource(MoviePath());
    player.SetPlayerChoice(MFVideoPlayerSwitcher::AnalysisMode);
    EXPECT_EQ(player.GetPlayerChoice(), MFVideoPlayerSwitcher::AnalysisMode);
    IVideoPlayer* reader = mSwitcher->GetSrcReaderPlayer();
    EXPECT_EQ(mSwitcher->GetCurrentPlayer(), reader);
    EXPECT_TRUE(Shown(reader));
    EXPECT_EQ(reader->GetPlaybackSource(), QDir::toNativeSeparators(MoviePath()));
    // Seeks the held player directly; the switcher must answer with the position of its current
    // player, not one of its own.
    reader->SetTimeFromData(1.0);
    EXPECT_NEAR(player.GetPosition(), 1.0, FramePeriod / 2);
    // Passes through the null player with an unknown choice. The time of 1 s must survive there
    // and be back when Analysis is chosen again.
    player.SetPlayerChoice(7);
    EXPECT_EQ(player.GetPlayerChoice(), MFVideoPlayerSwitcher::NoneMode);
    EXPECT_EQ(mSwitcher->GetCurrentPlayer(), mSwitcher->GetNullPlayer());
    player.SetPlayerChoice(MFVideoPlayerSwitcher::AnalysisMode);
    EXPECT_NEAR(player.GetPosition(), 1.0, FramePeriod / 2);
    // Setting a choice on a held player has no effect: it goes on answering 0, and the switcher
    // keeps its current player.
    for (IVideoPlayer* held : { mSwitcher->GetQtmPlayer(), reader, mSwitcher->GetNullPlayer() }) {
        held->SetPlayerChoice(MFVideoPlayerSwitcher::NoneMode);
        EXPECT_EQ(held->GetPlayerChoice(), 0) << qPrintable(held->objectName());
    }
    EXPECT_EQ(mSwitcher->GetCurrentPlayer(), reader);
}

// The null player keeps what it is given, so the movie comes back after a while without a player.
TEST_F(MFVideoPlayerSwitcherTest, TheNullPlayerCarriesTheMovieAndTimeThrough)
{
    MakeSwitcher(1);
    mSwitcher->SlotSetPlaybackSource(MoviePath());
    ASSERT_EQ(mSwitcher->GetState(), State::Stopped);
    mSwitcher->SetTimeFromData(1.5);
    mSwitcher->SlotSetVolume(25);
    mSwitcher->SetPlayerMode(2);
    EXPECT_EQ(mSwitcher->GetPlaybackSource(), QDir::toNativeSeparators(MoviePath()));
    // The movie has left the reader, so what returns in mode 1 can only come from the null player.
    EXPECT_EQ(mSwitcher->GetSrcReaderPlayer()->GetState(), State::Empty);
    mSwitcher->SetPlayerMode(1);
    EXPECT_EQ(mSwitcher->GetState(), State::Stopped);
    EXPECT_NEAR(mSwitcher->GetPosition(), 1.5, FramePeriod / 2);
    EXPECT_EQ(mSwitcher->GetVolume(), 25);
}

// Operations of each part of the interface land on the current player, and what it answers comes back.
TEST_F(MFVideoPlayerSwitcherTest, OperationsGoToTheCurrentPlayer)
{
    MakeSwitcher(2);
    IVideoPlayer* null = mSwitcher->GetNullPlayer();
    IVideoPlayer* qtm = mSwitcher->GetQtmPlayer();
    mSwitcher->SetAspectRatioMode(Qt::IgnoreAspectRatio);
    // Exponent 1 gives a playback rate of 2.0, which Save writes as "2" below.
    mSwitcher->SetRateExponent(1);
    mSwitcher->SetDisplayOption(3);
    mSwitcher->SlotSetVolume(30);
    EXPECT_EQ(null->GetAspectRatioMode(), Qt::IgnoreAspectRatio);
    EXPECT_DOUBLE_EQ(null->GetPlaybackRate(), 2.0);
    EXPECT_EQ(null->GetDisplayOption(), 3);
    EXPECT_EQ(mSwitcher->GetVolume(), 30);
    // The volume of 30 went to the null player alone; a player that is not current keeps its 100.
    EXPECT_EQ(qtm->GetVolume(), 100);
    EXPECT_EQ(mSwitcher->AsGraphicsWidget(), null);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VideoPlayer"));
    mSwitcher->Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("Volume")), QStringLiteral("30"));
    EXPECT_EQ(element.attribute(QStringLiteral("PlaybackRate")), QStringLiteral("2"));
}

// Signals are emitted by hand on the held players, so the relay is tested without a movie and with
// known values.
TEST_F(MFVideoPlayerSwitcherTest, OnlyTheCurrentPlayersSignalsAreRelayedAndRotationNever)
{
    MakeSwitcher(0);
    IVideoPlayer* qtm = mSwitcher->GetQtmPlayer();
    IVideoPlayer* reader = mSwitcher->GetSrcReaderPlayer();
    QSignalSpy positions(mSwitcher, &IVideoPlayer::PositionChanged);
    QSignalSpy volumes(mSwitcher, &IVideoPlayer::VolumeChanged);
    QSignalSpy rotations(mSwitcher, &IVideoPlayer::RotationChanged);
    emit qtm->PositionChanged(500);
    ASSERT_EQ(positions.size(), 1);
    mSwitcher->SetPlayerMode(1);
    // The switch may emit signals of its own, so the spies are emptied before the counting starts.
    positions.clear();
    volumes.clear();

    emit qtm->PositionChanged(700);
    emit qtm->VolumeChanged(10);
    EXPECT_EQ(positions.size() + volumes.size(), 0);
    emit reader->PositionChanged(900);
    emit reader->VolumeChanged(20);
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(positions.at(0).at(0).value<MovieTimeValue>(), 900);
    ASSERT_EQ(volumes.size(), 1);
    EXPECT_EQ(volumes.at(0).at(0).toInt(), 20);
    // Rotation is not passed on even from the current player, unlike position and volume.
    emit reader->RotationChanged(90);
    emit qtm->RotationChanged(90);
    EXPECT_EQ(rotations.size(), 0);
}

TEST_F(MFVideoPlayerSwitcherTest, TheNewPlayerTakesTheOldSizeOrElseTheParentWidgets)
{
    mParent.resize(400, 300);
    MakeSwitcher(0);
    IVideoPlayer* qtm = mSwitcher->GetQtmPlayer();
    IVideoPlayer* reader = mSwitcher->GetSrcReaderPlayer();
    // An empty old size is what triggers the fallback to the parent's 400 × 300. Later the reader
    // has 320 × 200, and that wins although the parent is still 400 × 300.
    ASSERT_TRUE(qtm->size().isEmpty());
    mSwitcher->SetPlayerMode(1);
    EXPECT_EQ(reader->size(), QSizeF(400, 300));
    reader->resize(320, 200);
    mSwitcher->SetPlayerMode(2);
    EXPECT_EQ(mSwitcher->GetNullPlayer()->size(), QSizeF(320, 200));
}

// Listens to the switcher as a movie display does: records who asked and, while asked to, inverts.
struct SwitcherFilterListener : ZEventHandlerHost
{
    void OnFilteredImageRequest(IVideoPlayer& sender, FilteredImageRequestEventArgs& arguments)
    {
        mSenders << &sender;
        // The index has to be read before the pixels are inverted.
        mFrames << TestMovieWriter::ImageFrameIndex(arguments.mPixmap.toImage());
        if (mInvert) {
            QImage image = arguments.mPixmap.toImage();
            image.invertPixels();
            arguments.mPixmap = QPixmap::fromImage(image);
        }
    }
    QVector<IVideoPlayer*> mSenders;
    QVector<int> mFrames;
    bool mInvert = false;
};

// Only the current player's request reaches the switcher's listeners, as the switcher's own.
TEST_F(MFVideoPlayerSwitcherTest, OnlyTheCurrentPlayersFilterRequestIsRelayed)
{
    MakeSwitcher(1);
    SwitcherFilterListener listener;
    mSwitcher->FilteredImageRequest.AddHandler(
        ZTwoArgDelegate(&listener, &SwitcherFilterListener::OnFilteredImageRequest));
    // Ends in the mode it began with: a relay that was not removed on leaving mode 1 would make
    // the reader's handler count 2 below.
    const struct
    {
        int mMode;
        IVideoPlayer* mCurrent;
    } modes[] = { { 1, mSwitcher->GetSrcReaderPlayer() }, { 0, mSwitcher->GetQtmPlayer() },
        { 2, mSwitcher->GetNullPlayer() }, { 1, mSwitcher->GetSrcReaderPlayer() } };
    for (const auto& row : modes) {
        SCOPED_TRACE(row.mMode);
        mSwitcher->SetPlayerMode(row.mMode);
        // Drops what the switch itself may have requested, leaving the three requests raised
        // below.
        listener.mSenders.clear();
        listener.mInvert = true;
        for (IVideoPlayer* player :
            { mSwitcher->GetQtmPlayer(), mSwitcher->GetSrcReaderPlayer(), mSwitcher->GetNullPlayer() }) {
            // White turns black when inverted, so a single pixel tells whether the listener was
            // reached.
            QImage white(4, 4, QImage::Format_RGB32);
            white.fill(Qt::white);
            QPixmap pixmap = QPixmap::fromImage(white);
            FilteredImageRequestEventArgs arguments(pixmap);
            player->FilteredImageRequest.Raise(*player, arguments);
            // What the listener changed is what the asking player gets back.
            EXPECT_EQ(pixmap.toImage().pixel(0, 0) == qRgb(0, 0, 0), player == row.mCurrent)
                << qPrintable(player->objectName());
        }
        // Three players asked, one request arrived, and its sender is the switcher rather than the
        // held player.
        EXPECT_EQ(listener.mSenders, QVector<IVideoPlayer*>({ mSwitcher }));
    }
    // Each player holds the relay only while it is current.
    EXPECT_EQ(mSwitcher->GetSrcReaderPlayer()->FilteredImageRequest.HandlerCount(), 1);
    EXPECT_EQ(mSwitcher->GetQtmPlayer()->FilteredImageRequest.HandlerCount(), 0);
    EXPECT_EQ(mSwitcher->GetNullPlayer()->FilteredImageRequest.HandlerCount(), 0);
}

// A movie shown in Analysis is painted as the switcher's listener filtered it.
TEST_F(MFVideoPlayerSwitcherTest, AnAnalysisFrameIsPaintedAsTheSwitchersListenerFilteredIt)
{
    MakeSwitcher(1);
    SwitcherFilterListener listener;
    listener.mInvert = true;
    mSwitcher->FilteredImageRequest.AddHandler(
        ZTwoArgDelegate(&listener, &SwitcherFilterListener::OnFilteredImageRequest));
    IVideoPlayer* reader = mSwitcher->GetSrcReaderPlayer();
    reader->resize(560, 96);
    mSwitcher->SlotSetPlaybackSource(MoviePath());
    mSwitcher->SetTimeFromData(1.0);
    // At 30 frames per second, 1.0 s is frame 30.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.mFrames.contains(30); }, WaitMs))
        << "frames offered " << listener.mFrames.size();
    // The picture as painted, with the inversion undone.
    const auto paintedIndex = [reader] {
        QImage painted(560, 96, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::black);
        QPainter painter(&painted);
        reader->paint(&painter, nullptr, nullptr);
        // The painter must let go of the image before its pixels are changed and read.
        painter.end();
        painted.invertPixels();
        return TestMovieWriter::ImageFrameIndex(painted);
    };
    // A message about the movie may cover the picture for a moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paintedIndex() == 30; }, WaitMs)) << paintedIndex();
    // value(0) gives a null pointer for an empty list, so the check fails cleanly where at(0)
    // would assert.
    EXPECT_EQ(listener.mSenders.value(0), mSwitcher);
}

} // namespace
