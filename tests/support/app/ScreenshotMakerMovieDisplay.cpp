// The movie display on its options page and on its recorder page over the test camera (colour bars).
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/TestGstSourceFactory.h"
#include "video/backends/GstVideoRecorder.h"

#include <QGraphicsScene>
#include <QtTest/QTest>

namespace Screenshots {

// Connects a recorder to a scripted camera fed by a test source, then shoots one display twice:
// before it has a recorder and after it is given one. The camera is enumerated first, then looked
// up by name to get the id that recorder and display share. Devices and recorder live on the stack
// and must outlast the display, which is deleted by hand.
void ShootMovieDisplay()
{
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
        { OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") } });
    devices.EnumerateDevices(false);
    OrvikVideo::GstVideoRecorder recorder(&devices, nullptr, std::make_unique<TestGstSourceFactory>());
    const QUuid camera = devices.IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"));
    recorder.SetFrameParameters(QSize(320, 240), OrvikVideo::ZFrameRate(30.0));
    recorder.Connect(camera, OrvikVideo::NullDeviceUID, QUuid());
    QGraphicsScene scene;
    auto* display = new VNVideoPlayer(nullptr, VNVideoPlayer::MovieDisplay);
    scene.addItem(display);
    display->setGeometry(0, 0, 480, 320);
    Settle();
    WriteScene(scene, QStringLiteral("movie-display-options.png"));
    display->SetRecorder(&recorder, camera, OrvikVideo::NullDeviceUID, QUuid(), nullptr, nullptr);
    // Handing over the recorder is followed by this call, which brings the display to the page
    // that fits it.
    display->UpdateCurrentPage();
    // Waits until three frames have been painted, so that the picture shows the camera and not an
    // empty page.
    if (!QTest::qWaitFor([&] { return recorder.GetPaintedFrameCount() >= 3; }, 5000))
        qWarning("screenshots: the movie display's camera showed no frame");
    WriteScene(scene, QStringLiteral("movie-display-camera.png"));
    // The display gives the camera back before the recorder goes.
    delete display;
    recorder.DisconnectAndClear();
}

} // namespace Screenshots
