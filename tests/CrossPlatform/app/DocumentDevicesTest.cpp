#include "CrossPlatform/app/DocumentServices.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

namespace {

// The document with the program's own owner of the device section: the video services' enumerator.
class DocumentDevicesTest : public DocumentFixture
{
protected:
    DocumentServices Services() override
    {
        DocumentServices services = DocumentFixture::Services();
        services.mAVDeviceEnumerator = DefaultDocumentServices().mAVDeviceEnumerator;
        return services;
    }
    void TearDown() override
    {
        DocumentFixture::TearDown();
        OrvikVideo::ZVideoServices::DestroyInstance();
    }

    static ScriptedDeviceEnumerator& InstallCameras(const QStringList& cameras)
    {
        auto devices = std::make_unique<ScriptedDeviceEnumerator>(cameras, QStringList());
        ScriptedDeviceEnumerator& installed = *devices;
        OrvikVideo::ZVideoServices::InstallInstance(
            std::make_unique<OrvikVideo::ZVideoServices>(std::move(devices), nullptr, nullptr));
        return installed;
    }
};

} // namespace

TEST_F(DocumentDevicesTest, TheCamerasInUseTravelWithTheExperiment)
{
    constexpr int Video = OrvikVideo::DeviceType::Video;
    ScriptedDeviceEnumerator& here = InstallCameras({ QStringLiteral("Lab Cam") });
    const QUuid camera = here.IdOf(Video, QStringLiteral("Lab Cam"));
    ASSERT_TRUE(here.AcquireDevice(camera, Video));
    const QString path = SaveAs("cameras.vlm");

    // Opened on a computer without a camera: the saved one waits for one under its id.
    ScriptedDeviceEnumerator& there = InstallCameras({});
    mDocument->Reset();
    ASSERT_TRUE(mDocument->Load(path, false, 0));
    EXPECT_EQ(there.GetDeviceStatus(camera, Video), OrvikVideo::DeviceStatus::Unconnected);
    EXPECT_EQ(there.GetShownName(camera, Video), QStringLiteral("Lab Cam"));

    // Without video services the section is empty and reads nothing.
    OrvikVideo::ZVideoServices::DestroyInstance();
    const QString empty = SaveAs("none.vlm");
    ASSERT_TRUE(mDocument->Load(empty, false, 0));
}
