#include "tests/CrossPlatform/sensortools/MeltTempFixture.h"

#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVDeviceSavingEventArgs.h"

#include <QLabel>
#include <QToolButton>

namespace {

AVDeviceInfo Camera(const QString& deviceName, const QString& shownName, int status = 0)
{
    AVDeviceInfo record;
    record.mDeviceName = deviceName;
    record.SetName(shownName);
    record.mStatus = status;
    return record;
}

TEST(MeltTempCameraChoice, MD100FirstThenANameWithMDThenWithFallbackTheFirst)
{
    constexpr int Placeholder = OrvikVideo::DeviceStatus::Unconnected;
    constexpr int NoDevice = OrvikVideo::DeviceStatus::NullDevice;
    struct Case
    {
        const char* mWhat;
        AVDeviceList mDevices;
        int mWithout;
        int mWith;
    };
    const Case cases[] = {
        { "MD100 listed second", { Camera("Webcam", "Webcam"), Camera("MD100", "MD100") }, 1, 1 },
        { "MD100 as the shown name only", { Camera("usb-1", "Webcam"), Camera("usb-2", "MD100") }, 1, 1 },
        { "a name containing MD", { Camera("Webcam", "Webcam"), Camera("XMD2", "XMD2") }, 1, 1 },
        { "MD100 beats an earlier MD name", { Camera("XMD2", "XMD2"), Camera("MD100", "MD100") }, 1, 1 },
        { "case counts", { Camera("md100", "md100"), Camera("Webcam", "Webcam") }, -1, 0 },
        { "only other names", { Camera("Webcam", "Webcam"), Camera("Other", "Other") }, -1, 0 },
        { "placeholders and the no-device entry are not available",
            { Camera("", "None", NoDevice), Camera("MD100", "MD100", Placeholder),
                Camera("Webcam", "Webcam") },
            -1, 2 },
        { "no devices", {}, -1, -1 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mWhat);
        EXPECT_EQ(MeltTempWidget::PickCamera(test.mDevices, false), test.mWithout);
        EXPECT_EQ(MeltTempWidget::PickCamera(test.mDevices, true), test.mWith);
    }
}

using MeltTempCameraRow = MeltTempFixture;

TEST_F(MeltTempCameraRow, AProfileWithPicturesShowsTheRowWithThePreferredCamera)
{
    mCameras->mCameras = { { QStringLiteral("/dev/video0"), QStringLiteral("Web & Cam") },
        { QStringLiteral("/dev/video1"), QStringLiteral("MD100") } };
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(QStringLiteral("1:600"));
    EXPECT_FALSE(widget.IsCameraRowShown());
    widget.ShowProfileText(MeltTempProfile::BuiltIn(0));
    EXPECT_TRUE(widget.IsCameraRowShown());
    EXPECT_EQ(widget.GetCameraButton()->text(), QStringLiteral("MD100"));
    EXPECT_FALSE(widget.GetCamera().isNull());
    EXPECT_TRUE(widget.GetCameraPropertiesButton()->isEnabled());
    EXPECT_TRUE(widget.GetCameraMessageLabel()->isHidden());

    // The camera is saved as a device no other may stand in for; another is left replaceable.
    OrvikVideo::ZAVDeviceEnumerator* devices
        = OrvikVideo::ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
    OrvikVideo::ZAVDeviceSavingEventArgs own(widget.GetCamera(), OrvikVideo::DeviceType::Video);
    devices->DeviceSaving.Raise(*devices, own);
    EXPECT_FALSE(own.mReplaceable);
    OrvikVideo::ZAVDeviceSavingEventArgs other(QUuid::createUuid(), OrvikVideo::DeviceType::Video);
    devices->DeviceSaving.Raise(*devices, other);
    EXPECT_TRUE(other.mReplaceable);

    // The closing reset forgets the camera.
    widget.ResetCamera();
    EXPECT_TRUE(widget.GetCamera().isNull());
    EXPECT_EQ(widget.GetCameraButton()->text(), ZResourceManager::GetString(13599));
    EXPECT_FALSE(widget.GetCameraPropertiesButton()->isEnabled());
}

TEST_F(MeltTempCameraRow, WithOnlyOtherNamesThePropertiesButtonTakesTheFirstCamera)
{
    mCameras->mCameras = { { QStringLiteral("/dev/video0"), QStringLiteral("Web & Cam") },
        { QStringLiteral("/dev/video1"), QStringLiteral("Other") } };
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(MeltTempProfile::BuiltIn(1));
    EXPECT_TRUE(widget.IsCameraRowShown());
    EXPECT_TRUE(widget.GetCamera().isNull());
    EXPECT_EQ(widget.GetCameraButton()->text(), ZResourceManager::GetString(13599));

    widget.GetCameraPropertiesButton()->click();
    EXPECT_FALSE(widget.GetCamera().isNull());
    // The device's name is shown as it is, not as a mnemonic.
    EXPECT_EQ(widget.GetCameraButton()->text(), QStringLiteral("Web && Cam"));
}

} // namespace
