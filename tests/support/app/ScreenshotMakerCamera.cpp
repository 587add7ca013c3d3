// The camera's preview in the video box, over the test camera (colour bars).
#include "tests/support/app/ScreenshotMaker.h"

#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/TestGstSourceFactory.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QGraphicsScene>
#include <QtTest/QTest>

namespace Screenshots {

// Connects a recorder to one scripted camera, previews it in a widget placed in a local scene, and
// writes that scene to a picture once frames have been painted.
void ShootCameraPreview()
{
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
        { OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") } });
    devices.EnumerateDevices(false);
    OrvikVideo::GstVideoRecorder recorder(&devices, nullptr, std::make_unique<TestGstSourceFactory>());
    recorder.SetFrameParameters(QSize(320, 240), OrvikVideo::ZFrameRate(30.0));
    recorder.Connect(devices.IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera")),
        OrvikVideo::NullDeviceUID, QUuid());
    QGraphicsScene scene;
    auto* video = new OrvikVideo::ZVideoWidget;
    scene.addItem(video);
    video->setGeometry(0, 0, 480, 300);
    recorder.SetVideoWindow(video);
    recorder.Preview();
    // qWaitFor keeps the event loop running while it polls, for at most 5 seconds. A timeout only
    // warns, so the picture is still written with whatever the scene shows.
    if (!QTest::qWaitFor([&] { return recorder.GetPaintedFrameCount() >= 3; }, 5000))
        qWarning("screenshots: the test camera showed no frame");
    WriteScene(scene, QStringLiteral("camera-preview.png"));
    // Locals are destroyed in reverse order, so the scene deletes the widget it owns before the
    // recorder goes; this call runs while both still exist.
    recorder.DisconnectAndClear();
}

} // namespace Screenshots
