/*
 * Tests playing: which frames the clock's ticks bring, how far apart, and what happens at the end
 * of the movie, on a rate change and on clearing. Most tests run a probe that plays for a given
 * time and lists each frame shown with its tick, and compare that list with the expected run of
 * frames. A tick reads a frame and a paint releases it, so the single-tick test calls Tick and
 * Show by hand. The last test uses a player of its own on the real clock, with seeks and timer
 * reads at once.
 */
#include "tests/video/backends/player/AnalysisPlayerFixture.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <cmath>

using namespace OrvikVideo;

namespace {

// Every frame from the first shown on, once and in order, one tick apart.
void ExpectEveryFrameInTurn(const QVector<AnalysisProbe::PlayedFrame>& played, int first, int intervalMs)
{
    // An empty list passes, so the number of frames has to be checked apart from this.
    for (int i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(played[i].mFrame, first + i);
        if (i > 0)
            EXPECT_EQ(played[i].mTickMs - played[i - 1].mTickMs, intervalMs);
    }
}

TEST_F(AnalysisPlayerTest, TwoSecondsOfPlayingShowSixtyFramesEachOnceAndInOrder)
{
    OpenSim();
    // Ticks come at 0, 33, 66 ms and so on: 1999 / 33 + 1 = 61 of them fit before 2000 ms, within
    // one of the nominal 60.
    const AnalysisProbe::Report report = mProbe->Run(QStringLiteral("play 2"));
    EXPECT_EQ(report.mState, IVideoPlayer::Playing);
    EXPECT_EQ(Player().GetMediaTimer().GetPeriod(), 33);
    const QVector<AnalysisProbe::PlayedFrame>& played = mProbe->Played();
    EXPECT_NEAR(played.size(), 60, 1);
    ExpectEveryFrameInTurn(played, 1, 33);
    EXPECT_EQ(mProbe->IdleTicks(), 0);
    EXPECT_EQ(report.mFrame, played.last().mFrame);
    EXPECT_NEAR(report.mTime, played.last().mFrame / 30.0, 1e-6);
    // The counter also includes frame 0, shown by opening, which is not in the played list.
    EXPECT_EQ(MFVideoPlayerSrcReader::FrameCounter(), played.size() + 1);
    Player().pause();
    EXPECT_EQ(Player().GetState(), IVideoPlayer::Paused);
    EXPECT_FALSE(Player().GetMediaTimer().IsRunning());
}

struct IntervalCase
{
    double mFramesPerSecond;
    double mRate;
    int mIntervalMs;
};

class FrameIntervals : public AnalysisPlayerTest, public testing::WithParamInterface<IntervalCase>
{
};

TEST_P(FrameIntervals, FollowTheFrameRateAndThePlaybackRate)
{
    const IntervalCase& interval = GetParam();
    OpenSim(90, interval.mFramesPerSecond);
    Player().SlotSetPlaybackRate(interval.mRate);
    mProbe->Run(QStringLiteral("play 0.5"));
    // The period is 1000 ms divided by frame rate times playback rate, rounded: 30 x 0.5 gives
    // 66.7 and so 67, 30 x 2 gives 16.7 and so 17.
    EXPECT_EQ(Player().GetMediaTimer().GetPeriod(), interval.mIntervalMs);
    // The first tick comes at 0 ms and one at 500 ms would no longer count. At 33 ms this gives
    // 499 / 33 + 1 = 16 frames, at 67 ms it gives 8.
    EXPECT_EQ(mProbe->Played().size(), (500 - 1) / interval.mIntervalMs + 1);
    ExpectEveryFrameInTurn(mProbe->Played(), 1, interval.mIntervalMs);
}

// A rate of 0 ticks as 30 frames a second would.
INSTANTIATE_TEST_SUITE_P(RatesAndFrameRates, FrameIntervals,
    testing::Values(IntervalCase { 30.0, 1.0, 33 }, IntervalCase { 25.0, 1.0, 40 },
        IntervalCase { 30.0, 0.5, 67 }, IntervalCase { 30.0, 0.0, 33 }, IntervalCase { 30.0, 2.0, 17 }));

TEST_F(AnalysisPlayerTest, ARateChangeWhilePlayingRestartsTheClockUnlessItIsWithinTolerance)
{
    OpenSim();
    mProbe->Run(QStringLiteral("play 0.1"));
    QSignalSpy rates(&Player(), &IVideoPlayer::PlaybackRateChanged);
    // The first rate differs from 1 by too little to count as a change; the negative one and the
    // NaN are refused. None may emit the signal or touch the running clock.
    for (const double rate : { 1.0 + 5e-10, -1.0, std::nan("") })
        Player().SlotSetPlaybackRate(rate);
    EXPECT_EQ(rates.count(), 0);
    EXPECT_EQ(Player().GetPlaybackRate(), 1.0);
    EXPECT_EQ(Player().GetMediaTimer().GetPeriod(), 33);
    Player().SlotSetPlaybackRate(0.5);
    EXPECT_EQ(rates.count(), 1);
    EXPECT_TRUE(Player().GetMediaTimer().IsRunning());
    EXPECT_EQ(Player().GetMediaTimer().GetPeriod(), 67);
    // The played list covers only the latest run, so the last frame is kept here to check that the
    // new rate goes on without a skip or a repeat.
    const int before = mProbe->Played().last().mFrame;
    mProbe->Run(QStringLiteral("play 0.2"));
    ASSERT_FALSE(mProbe->Played().isEmpty());
    ExpectEveryFrameInTurn(mProbe->Played(), before + 1, 67);
}

TEST_F(AnalysisPlayerTest, TicksWhileAFrameIsInFlightAreIgnored)
{
    OpenSim();
    Player().play();
    ASSERT_TRUE(mProbe->Tick());
    // Opening read frame 0 and the tick frame 1, so the source stands at 2.
    EXPECT_EQ(mSim->NextFrame(), 2);
    // The frame read is not painted yet: the next ticks read nothing.
    EXPECT_TRUE(Player().GetFrameInFlight());
    for (int tick = 0; tick < 3; ++tick)
        ASSERT_TRUE(mProbe->Tick());
    EXPECT_EQ(mSim->NextFrame(), 2);
    // Painting shows frame 1 and clears the in-flight mark, which lets the next tick read again.
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->Show()), 1);
    EXPECT_FALSE(Player().GetFrameInFlight());
    ASSERT_TRUE(mProbe->Tick());
    EXPECT_EQ(mSim->NextFrame(), 3);
    EXPECT_EQ(TestMovieWriter::ImageFrameIndex(mProbe->Show()), 2);
}

