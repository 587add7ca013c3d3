/*
 * Drives the movie display with a recorder on a test camera source, from drawn picture to
 * registration of the camera. The fixture builds video services around a scripted device list and
 * hands them to the hardware hub, from which the displays work. One test renders pages into images
 * and counts their colours. The others follow the use count of the recorder and the table of
 * cameras taken by each host, which must be filled on opening and cleared on dropping.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "framework/core/ui/ZUserAskerScope.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/TestGstSourceFactory.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/backends/ZVideoRecorderFactory.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/VideoHelpers.h"
#include "video/services/ZVideoServices.h"
#include "video/services/widget/ZVideoWidget.h"
#include <QPointer>

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QPainter>
#include <QSet>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

// Longest wait in milliseconds for the preview to paint the frames asked for.
constexpr int CameraWaitMs = 5000;

// The hub over the starter catalog with video services whose recorders preview the test camera
// source (colour bars) of the camera "Camera".
class VNVideoPlayerCameraTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        // An ASSERT that fails in the base SetUp does not stop this one, so the hub is not built
        // on a half-made fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        TemporaryStaging();
        QDir().mkpath(StagingVideosPath());
        auto devices = std::make_unique<ScriptedDeviceEnumerator>(QVector<ScriptedDevice> {
            { DeviceType::Video, QStringLiteral("Camera"), QStringLiteral("camera") } });
        devices->EnumerateDevices(false);
        // The plain pointer is taken before the move below empties devices. It stays valid as long
        // as mServices owns the enumerator.
        mDevices = devices.get();
        mServices = std::make_unique<ZVideoServices>(
            std::move(devices), ZVideoServices::VideoRecorderMaker(), ZVideoServices::AudioRecorderMaker());
        // Each call of the lambda makes a new test source factory, owned by whoever receives it.
        mServices->SetSharedRecorderList(std::make_unique<ZVideoRecorderFactory>(
            [] { return std::unique_ptr<IGstSourceFactory>(std::make_unique<TestGstSourceFactory>()); }));
        mHub = &CreateHardware();
        // The hub is given a bare pointer and does not own the services, so mServices has to
        // outlive its use of them.
        mHub->SetVideoServices(mServices.get());
    }
    void TearDown() override
    {
        // The display goes first because it may still hold a recorder of the services; the
        // services go last, after the base fixture. A display that is already gone leaves the
        // QPointer null, and deleting null does nothing.
        delete mDisplay.data();
        StarterCatalogFixture::TearDown();
        mServices.reset();
    }

    // mDisplay follows the display made last: that one is drawn by Grab and deleted by TearDown.
    VNVideoPlayer* NewDisplay()
    {
        mDisplay = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
        mScene.addItem(mDisplay);
        mDisplay->setGeometry(0, 0, 480, 320);
        return mDisplay;
    }
    QImage Grab()
    {
        QImage image(mDisplay->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Source and target have the same size, so one scene unit becomes one pixel. Parts that
        // nothing paints keep the white fill.
        mScene.render(&painter, QRectF(QPointF(), image.size()), mDisplay->sceneBoundingRect());
        return image;
    }
    // Images land in a shots folder beside the test program, and a later run overwrites them.
    static void Keep(const QImage& image, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(QDir(folder).filePath(name)));
    }
    // Samples every fourth pixel both ways, 120 x 80 points for a full 480 x 320 image, so the
    // count is a lower bound. The area must lie inside the image; an empty one gives 0.
    static int ColoursIn(const QImage& image, const QRect& area)
    {
        QSet<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); y += 4) {
            for (int x = area.left(); x <= area.right(); x += 4)
                colours.insert(image.pixel(x, y));
        }
        return colours.size();
    }

    ScriptedDeviceEnumerator* mDevices = nullptr;
    std::unique_ptr<ZVideoServices> mServices;
    OrvikHardware* mHub = nullptr;
    QGraphicsScene mScene;
    QPointer<VNVideoPlayer> mDisplay;
};

TEST_F(VNVideoPlayerCameraTest, TheOptionsPageAndTheLivePictureOfTheTestCameraAreDrawn)
{
    VNVideoPlayer* display = NewDisplay();
    const QImage options = Grab();
    Keep(options, QStringLiteral("movie-display-options.png"));
    // Three captions with their icons on white: more than the page's background.
    EXPECT_GT(ColoursIn(options, options.rect()), 3);
    display->ShowPage(4, false);
    const QImage loading = Grab();
    Keep(loading, QStringLiteral("movie-display-loading.png"));
    EXPECT_GT(ColoursIn(loading, loading.rect()), 1) << "the loading text";
    // Back to the first page, so that page 2 below can only come from the recorder.
    display->ShowPage(0, false);

    IVideoRecorder* recorder = mServices->CreateVideoRecorder(nullptr);
    ASSERT_NE(recorder, nullptr);
    recorder->SetFrameParameters(QSize(320, 240), ZFrameRate(30.0));
    display->SetRecorder(recorder, mDevices->IdOf(DeviceType::Video, QStringLiteral("Camera")), NullDeviceUID,
        QUuid(), nullptr, nullptr);
    // Creating the recorder gave the test one use and SetRecorder gave the display its own. After
    // this release the display alone keeps it alive, and the bare pointer is valid only that long.
    mServices->ReleaseVideoRecorder(recorder);
    display->UpdateCurrentPage();
    EXPECT_EQ(display->CurrentPageIndex(), 2);
    auto* camera = dynamic_cast<GstVideoRecorder*>(recorder);
    ASSERT_NE(camera, nullptr);
    // Counted from now rather than from zero: with 7 frames painted already, the wait ends at 10,
    // so fresh frames are sure to have been drawn.
    const qint64 target = camera->GetPaintedFrameCount() + 3;
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->GetPaintedFrameCount() >= target; }, CameraWaitMs));
    EXPECT_EQ(camera->GetState(), MediaRecorderState::Preview);
    const QImage live = Grab();
    Keep(live, QStringLiteral("movie-display-camera.png"));
    // The display sits at the scene's origin, so scene coordinates serve as image coordinates. The
    // intersection keeps pixel() inside the image.
    const QRect picture = display->GetRecorderVideoWidget()->sceneBoundingRect().toRect() & live.rect();
    ASSERT_FALSE(picture.isEmpty());
    // The colour bars, not a black or empty widget.
    EXPECT_GT(ColoursIn(live, picture), 5);
}

TEST_F(VNVideoPlayerCameraTest, ACameraIsOpenedWithOneUseOfItsRecorderAndDroppedAgain)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    VNVideoPlayer* display = NewDisplay();
    // A null camera cannot be opened: the user is told once and no recorder stays behind.
    display->OpenCamera(QUuid(), QUuid(), QUuid(), false);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(display->GetRecorder(), nullptr);

    const QUuid host = QUuid::createUuid();
    // Camera uses are keyed by host, so the host is set before the camera is opened.
    display->SetHostID(host);
    const QUuid camera = mDevices->IdOf(DeviceType::Video, QStringLiteral("Camera"));
    display->OpenCamera(camera, NullDeviceUID, QUuid(), false);
    // A QPointer turns null when the recorder is deleted, which makes the release of the last use
    // visible below.
    QPointer<IVideoRecorder> recorder = display->GetRecorder();
    ASSERT_FALSE(recorder.isNull());
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeCamera);
    EXPECT_TRUE(recorder->IsAutoNumberEnabled());
    EXPECT_EQ(VNVideoPlayer::CameraUses().value(host), camera);
    // The display's use alone: one more and one less give 2 and 1.
    EXPECT_EQ(mServices->RetainVideoRecorder(recorder), 2);
    EXPECT_EQ(mServices->ReleaseVideoRecorder(recorder), 1);

    display->DropRecorder();
    EXPECT_EQ(display->GetRecorder(), nullptr);
    EXPECT_TRUE(recorder.isNull()) << "its last use went with the display";
    EXPECT_FALSE(VNVideoPlayer::CameraUses().contains(host));
    // Dropping with no recorder bound is allowed and does nothing.
    display->DropRecorder();
    // Still the one message from the null camera; the successful opening and both drops added
    // none.
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
}

// Placed on a page as the page places a display, each movie display has its own host, and the camera it
// opens is known as taken by it.
TEST_F(VNVideoPlayerCameraTest, ADisplayPlacedOnAPageRegistersItsCameraUnderItsOwnHost)
{
    auto* other = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    mScene.addItem(other);
    VNVideoPlayer* display = NewDisplay();
    const QUuid page = QUuid::createUuid();
    // Both displays get the same page id, so different hosts show that the host is not simply the
    // page.
    other->SetPageId(page);
    display->SetPageId(page);
    ASSERT_FALSE(display->GetHostID().isNull());
    EXPECT_NE(display->GetHostID(), other->GetHostID());
    const QUuid host = display->GetHostID();
    display->SetPageId(page);
    EXPECT_EQ(display->GetHostID(), host) << "placed again, the same host";

    const QUuid camera = mDevices->IdOf(DeviceType::Video, QStringLiteral("Camera"));
    display->OpenCamera(camera, NullDeviceUID, QUuid(), false);
    ASSERT_NE(display->GetRecorder(), nullptr);
    EXPECT_EQ(VNVideoPlayer::CameraUses().value(host), camera);
    display->DropRecorder();
    EXPECT_FALSE(VNVideoPlayer::CameraUses().contains(host));
    // The fixture tracks only the display from NewDisplay, so this one is deleted by hand.
    delete other;
}

} // namespace
