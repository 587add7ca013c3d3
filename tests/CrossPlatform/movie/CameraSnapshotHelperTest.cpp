/*
 * Tests the helper that picks a camera, shows its preview and takes a snapshot of it, using real
 * video services over a scripted device list and a test picture source. Its camera comes either as
 * a recorder of the helper's own or through a sensor in the hub, depending on the flag passed to
 * SelectCamera. Much of the checking is about use counts: the helper must give back the uses it
 * took, and a recorder is deleted at its last release. The services belong to the fixture and
 * outlive the hub's teardown, since the hub only gets a plain pointer to them.
 */
#include "CrossPlatform/movie/CameraSnapshotHelper.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/VideoSensorsOfCamera.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/TestGstSourceFactory.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/backends/ZVideoRecorderFactory.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/VideoHelpers.h"
#include "video/services/ZSnapshot.h"
#include "video/services/ZVideoServices.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace OrvikVideo;
namespace State = MediaRecorderState;

namespace {

// Only an upper limit; the wait ends as soon as the frames have been painted.
constexpr int WaitMs = 5000;

// The hub over the starter catalog with video services whose recorders preview the test camera
// source: cameras "Camera" and "Second".
class CameraSnapshotHelperTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        TemporaryStaging();
        QDir().mkpath(StagingVideosPath());
        auto devices = std::make_unique<ScriptedDeviceEnumerator>(QVector<ScriptedDevice> {
            { DeviceType::Video, QStringLiteral("Camera"), QStringLiteral("camera") },
            { DeviceType::Video, QStringLiteral("Second"), QStringLiteral("second") } });
        devices->EnumerateDevices(false);
        // Taken before the enumerator is moved into the services. They own it from then on, so
        // this pointer is good only while mServices lives.
        mDevices = devices.get();
        // Both recorder makers are left empty; the recorders come from the shared list set next,
        // whose factory feeds them the test source.
        mServices = std::make_unique<ZVideoServices>(
            std::move(devices), ZVideoServices::VideoRecorderMaker(), ZVideoServices::AudioRecorderMaker());
        mServices->SetSharedRecorderList(std::make_unique<ZVideoRecorderFactory>(
            [] { return std::unique_ptr<IGstSourceFactory>(std::make_unique<TestGstSourceFactory>()); }));
        mHub = &CreateHardware();
        mHub->SetVideoServices(mServices.get());
    }
    void TearDown() override
    {
        // The base teardown has to come first, while the services that the hub was given still
        // exist.
        StarterCatalogFixture::TearDown();
        mServices.reset();
    }

    QUuid Camera(const QString& name = QStringLiteral("Camera"))
    {
        return mDevices->IdOf(DeviceType::Video, name);
    }
    // Retaining returns the new count, so with two uses it gives 3, the result is 2 and the
    // release restores it. The recorder must already be in use, or this release would be its last
    // and delete it.
    int UseCount(IVideoRecorder* recorder)
    {
        const int count = mServices->RetainVideoRecorder(recorder) - 1;
        mServices->ReleaseVideoRecorder(recorder);
        return count;
    }
    // Waits for a number of frames beyond those already painted: at 12 painted and 3 asked, for
    // the 15th. The event loop keeps running meanwhile. A recorder of another type gives false at
    // once.
    static bool PaintsFrames(IVideoRecorder* recorder, int frames)
    {
        auto* gst = dynamic_cast<GstVideoRecorder*>(recorder);
        if (!gst)
            return false;
        const qint64 target = gst->GetPaintedFrameCount() + frames;
        return QTest::qWaitFor([&] { return gst->GetPaintedFrameCount() >= target; }, WaitMs);
    }

    ScriptedDeviceEnumerator* mDevices = nullptr;
    std::unique_ptr<ZVideoServices> mServices;
    OrvikHardware* mHub = nullptr;
};