TEST_F(AnalysisPlayerTest, PlayingPastTheEndPausesOnTheLastFrameAndPlayingAgainRewinds)
{
    OpenMovie("gop.mp4");
    // 2.9 s is frame 87, which leaves only frames 88 and 89 to play.
    mProbe->Run(QStringLiteral("seek 2.9"));
    const AnalysisProbe::Report end = mProbe->Run(QStringLiteral("play 1"));
    EXPECT_EQ(end.mState, IVideoPlayer::Paused);
    EXPECT_EQ(end.mFrame, 89);
    EXPECT_NEAR(end.mTime, Player().GetDuration(), 1e-7);
    EXPECT_NEAR(Player().GetDuration(), 89 / 30.0, 1e-6);
    EXPECT_EQ(Player().GetStopRequested(), MFVideoPlayerSrcReader::StopNone);
    EXPECT_FALSE(Player().GetMediaTimer().IsRunning());
    ExpectEveryFrameInTurn(mProbe->Played(), 88, 33);

    // Playing from the last frame goes back to frame 0 first, so the first frame a tick brings is
    // 1.
    mProbe->Run(QStringLiteral("play 0.05"));
    ASSERT_FALSE(mProbe->Played().isEmpty());
    EXPECT_EQ(mProbe->Played().first().mFrame, 1);
}

