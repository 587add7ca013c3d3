/*
 * Checks the null player, which accepts playback requests and stays empty, yet still holds a
 * source, a volume, a rate and a position that can be read back. Signal spies count what it
 * announces, so silence is tested as well as values. Each test makes its own player; the last one
 * marks it failed, a state that later calls do not undo.
 */
#include "tests/support/PrintQString.h"

#include "video/services/player/NullVideoPlayer.h"

#include <QDir>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {
using OrvikVideo::IVideoPlayer;
using OrvikVideo::NullVideoPlayer;

TEST(NullVideoPlayerTest, StaysEmptyWhateverItIsAskedAndKeepsTheFrontEndsSettings)
{
    NullVideoPlayer player;
    EXPECT_EQ(player.objectName(), QStringLiteral("Null Video Player"));
    EXPECT_TRUE(player.IsFrameBlank());
    EXPECT_TRUE(player.GetFramePixmap().isNull());
    // Attached after construction, so the count at the end covers the calls of the table alone.
    QSignalSpy states(&player, &IVideoPlayer::StateChanged);
    const struct
    {
        const char* mName;
        std::function<void()> mCall;
    } calls[] = {
        { "play", [&] { player.play(); } },
        { "pause", [&] { player.pause(); } },
        { "stop", [&] { player.stop(); } },
        { "next frame", [&] { player.SlotNextFrame(); } },
        { "previous frame", [&] { player.SlotPreviousFrame(); } },
        { "first frame", [&] { player.SlotFirstFrame(); } },
        { "last frame", [&] { player.SlotLastFrame(); } },
        { "scrub", [&] { player.SlotScrubWithAudio(); } },
        { "full screen", [&] { player.SlotSetFullScreen(true); } },
        { "muting", [&] { player.SlotSetMuting(true); } },
        { "source", [&] { player.SlotSetPlaybackSource(QStringLiteral("movies/a.avi")); } },
        { "same source", [&] { player.SlotSetPlaybackSource(QStringLiteral("movies/a.avi")); } },
        { "empty source", [&] { player.SlotSetPlaybackSource(QString()); } },
        { "volume", [&] { player.SlotSetVolume(30); } },
        { "current time", [&] { player.SlotSetCurrentTime(1500); } },
        { "rate", [&] { player.SlotSetPlaybackRate(2.0); } },
        { "debug", [&] { player.SlotDebug(); } },
        { "replay play", [&] { player.Play(); } },
        { "replay seek", [&] { player.Seek(1.0); } },
        { "clear", [&] { player.clear(); } },
    };
    // One player goes through the rows in order, so later calls meet what earlier ones left: the
    // second source call repeats the path already set, and the replay calls come after a source, a
    // volume and a rate were given.
    for (const auto& slot : calls) {
        SCOPED_TRACE(slot.mName);
        slot.mCall();
        EXPECT_EQ(player.GetState(), IVideoPlayer::Empty);
        EXPECT_FALSE(player.IsReady());
        EXPECT_TRUE(player.IsFrameBlank());
    }
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(player.GetPlatformError(), 0);
    EXPECT_FALSE(player.QueryBackendFlag());
}

TEST(NullVideoPlayerTest, ANewSourceClearsFirstAndTheRateMovesOnlyByMoreThanItsTolerance)
{
    NullVideoPlayer player;
    player.SlotSetVolume(20);
    player.SlotSetPlaybackRate(2.0);
    player.SlotSetPlaybackSource(QStringLiteral("videos/a.avi"));
    EXPECT_EQ(player.GetPlaybackSource(), QDir::toNativeSeparators(QStringLiteral("videos/a.avi")));
    // Giving the source put the volume back from 20 to 100 and the rate from 2.0 to 1.0, so a
    // caller has to set both after the source.
    EXPECT_EQ(player.GetVolume(), 100);
    EXPECT_EQ(player.GetPlaybackRate(), 1.0);
    EXPECT_EQ(player.GetState(), IVideoPlayer::Empty);

    QSignalSpy rates(&player, &IVideoPlayer::PlaybackRateChanged);
    player.SlotSetPlaybackRate(1.0000000001);
    // 1.0000000001 is 1e-10 away from the current 1.0 and counts as no change; 1.01 is 0.01 away
    // and is announced.
    EXPECT_EQ(rates.count(), 0);
    player.SlotSetPlaybackRate(1.01);
    EXPECT_EQ(rates.count(), 1);
}

TEST(NullVideoPlayerTest, TheReplayMovesItsPositionAndNotFiniteTimesAreRefused)
{
    NullVideoPlayer player;
    QSignalSpy positions(&player, &IVideoPlayer::PositionChanged);
    player.SetTimeFromData(2.0);
    player.SetTimeFromData(std::numeric_limits<double>::quiet_NaN());
    // 2.0 seconds are announced as 2000 milliseconds, and the NaN adds no second signal. An
    // ASSERT, as the next line reads the first signal.
    ASSERT_EQ(positions.count(), 1);
    EXPECT_EQ(positions.at(0).at(0).value<OrvikVideo::MovieTimeValue>(), 2000);
    EXPECT_EQ(player.GetPosition(), 2.0);
}

TEST(NullVideoPlayerTest, MarkedFailedByTheFactoryItShowsTheFatalErrorWithItsCode)
{
    NullVideoPlayer player;
    QSignalSpy states(&player, &IVideoPlayer::StateChanged);
    player.MarkFailed(11);
    EXPECT_EQ(player.GetState(), IVideoPlayer::FatalError);
    EXPECT_EQ(player.GetErrorCode(), 11);
    ASSERT_EQ(states.count(), 1);
    // The failure outlasts both calls: neither clearing nor playing leaves the state or drops code
    // 11.
    player.clear();
    player.play();
    EXPECT_EQ(player.GetState(), IVideoPlayer::FatalError);
    EXPECT_EQ(player.GetErrorCode(), 11);
    EXPECT_FALSE(player.GetErrorDocument().isEmpty());
}
} // namespace