TEST_F(CameraSnapshotHelperTest, ANullCameraOrOneNoSensorUsesShowsTheErrorBox)
{
    ScriptedAsker asker;
    CameraSnapshotHelper helper;
    // The answer has to be ready before the call that brings up the box.
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    helper.SelectCamera(QUuid(), false);
    // Fatal, since the next line takes the first request and needs one to be there.
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(asker.Requests().first().mText, ZResourceManager::GetString(10378));
    EXPECT_EQ(helper.GetRecorder(), nullptr);
    EXPECT_EQ(helper.GetPreviewWidget(), nullptr);

    // A camera of the helper's own first; then one that no sensor uses gives it back.
    helper.SelectCamera(Camera(), false);
    QPointer<IVideoRecorder> own(helper.GetRecorder());
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(helper.CurrentCameraId(), Camera());
    // Without a sensor involved the helper holds the only use, so letting the camera go must
    // delete the recorder.
    EXPECT_EQ(UseCount(own), 1);
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    // Asks for the camera through a sensor, and none was added for it. The helper reports the
    // error and ends with no camera at all; it does not fall back to the one it had.
    helper.SelectCamera(Camera(QStringLiteral("Second")), true);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 2);
    EXPECT_EQ(helper.GetRecorder(), nullptr);
    EXPECT_TRUE(helper.CurrentCameraId().isNull());
    EXPECT_TRUE(own.isNull()) << "the helper's own recorder goes with its last use";
    EXPECT_FALSE(helper.IsSensorReady());
}

TEST_F(CameraSnapshotHelperTest, ASnapshotFreezesThePreviewAndKeepsItsPicture)
{
    CameraSnapshotHelper helper;
    helper.SelectCamera(Camera(), false);
    IVideoRecorder* recorder = helper.GetRecorder();
    ASSERT_NE(recorder, nullptr);
    ASSERT_NE(helper.GetPreviewWidget(), nullptr);
    EXPECT_EQ(recorder->GetVideoWindow(), helper.GetPreviewWidget());
    EXPECT_TRUE(recorder->IsAutoNumberEnabled());
    ASSERT_EQ(recorder->GetState(), State::Stopped);

    EXPECT_FALSE(helper.TakeSnapshot(1)) << "not previewing";
    EXPECT_EQ(helper.mSnapshot, nullptr);
    ASSERT_TRUE(helper.ResumePreview());
    EXPECT_EQ(recorder->GetState(), State::Preview);
    EXPECT_FALSE(helper.ResumePreview()) << "only from the stopped state";
    // Frames have to reach the preview before a snapshot has a picture to keep.
    ASSERT_TRUE(PaintsFrames(recorder, 3));

    ASSERT_TRUE(helper.TakeSnapshot(1));
    EXPECT_EQ(recorder->GetState(), State::Stopped);
    ZSnapshot* kept = helper.mSnapshot;
    ASSERT_NE(kept, nullptr);
    // The picture has the size of the video, not that of the widget showing it.
    EXPECT_EQ(kept->size(), helper.GetPreviewWidget()->GetVideoSize());
    EXPECT_FALSE(kept->isNull());
    // The test picture's first bar is white.
    EXPECT_GT(qGray(kept->pixel(2, kept->height() / 2)), 150);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(folder);
    EXPECT_TRUE(kept->save(QDir(folder).filePath(QStringLiteral("camera-snapshot.png"))));

    EXPECT_FALSE(helper.TakeSnapshot(1)) << "stopped";
    // A refused snapshot leaves the earlier picture in place; it is the same object, not a copy.
    EXPECT_EQ(helper.mSnapshot, kept);
    ASSERT_TRUE(helper.ResumePreview());
    ASSERT_TRUE(helper.TakeSnapshot(0));
    EXPECT_EQ(recorder->GetState(), State::Stopped);
    // The preview is stopped all the same, and the picture from the earlier snapshot remains.
    EXPECT_EQ(helper.mSnapshot, kept) << "keep 0 keeps no picture";
}

