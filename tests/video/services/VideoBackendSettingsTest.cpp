#include "video/services/VideoBackendSettings.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

class VideoBackendSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        ZSettings settings;
        settings.remove(VideoBackendKeys::VideoPlayerBackend);
        settings.remove(VideoBackendKeys::VideoRecordingBackend);
        settings.remove(VideoBackendKeys::VideoRenderingMethod);
        settings.sync();
        RefreshVideoRenderingMethod();
    }

    static void Store(const QString& key, const QVariant& value)
    {
        ZSettings settings;
        settings.setValue(key, value);
        settings.sync();
    }
};

} // namespace

TEST_F(VideoBackendSettingsTest, NoSettingsChooseTheSwitcherDirectShowAndThePaintedImage)
{
    EXPECT_EQ(ReadVideoPlayerBackend(), VideoPlayerKind::MFSwitcher);
    EXPECT_FALSE(ReadVideoRecordingBackend());
    EXPECT_FALSE(ReadVideoRenderingMethod());
}

TEST_F(VideoBackendSettingsTest, EachStoredValueGivesItsChoice)
{
    const struct
    {
        const char* stored;
        int kind;
    } players[] = { { "0", 0 }, { "1", 2 }, { "2", 6 }, { "3", 7 }, { "4", 4 }, { "5", 7 }, { "-1", 7 },
        { "abc", 0 } };
    for (const auto& player : players) {
        Store(VideoBackendKeys::VideoPlayerBackend, QString::fromLatin1(player.stored));
        EXPECT_EQ(ReadVideoPlayerBackend(), player.kind) << player.stored;
    }
    const struct
    {
        const char* stored;
        bool set;
    } flags[] = { { "0", false }, { "1", true }, { "2", false }, { " 1 ", true }, { "abc", false } };
    for (const auto& flag : flags) {
        Store(VideoBackendKeys::VideoRecordingBackend, QString::fromLatin1(flag.stored));
        Store(VideoBackendKeys::VideoRenderingMethod, QString::fromLatin1(flag.stored));
        EXPECT_EQ(ReadVideoRecordingBackend(), flag.set) << flag.stored;
        EXPECT_EQ(ReadVideoRenderingMethod(), flag.set) << flag.stored;
    }
    LogCapture log;
    Store(VideoBackendKeys::VideoRenderingMethod, QStringLiteral("abc"));
    EXPECT_FALSE(ReadVideoRenderingMethod());
    EXPECT_TRUE(log.Contains(QStringLiteral("\"VideoRenderingMethod\" holds \"abc\"")));
}

// The cached method follows the store only when refreshed, as painting reads it.
TEST_F(VideoBackendSettingsTest, TheCachedRenderingMethodChangesWhenRefreshed)
{
    EXPECT_FALSE(CachedVideoRenderingMethod());
    Store(VideoBackendKeys::VideoRenderingMethod, 1);
    EXPECT_FALSE(CachedVideoRenderingMethod());
    RefreshVideoRenderingMethod();
    EXPECT_TRUE(CachedVideoRenderingMethod());
}

TEST_F(VideoBackendSettingsTest, InstallerDefaultsAreWrittenAndReadBack)
{
    Store(VideoBackendKeys::VideoRenderingMethod, 1);
    RefreshVideoRenderingMethod();
    WriteDefaultVideoBackendSettings();
    ZSettings settings;
    EXPECT_EQ(settings.value(VideoBackendKeys::VideoRecordingBackend).toInt(), 0);
    EXPECT_EQ(settings.value(VideoBackendKeys::VideoRenderingMethod).toInt(), 0);
    EXPECT_EQ(settings.value(VideoBackendKeys::VideoPlayerBackend).toInt(), 3);
    EXPECT_FALSE(CachedVideoRenderingMethod());
    EXPECT_EQ(ReadVideoPlayerBackend(), VideoPlayerKind::MFSwitcher);
}
