#include "framework/avdevices/AVDefaults.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"

#include <gtest/gtest.h>

namespace {

constexpr int Video = OrvikVideo::DeviceType::Video;
constexpr int Audio = OrvikVideo::DeviceType::Audio;
constexpr int VCompression = OrvikVideo::DeviceType::VCompression;

class EnumeratorEvents : public ZEventHandlerHost
{
public:
    explicit EnumeratorEvents(OrvikVideo::ZAVDeviceEnumerator& devices)
    {
        devices.DeviceAdded.AddHandler(ZTwoArgDelegate(this, &EnumeratorEvents::OnAdded));
        devices.DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &EnumeratorEvents::OnRemoved));
        devices.DeviceNameChanged.AddHandler(ZTwoArgDelegate(this, &EnumeratorEvents::OnRenamed));
    }
    QStringList mLines;

private:
    void Add(const char* what, const OrvikVideo::ZAVDeviceAddRemoveEventArgs& arguments)
    {
        mLines.append(QStringLiteral("%1 %2").arg(what).arg(arguments.mDeviceType));
    }
    void OnAdded(OrvikVideo::ZAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs& a)
    {
        Add("added", a);
    }
    void OnRemoved(OrvikVideo::ZAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs& a)
    {
        Add("removed", a);
    }
    void OnRenamed(OrvikVideo::ZAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs& a)
    {
        Add("renamed", a);
    }
};

} // namespace

TEST(ZAVDeviceEnumeratorTest, DevicesThatShareANameAreNumbered)
{
    AVDefaults::Instance()->mDuplicateNameFormat = QStringLiteral("%1 (%2)");
    ScriptedDeviceEnumerator devices(
        { QStringLiteral("Cam"), QStringLiteral("Other"), QStringLiteral("Cam") }, {});
    QStringList names;
    for (const AVDeviceInfo& record : devices.GetDeviceList(Video, false))
        names.append(record.GetDisplayName());
    EXPECT_EQ(names, QStringList({ "Cam (1)", "Other", "Cam (2)" }));

    EnumeratorEvents events(devices);
    const QUuid other = devices.IdOf(Video, QStringLiteral("Other"));
    devices.SetShownName(other, Video, QStringLiteral("Cam"));
    EXPECT_EQ(devices.GetDeviceDisplayName(other, Video), QStringLiteral("Cam (2)"));
    // The same name again changes nothing and tells no one.
    devices.SetShownName(other, Video, QStringLiteral("Cam"));
    EXPECT_EQ(events.mLines, QStringList({ "renamed 0" }));
}

TEST(ZAVDeviceEnumeratorTest, ACameraIsHeldOnceAVideoCompressorAnyNumberOfTimes)
{
    ScriptedDeviceEnumerator devices({ QStringLiteral("Cam") }, {});
    const QUuid camera = devices.IdOf(Video, QStringLiteral("Cam"));
    EXPECT_TRUE(devices.AcquireDevice(camera, Video));
    EXPECT_FALSE(devices.AcquireDevice(camera, Video));
    devices.ReleaseDevice(camera, Video);
    devices.ReleaseDevice(camera, Video);
    EXPECT_EQ(devices.GetUseCount(camera, Video), 0);

    const QUuid compressor = devices.AddUnconnectedDevice(VCompression, QStringLiteral("Codec"), false);
    EXPECT_TRUE(devices.AcquireDevice(compressor, VCompression));
    EXPECT_TRUE(devices.AcquireDevice(compressor, VCompression));
    EXPECT_EQ(devices.GetUseCount(compressor, VCompression), 2);
    EXPECT_FALSE(devices.AcquireDevice(OrvikVideo::NullDeviceUID, Video));
}

TEST(ZAVDeviceEnumeratorTest, APlaceholderNobodyHoldsCanBeForgotten)
{
    ScriptedDeviceEnumerator devices({}, {});
    EnumeratorEvents events(devices);
    const QUuid saved = devices.AddUnconnectedDevice(Video, QStringLiteral("Saved"), false);
    EXPECT_EQ(devices.GetDeviceStatus(saved, Video), OrvikVideo::DeviceStatus::Unconnected);
    EXPECT_TRUE(devices.AcquireDevice(saved, Video));
    devices.ReleaseDevice(saved, Video);
    EXPECT_EQ(devices.GetDeviceStatus(saved, Video), OrvikVideo::DeviceStatus::UnconnectedRemoved);
    EXPECT_TRUE(devices.AcquireDevice(saved, Video));
    EXPECT_EQ(devices.GetDeviceStatus(saved, Video), OrvikVideo::DeviceStatus::Unconnected);
    // Held: it stays.
    EXPECT_FALSE(devices.RemoveUnconnectedDevice(saved, Video));
    devices.ReleaseDevice(saved, Video);
    EXPECT_TRUE(devices.RemoveUnconnectedDevice(saved, Video));
    EXPECT_EQ(devices.GetDeviceStatus(saved, Video), OrvikVideo::DeviceStatus::NullDevice);
    EXPECT_EQ(events.mLines, QStringList({ "added 0", "removed 0" }));
}

TEST(ZAVDeviceEnumeratorTest, ASavedDeviceIsBoundToAPresentOneOrAPlaceholder)
{
    AVDefaults::Instance()->mLeadingEntryNames[Audio] = QStringLiteral("No Microphone");
    ScriptedDeviceEnumerator devices({ QStringLiteral("Cam") }, {});
    const QUuid present = devices.IdOf(Video, QStringLiteral("Cam"));
    // A listed id stays as it is.
    EXPECT_EQ(devices.ResolveDevice(present, QString(), Video), present);
    // An id from another computer takes over the free camera here.
    const QUuid saved = QUuid::createUuid();
    EXPECT_EQ(devices.ResolveDevice(saved, QStringLiteral("Cam"), Video), saved);
    EXPECT_TRUE(devices.IsDeviceConnected(saved, Video));
    EXPECT_FALSE(devices.IsDeviceConnected(present, Video));
    // With the camera taken, the next saved one waits in a placeholder.
    EXPECT_TRUE(devices.AcquireDevice(saved, Video));
    const QUuid second = QUuid::createUuid();
    EXPECT_EQ(devices.ResolveDevice(second, QString(), Video), second);
    EXPECT_EQ(devices.GetDeviceStatus(second, Video), OrvikVideo::DeviceStatus::Unconnected);
    // No id and no name, or the no-device label: no device.
    EXPECT_TRUE(devices.ResolveDevice(QUuid(), QString(), Audio).isNull());
    EXPECT_TRUE(devices.ResolveDevice(QUuid(), QStringLiteral("No Microphone"), Audio).isNull());
    EXPECT_EQ(devices.GetDeviceDisplayName(OrvikVideo::DefaultDeviceUID, Video),
        QStringLiteral("Need Default Device ID"));
}