// A sensor that made its recorder counts its use itself; one that found the camera's recorder
// already shared leaves a use to the helper. Either way the helper gives back what it took.
TEST_F(CameraSnapshotHelperTest, UseCountsReturnAfterTheHelperAndTheRecorderLivesWithItsSensor)
{
    for (bool shared : { false, true }) {
        SCOPED_TRACE(shared ? "recorder shared before the sensor" : "sensor's own recorder");
        IVideoRecorder* before = nullptr;
        if (shared) {
            // Connecting a recorder to the camera before the sensor is added makes the sensor find
            // it already shared instead of making its own.
            before = mServices->CreateVideoRecorder(nullptr);
            QUuid camera = Camera();
            QUuid none;
            QUuid compressor;
            ASSERT_TRUE(before->ChooseDevices(camera, none, compressor));
        }
        VideoSensor* sensor = mHub->AddVideoFileSensor(Camera(), true, true);
        ASSERT_NE(sensor, nullptr);
        EXPECT_EQ(sensor->OwnsRecorder(), !shared);
        QPointer<IVideoRecorder> recorder(sensor->GetRecorder());
        ASSERT_FALSE(recorder.isNull());
        // The count without the helper: the sensor's use and, in the shared case, the one taken by
        // the test.
        const int start = UseCount(recorder);
        {
            // The inner block ends the helper's life before the count is compared with start
            // again.
            CameraSnapshotHelper helper;
            QSignalSpy changed(&helper, &CameraSnapshotHelper::SignalCameraChanged);
            helper.SelectCamera(Camera(), true);
            ASSERT_EQ(helper.GetRecorder(), recorder.data());
            EXPECT_EQ(helper.GetVideoSensor(), sensor);
            EXPECT_EQ(helper.IsSensorReady(), sensor->IsActiveAndEnabled());
            EXPECT_EQ(UseCount(recorder), shared ? start + 1 : start);
            ZVideoWidget* preview = helper.GetPreviewWidget();
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(helper.AreRecorderSignalsConnected());

            // The camera already in use: nothing is made again or counted twice.
            helper.SelectCamera(Camera(), true);
            EXPECT_EQ(helper.GetPreviewWidget(), preview);
            EXPECT_TRUE(helper.AreRecorderSignalsConnected());
            EXPECT_EQ(UseCount(recorder), shared ? start + 1 : start);

            emit recorder->NotifyCameraChanged(Camera());
            // One signal sent and one received shows that selecting the same camera twice did not
            // connect the recorder twice, which would have given 2.
            EXPECT_EQ(changed.count(), 1);
        }
        EXPECT_EQ(UseCount(recorder), start);
        ASSERT_FALSE(recorder.isNull()) << "the sensor still uses it";
        ASSERT_TRUE(mHub->RemoveVideoSensor(sensor->GetEUID(), false));
        if (shared) {
            ASSERT_FALSE(recorder.isNull());
            // The release returns the uses that remain. 0 means that the test held the last one
            // and that neither sensor nor helper left any behind.
            EXPECT_EQ(mServices->ReleaseVideoRecorder(before), 0);
        }
        EXPECT_TRUE(recorder.isNull()) << "deleted at its last release";
    }
}

// The hub tells the sensors of a camera the program only replays (status 7) from the others; the
// property panel gets no recorder for such a camera.
TEST_F(CameraSnapshotHelperTest, SensorsOfAnExternalCameraAreAskedApartAndGetNoRecorderAdapter)
{
    const QUuid external = mDevices->AddExternalDevice(DeviceType::Video, QStringLiteral("Movie Camera"));
    VideoSensor* live = mHub->AddVideoFileSensor(Camera(), true, true);
    VideoSensor* replayed = mHub->AddVideoFileSensor(external, true, true);
    ASSERT_NE(live, nullptr);
    ASSERT_NE(replayed, nullptr);
    // Each sensor appears in just one of the two lists: the live one among the camera's sensors
    // and the replayed one among the external ones. Asking for the other kind gives an empty list,
    // as does a null camera id.
    EXPECT_EQ(CameraVideoSensors(*mHub, Camera()), QVector<VideoSensor*>({ live }));
    EXPECT_TRUE(ExternalCameraVideoSensors(*mHub, Camera()).isEmpty());
    EXPECT_EQ(ExternalCameraVideoSensors(*mHub, external), QVector<VideoSensor*>({ replayed }));
    EXPECT_TRUE(CameraVideoSensors(*mHub, external).isEmpty());
    EXPECT_TRUE(CameraVideoSensors(*mHub, QUuid()).isEmpty());

    CameraSnapshotHelper helper;
    helper.SelectCamera(Camera(), true);
    EXPECT_EQ(helper.RecorderForAdapter(), live->GetRecorder());
    if (replayed->GetRecorder()) {
        helper.SelectCamera(external, true);
        EXPECT_EQ(helper.GetVideoSensor(), replayed);
        // The helper does find the sensor of the external camera, yet offers no recorder for the
        // adapter, unlike for the live camera above.
        EXPECT_EQ(helper.RecorderForAdapter(), nullptr);
    }
    QList<QPair<QObject*, bool>> objects;
    helper.AppendPropertyObjects(objects);
    EXPECT_TRUE(objects.isEmpty());
}

} // namespace
