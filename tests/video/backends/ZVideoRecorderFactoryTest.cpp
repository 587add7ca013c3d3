/*
 * Checks how shared recorders are counted, found and deleted, first on the factory and then
 * through ZVideoServices, which forwards to it. Creating a recorder counts as its first use, each
 * retain adds one, and the release that reaches 0 deletes it. Lookup goes by the camera the
 * recorder was given.
 */
#include "video/backends/ZVideoRecorderFactory.h"
#include "tests/video/backends/GstRecorderFixture.h"
#include "video/services/ZVideoServices.h"

#include <QPointer>

using namespace OrvikVideo;

namespace {

class ZVideoRecorderFactoryTest : public GstRecorderFixture
{
protected:
    // Builds a factory whose recorders get their sources from TestGstSourceFactory. The factory is
    // handed a function that makes the source factory, not a finished one.
    static std::unique_ptr<ZVideoRecorderFactory> TestFactory()
    {
        return std::make_unique<ZVideoRecorderFactory>(
            [] { return std::unique_ptr<IGstSourceFactory>(std::make_unique<TestGstSourceFactory>()); });
    }
};

TEST_F(ZVideoRecorderFactoryTest, ASharedRecorderIsFoundByItsCameraAndDeletedAtItsLastRelease)
{
    std::unique_ptr<ZVideoRecorderFactory> factory = TestFactory();
    IVideoRecorder* recorder = factory->CreateVideoRecorder(mDevices.get());
    ASSERT_NE(dynamic_cast<GstVideoRecorder*>(recorder), nullptr);
    EXPECT_EQ(recorder->parent(), nullptr);
    ASSERT_TRUE(recorder->Connect(mCamera, mMic, QUuid()));
    EXPECT_EQ(factory->FindSharedVideoRecorder(mCamera), recorder);
    EXPECT_EQ(factory->FindSharedVideoRecorder(mMic), nullptr);

    int deleted = 0;
    QObject::connect(recorder, &QObject::destroyed, [&deleted] { ++deleted; });
    // The creation is use 1, so three retains lead to 4 and it takes four releases to reach 0.
    for (int uses : { 2, 3, 4 })
        EXPECT_EQ(factory->RetainVideoRecorder(recorder), uses);
    for (int uses : { 3, 2, 1, 0 })
        EXPECT_EQ(factory->ReleaseVideoRecorder(recorder), uses);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(factory->GetSharedCount(), 0);
    // Deleting the recorder must also give its camera back to the enumerator.
    EXPECT_EQ(mDevices->GetUseCount(mCamera, DeviceType::Video), 0);
    // Gone: nothing more is counted or deleted.
    EXPECT_EQ(factory->ReleaseVideoRecorder(recorder), 0);
    EXPECT_EQ(factory->RetainVideoRecorder(recorder), 0);
    EXPECT_EQ(deleted, 1);
}

// The services hand out the platform's recorders from the one list; the parent a user gives owns
// none of them.
TEST_F(ZVideoRecorderFactoryTest, TheServicesForwardToTheListAndAParentDeletedFirstIsSafe)
{
    auto devices = std::make_unique<ScriptedDeviceEnumerator>(
        QStringList { QStringLiteral("TestCamera") }, QStringList());
    // Ownership moves to the services on the next line; this pointer stays usable as long as they
    // live.
    ScriptedDeviceEnumerator* enumerator = devices.get();
    ZVideoServices services(std::move(devices), {}, {});
    services.SetSharedRecorderList(TestFactory());
    auto* parent = new QObject;
    IVideoRecorder* recorder = services.CreateVideoRecorder(parent);
    ASSERT_NE(dynamic_cast<GstVideoRecorder*>(recorder), nullptr);
    // A QPointer turns null when its object is destroyed, so it can tell whether the recorder is
    // alive without touching it.
    QPointer<QObject> watched(recorder);
    QUuid camera = enumerator->IdOf(DeviceType::Video, QStringLiteral("TestCamera"));
    QUuid microphone;
    QUuid compressor;
    ASSERT_TRUE(recorder->ChooseDevices(camera, microphone, compressor));
    EXPECT_EQ(services.FindVideoRecorder(camera), recorder);
    EXPECT_EQ(services.RetainVideoRecorder(recorder), 2);

    // A QObject deletes its children, so the recorder survives this only if it was not made a
    // child of the parent.
    delete parent;
    ASSERT_FALSE(watched.isNull());
    EXPECT_EQ(services.ReleaseVideoRecorder(recorder), 1);
    EXPECT_EQ(services.ReleaseVideoRecorder(recorder), 0);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(services.FindVideoRecorder(camera), nullptr);
}

} // namespace
