#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/settings/ZSettings.h"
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
        AVDefaults::Instance()->FillTexts([](int id) { return QStringLiteral("t%1").arg(id); });
    }
    void SetUp() override { StoreBackend(QVariant()); }
    void TearDown() override { StoreBackend(QVariant()); }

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
    ASSERT_EQ(GetVideoPlayerKind(), int(VideoPlayerKind::Unsettled));
    LogCapture log;
    int kind = VideoPlayerKind::Unsettled;
    IVideoPlayer* player = CreateVideoPlayer(&mParent, kind, 0);
    EXPECT_EQ(kind, int(VideoPlayerKind::MFSwitcher));
    EXPECT_TRUE(log.Contains(QStringLiteral("Video Player Backend: Media Foundation (7)")));
    EXPECT_NE(qobject_cast<QTMVideoPlayer*>(player), nullptr);
    EXPECT_EQ(player->parentItem(), &mParent);
    ReleaseVideoPlayer(player);

    StoreBackend(0);
    EXPECT_EQ(GetVideoPlayerKind(), int(VideoPlayerKind::MFSwitcher));
}

TEST_F(VideoPlayerFactoryTest, KindsMakeTheirPlayersWhichAreListedUntilReleased)
{
    const struct
    {
        int mKind;
        bool mQtMultimedia;
    } kinds[] = { { 2, true }, { 6, true }, { 7, true }, { 4, true }, { 0, false }, { 5, false },
        { 1, false }, { 3, false }, { 8, false }, { -1, false } };
    for (const auto& row : kinds) {
        SCOPED_TRACE(row.mKind);
        int kind = row.mKind;
        const int listed = CountCreatedVideoPlayers();
        QPointer<IVideoPlayer> player = CreateVideoPlayer(&mParent, kind, 0);
        ASSERT_TRUE(player);
        EXPECT_EQ(kind, row.mKind);
        EXPECT_EQ(qobject_cast<QTMVideoPlayer*>(player.data()) != nullptr, row.mQtMultimedia);
        EXPECT_EQ(qobject_cast<NullVideoPlayer*>(player.data()) != nullptr, !row.mQtMultimedia);
        EXPECT_EQ(player->GetState(), IVideoPlayer::Empty);
        EXPECT_EQ(player->parentItem(), &mParent);
        EXPECT_EQ(CountCreatedVideoPlayers(), listed + 1);
        ReleaseVideoPlayer(player);
        EXPECT_TRUE(player.isNull());
        EXPECT_EQ(CountCreatedVideoPlayers(), listed);
    }
}

TEST_F(VideoPlayerFactoryTest, ReleasingAHundredPlayersLeavesNoMediaPlayerAndUnlistedPlayersAlone)
{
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
    EXPECT_EQ(mediaPlayers.count(QPointer<QMediaPlayer>()), 100);

    NullVideoPlayer unlisted(&mParent);
    QPointer<IVideoPlayer> alive(&unlisted);
    ReleaseVideoPlayer(&unlisted);
    ReleaseVideoPlayer(nullptr);
    EXPECT_FALSE(alive.isNull());
}

TEST_F(VideoPlayerFactoryTest, KindNamesComeFromTheVideoDefaults)
{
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
