#include "CrossPlatform/app/DocumentServices.h"
#include "tests/CrossPlatform/app/DocumentFixture.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

namespace {

// The document with the program's own owner of the device section: the video services' enumerator.
class DocumentDevicesTest : public DocumentFixture
{
protected:
    DocumentServices Services() override
    {
        DocumentServices services = DocumentFixture::Services();
        const DocumentServices program = DefaultDocumentServices();
        services.mAVDeviceEnumerator = program.mAVDeviceEnumerator;
        services.mAVDeviceEnumeratorToSave = program.mAVDeviceEnumeratorToSave;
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

// Listing the devices starts the camera and sound back ends: a save before anything listed them
// writes what an enumerator with no device in use writes, and lists nothing.
TEST_F(DocumentDevicesTest, ASaveBeforeTheDevicesAreListedWritesNoDeviceInUseAndListsNone)
{
    const auto deviceSection = [this] {
        QFile file(Staged(QStringLiteral("main.xml")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        EXPECT_TRUE(document.setContent(&file));
        const QDomElement section
            = document.documentElement().firstChildElement(QStringLiteral("AVDeviceEnumerator"));
        EXPECT_EQ(section.childNodes().count(), OrvikVideo::ZAVDeviceEnumerator::KindCount);
        QString text;
        QTextStream stream(&text);
        section.save(stream, 0);
        return text;
    };
    InstallCameras({ QStringLiteral("Lab Cam") });
    SaveAs("listed.vlm");
    const QString listed = deviceSection();
    ASSERT_FALSE(listed.isEmpty());

    OrvikVideo::ZVideoServices::InstallInstance(std::make_unique<OrvikVideo::ZVideoServices>());
    SaveAs("unlisted.vlm");
    EXPECT_EQ(OrvikVideo::ZVideoServices::Instance()->GetListedDeviceEnumerator(), nullptr);
    EXPECT_EQ(deviceSection(), listed);
}
