/*
 * Checks how the process picks a video player back end, builds the matching player and disposes of
 * it again. The stored setting passes through a kind number to a concrete class, and the tests
 * recognise that class with qobject_cast. The kind is kept for the whole process, so the test that
 * watches it settle has to run before another test creates a player with an unsettled kind. The
 * later tests pass a settled kind by hand and do not depend on that state. The fixture clears the
 * stored setting around each test.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
#include "video/backends/player/MFVideoPlayerSwitcher.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/player/NullVideoPlayer.h"
#include "video/services/player/QTMVideoPlayer.h"
#include "video/services/player/VideoPlayerFactory.h"

#include <QGraphicsRectItem>
#include <QPointer>

#include <gtest/gtest.h>

namespace {
using namespace OrvikVideo;

class VideoPlayerFactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Gives each text id a predictable text, such as "t12722" for id 12722. The expected log
        // lines and kind names below rely on this form.
        AVDefaults::Instance()->FillTexts([](int id) { return QStringLiteral("t%1").arg(id); });
    }
    void SetUp() override { StoreBackend(QVariant()); }
    void TearDown() override { StoreBackend(QVariant()); }

    // An invalid QVariant means "no setting": the key is removed, so the reader meets a missing
    // value and not an empty one.
    static void StoreBackend(const QVariant& value)
    {
        ZSettings settings;
        if (value.isValid())
            settings.setValue(VideoBackendKeys::VideoPlayerBackend, value);
        else
            settings.remove(VideoBackendKeys::VideoPlayerBackend);
        settings.sync();
    }

    QGraphicsRectItem mParent;
};

// Runs first: the kind is process-wide and settles once.
TEST_F(VideoPlayerFactoryTest, TheFirstPlayerSettlesTheKindFromTheSettingAndLaterSettingsDoNotChangeIt)
{
    // Stops the test at once if something settled the kind earlier, since the checks after it
    // would then say nothing about the first player.
    ASSERT_EQ(GetVideoPlayerKind(), int(VideoPlayerKind::Unsettled));
    LogCapture log;
    int kind = VideoPlayerKind::Unsettled;
    IVideoPlayer* player = CreateVideoPlayer(&mParent, kind, 0);
    EXPECT_EQ(kind, int(VideoPlayerKind::MFSwitcher));
    EXPECT_TRUE(log.Contains(QStringLiteral("Video Player Backend: Media Foundation (7)")));
    EXPECT_NE(qobject_cast<MFVideoPlayerSwitcher*>(player), nullptr);
    EXPECT_EQ(player->parentItem(), &mParent);
    ReleaseVideoPlayer(player);

    // Stored value 0 stands for the null player, so a factory that read the setting again would
    // now report a different kind.
    StoreBackend(0);
    EXPECT_EQ(GetVideoPlayerKind(), int(VideoPlayerKind::MFSwitcher));
}

TEST_F(VideoPlayerFactoryTest, KindsMakeTheirPlayersWhichAreListedUntilReleased)
{
    enum Made { Null, QtMultimedia, Switcher };
    // Kinds 2, 6 and 7 share the switcher and 4 is Qt Multimedia. The remaining rows, including
    // the out-of-range 8 and -1, must still yield a usable null player and not a null pointer.
    const struct
    {
        int mKind;
        Made mMade;
    } kinds[] = { { 2, Switcher }, { 6, Switcher }, { 7, Switcher }, { 4, QtMultimedia }, { 0, Null },
        { 5, Null }, { 1, Null }, { 3, Null }, { 8, Null }, { -1, Null } };
    for (const auto& row : kinds) {
        SCOPED_TRACE(row.mKind);
        int kind = row.mKind;
        // The count is compared with its value before the creation, so players listed elsewhere do
        // not disturb the check.
        const int listed = CountCreatedVideoPlayers();
        QPointer<IVideoPlayer> player = CreateVideoPlayer(&mParent, kind, 0);
        ASSERT_TRUE(player);
        // The kind is passed by reference and may be written when unsettled; a kind that is
        // already settled must come back as it went in.
        EXPECT_EQ(kind, row.mKind);
        EXPECT_EQ(qobject_cast<QTMVideoPlayer*>(player.data()) != nullptr, row.mMade == QtMultimedia);
        EXPECT_EQ(qobject_cast<NullVideoPlayer*>(player.data()) != nullptr, row.mMade == Null);
        EXPECT_EQ(qobject_cast<MFVideoPlayerSwitcher*>(player.data()) != nullptr, row.mMade == Switcher);
        EXPECT_EQ(player->GetState(), IVideoPlayer::Empty);
        EXPECT_EQ(player->parentItem(), &mParent);
        EXPECT_EQ(CountCreatedVideoPlayers(), listed + 1);
        ReleaseVideoPlayer(player);
        // The QPointer turns null as soon as the object is destroyed, so this shows that the
        // release deletes at once and does not wait for an event loop.
        EXPECT_TRUE(player.isNull());
        EXPECT_EQ(CountCreatedVideoPlayers(), listed);
    }
}

// What each value of the setting makes, named in the log line; the switcher starts on the caller's
// mode.
TEST_F(VideoPlayerFactoryTest, TheSettingsValuesMakeTheNullPlayerQtMultimediaOrTheSwitcher)
{
    enum Made { Null, QtMultimedia, Switcher };
    // Setting and kind are different numbers: 1 becomes kind 2, 2 becomes 6, and 3 as well as the
    // unknown 9 become 7. The kind is the number in brackets in the log line.
    const struct
    {
        int mSetting;
        Made mMade;
        const char* mLine;
    } values[] = { { 0, Null, "t12722 (0)" }, { 4, QtMultimedia, "QT Multimedia (4)" },
        { 1, Switcher, "Media Foundation (2)" }, { 2, Switcher, " (6)" },
        { 3, Switcher, "Media Foundation (7)" }, { 9, Switcher, "Media Foundation (7)" } };
    for (const auto& row : values) {
        SCOPED_TRACE(row.mSetting);
        StoreBackend(row.mSetting);
        // Reads the setting afresh for each row, so the kind settled for the process has no
        // influence here.
        int kind = ReadVideoPlayerBackend();
        LogCapture log;
        IVideoPlayer* player = CreateVideoPlayer(&mParent, kind, 1);
        ASSERT_TRUE(player);
        EXPECT_TRUE(log.Contains(QStringLiteral("Video Player Backend: ") + QLatin1String(row.mLine)));
        EXPECT_EQ(qobject_cast<QTMVideoPlayer*>(player) != nullptr, row.mMade == QtMultimedia);
        EXPECT_EQ(qobject_cast<NullVideoPlayer*>(player) != nullptr, row.mMade == Null);
        if (row.mMade == Switcher) {
            ASSERT_NE(qobject_cast<MFVideoPlayerSwitcher*>(player), nullptr);
            // The third argument of CreateVideoPlayer comes back as the switcher's choice.
            EXPECT_EQ(player->GetPlayerChoice(), 1);
        }
        ReleaseVideoPlayer(player);
    }
}

TEST_F(VideoPlayerFactoryTest, ReleasingAHundredPlayersLeavesNoMediaPlayerAndUnlistedPlayersAlone)
{
    // The guarded pointers become null when their media players die, which lets the test look at
    // them after the owners are gone.
    QList<QPointer<QMediaPlayer>> mediaPlayers;
    QList<IVideoPlayer*> players;
    for (int i = 0; i < 100; ++i) {
        int kind = VideoPlayerKind::QtMultimediaPlayer;
        players << CreateVideoPlayer(nullptr, kind, 0);
        auto* player = qobject_cast<QTMVideoPlayer*>(players.last());
        ASSERT_TRUE(player);
        EXPECT_EQ(player->MediaPlayer()->objectName(), QStringLiteral("QtMMediaPlayer"));
        mediaPlayers << player->MediaPlayer();
    }
    for (IVideoPlayer* player : players)
        ReleaseVideoPlayer(player);
    // A default QPointer equals a null one, so this counts the destroyed media players.
    EXPECT_EQ(mediaPlayers.count(QPointer<QMediaPlayer>()), 100);

    // This player lives on the stack and was not made by the factory. A release that deleted it
    // would destroy it a second time at the end of the scope.
    NullVideoPlayer unlisted(&mParent);
    QPointer<IVideoPlayer> alive(&unlisted);
    ReleaseVideoPlayer(&unlisted);
    ReleaseVideoPlayer(nullptr);
    EXPECT_FALSE(alive.isNull());
}

TEST_F(VideoPlayerFactoryTest, KindNamesComeFromTheVideoDefaults)
{
    // Kind 6 has an empty name, which is why its log line above is expected to end in " (6)" with
    // nothing before the space.
    const struct
    {
        int mKind;
        const char* mName;
    } names[] = { { 0, "t12722" }, { 3, "t12722" }, { 1, "DirectShow" }, { 2, "Media Foundation" },
        { 7, "Media Foundation" }, { 4, "QT Multimedia" }, { 5, "Null Backend" }, { 9, "t10376" }, { 6, "" },
        { 8, "" } };
    for (const auto& row : names)
        EXPECT_EQ(VideoPlayerKindName(row.mKind), QString::fromLatin1(row.mName)) << row.mKind;
}

} // namespace
