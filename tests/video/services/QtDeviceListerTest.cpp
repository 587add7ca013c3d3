/*
 * Changes the stored test-source setting step by step and asks one and the same lister for its
 * cameras after each change, so a lister that kept its first answer would fail.
 */
#include "video/services/QtDeviceLister.h"

#include "framework/core/settings/ZSettings.h"
#include "video/services/VideoBackendSettings.h"

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

// A count, not a yes or no, so a picture listed twice fails too.
int TestSourcesIn(const QVector<ListedDevice>& cameras)
{
    int found = 0;
    for (const ListedDevice& camera : cameras)
        found += camera.mDeviceString == TestSourceDeviceString && camera.mName == TestSourceName ? 1 : 0;
    return found;
}

} // namespace

// The test picture is a camera only in a profile that asks for it: never without the setting, nor for
// any value but 1.
TEST(QtDeviceListerTest, TheTestPictureIsListedAsACameraOnlyWhileTheProfileAsksForIt)
{
    QtDeviceLister lister;
    const struct
    {
        // Null means the key is removed, not stored empty.
        const char* stored;
        int listed;
    } cases[] = { { nullptr, 0 }, { "0", 0 }, { "2", 0 }, { "yes", 0 }, { "1", 1 } };
    for (const auto& entry : cases) {
        {
            // Destroyed before the lister is asked.
            ZSettings settings;
            if (entry.stored)
                settings.setValue(VideoBackendKeys::VideoTestSource, QString::fromLatin1(entry.stored));
            else
                settings.remove(VideoBackendKeys::VideoTestSource);
        }
        EXPECT_EQ(TestSourcesIn(lister.Cameras()), entry.listed) << (entry.stored ? entry.stored : "none");
    }
    // The last case stored 1, so this also checks that the picture goes away again.
    ZSettings().remove(VideoBackendKeys::VideoTestSource);
    EXPECT_EQ(TestSourcesIn(lister.Cameras()), 0);
}