// Files whose sound runs 5 and 15 frame periods past their last picture.
TEST_F(AnalysisPlayerTest, AFileDurationPastTheLastFrameIsCorrectedAtTheEndOfTheStream)
{
    // The second number is the last frame period of the file as opened: 20 + 5 - 1 = 24 and 20 +
    // 15 - 1 = 34. Only reading to the end of the stream shows that the pictures stop at 19.
    for (const auto& movie : { std::make_pair("overlong.mkv", 24), std::make_pair("overlong15.mkv", 34) }) {
        SCOPED_TRACE(movie.first);
        OpenMovie(movie.first);
        EXPECT_NEAR(Player().GetDuration(), movie.second / 30.0, 1e-3);
        QSignalSpy totals(&Player(), &IVideoPlayer::TotalTimeChanged);
        const AnalysisProbe::Report end = mProbe->Run(QStringLiteral("play 2"));
        EXPECT_EQ(end.mState, IVideoPlayer::Paused);
        EXPECT_EQ(end.mFrame, 19);
        // Matroska stamps whole milliseconds.
        EXPECT_NEAR(Player().GetDuration(), 19 / 30.0, 1e-3);
        EXPECT_DOUBLE_EQ(end.mTime, Player().GetDuration());
        // The corrected duration is announced once, not again at each later stop.
        EXPECT_EQ(totals.count(), 1);
        // The last frame is the end now: playing again starts from the first.
        mProbe->Run(QStringLiteral("play 0.05"));
        ASSERT_FALSE(mProbe->Played().isEmpty());
        EXPECT_EQ(mProbe->Played().first().mFrame, 1);
    }
}

TEST_F(AnalysisPlayerTest, ClearingWhilePlayingStopsTheClockAndEmptiesThePlayer)
{
    OpenSim();
    mProbe->Run(QStringLiteral("play 0.1"));
    Player().clear();
    EXPECT_EQ(Player().GetState(), IVideoPlayer::Empty);
    EXPECT_FALSE(Player().GetMediaTimer().IsRunning());
    EXPECT_FALSE(Player().GetFrameInFlight());
    // Frames read before are not shown by an empty player.
    mProbe->Show();
    EXPECT_DOUBLE_EQ(Player().GetPosition(), 0.0);
}

// Seeks of the GUI thread meet the reads of the timer's thread on one reader, on the real clock.
TEST(AnalysisPlayerThreads, SeeksWhilePlayingShareTheReaderSafely)
{
    ASSERT_TRUE(AnalysisMovies::Error().isEmpty()) << qPrintable(AnalysisMovies::Error());
    MFVideoPlayerSrcReader player;
    player.SlotSetPlaybackSource(AnalysisMovies::Path("small.mp4"));
    ASSERT_EQ(player.GetState(), IVideoPlayer::Stopped);
    player.resize(160, 120);
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    player.play();
    // The fixed seed repeats the same seeks in each run; only their timing against the timer's
    // thread varies.
    QRandomGenerator random(7);
    for (int seek = 0; seek < 200; ++seek) {
        // The times stay below the last frame's 89 / 30 s, about 2967 ms.
        player.SlotSetCurrentTime(random.bounded(2900));
        // No event loop runs here, so what the timer's thread posted to the player has to be
        // delivered by hand. Painting then releases the frame, so that the next tick can read.
        QCoreApplication::sendPostedEvents(&player, 0);
        QPainter painter(&image);
        player.paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(player.GetState(), IVideoPlayer::Playing);
    player.pause();
    // Delivers what was posted before the pause, so that the checks see the final state and
    // position.
    QCoreApplication::sendPostedEvents(&player, 0);
    EXPECT_EQ(player.GetState(), IVideoPlayer::Paused);
    EXPECT_GE(player.GetPosition(), 0.0);
    EXPECT_LE(player.GetPosition(), player.GetDuration());
}

} // namespace
