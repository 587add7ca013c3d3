// The camera's live preview: a test camera at 1280x720 and 30 fps previewed into its video box on a
// shown view for ten seconds, on a virtual display when the program can start one (Xvfb), so that
// the frames are really painted. In the same run the same camera pipeline feeds a fake sink for as
// long, and its frame rate is what the painted rate is held against ("painted_per_fakesink", aim at
// least 0.95). "in_flight_max" is the most frame events that waited for the main thread at once (the
// queue must not grow). The timed figure is the main thread's CPU time per painted frame; its
// baseline is one plain conversion of the same frame and one smooth draw of it into the box.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/TestGstSourceFactory.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/services/FrameConverters.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/VideoFormat.h"
#include "video/services/VideoHelpers.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>

#include <gst/gst.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int RunMs = 10000;
constexpr int StartMs = 10000;
const QSize FrameSize(1280, 720);
const QSize BoxSize(640, 360);
const char* const CameraCaps
    = "video/x-raw,format=(string)YUY2,width=(int)1280,height=(int)720,framerate=(fraction)30/1";

double ThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// A virtual display of the program's own, stopped at exit; false (offscreen) when there is none.
pid_t gDisplayServer = 0;

void StopDisplayServer()
{
    if (gDisplayServer > 0) {
        kill(gDisplayServer, SIGTERM);
        waitpid(gDisplayServer, nullptr, 0);
        gDisplayServer = 0;
    }
}

bool StartVirtualDisplay()
{
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("DISPLAY"))
        return true;
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        return false;
    const int display = 200 + int(getpid() % 700);
    const QByteArray name = ":" + QByteArray::number(display);
    const QByteArray program = server.toLocal8Bit();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        execl(program.constData(), program.constData(), name.constData(), "-screen", "0", "1024x768x24",
            "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    gDisplayServer = child;
    std::atexit(StopDisplayServer);
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
    const QDeadlineTimer deadline(StartMs);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired()) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            gDisplayServer = 0;
            return false;
        }
        usleep(10000);
    }
    if (!QFileInfo::exists(socket))
        return false;
    qputenv("DISPLAY", name);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

GstPadProbeReturn CountBuffer(GstPad*, GstPadProbeInfo*, gpointer data)
{
    ++*static_cast<std::atomic<qint64>*>(data);
    return GST_PAD_PROBE_OK;
}

// The recorder's camera chain (camera, caps, tee, queue, converter to the preview formats) into a
// fake sink: frames per second it passes.
double FakeSinkFramesPerSecond()
{
    GstElement* pipeline = gst_parse_launch(
        "videotestsrc is-live=true ! video/x-raw,format=YUY2,width=1280,height=720,framerate=30/1 ! "
        "tee ! queue ! videoconvert ! video/x-raw,format={I420,YUY2,NV12,YV12,BGRx,BGRA} ! "
        "fakesink name=sink sync=false",
        nullptr);
    if (!pipeline)
        return 0.0;
    std::atomic<qint64> frames { 0 };
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &CountBuffer, &frames, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    const QDeadlineTimer started(StartMs);
    while (frames == 0 && !started.hasExpired())
        usleep(1000);
    const qint64 first = frames;
    usleep(RunMs * 1000);
    const qint64 last = frames;
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return (last - first) / (RunMs / 1000.0);
}

void BM_CameraPreview(benchmark::State& state)
{
    const bool virtualDisplay = StartVirtualDisplay();
    BenchGuiApplication();
    TemporaryStaging();
    QDir().mkpath(OrvikVideo::StagingVideosPath());
    OrvikVideo::StartGStreamer();
    ScriptedDeviceEnumerator devices(QVector<ScriptedDevice> {
        { OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"), QStringLiteral("test-camera") } });
    const QUuid camera = devices.IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("TestCamera"));

    QGraphicsScene scene(0, 0, BoxSize.width(), BoxSize.height());
    auto* box = new OrvikVideo::ZVideoWidget;
    scene.addItem(box);
    box->setGeometry(0, 0, BoxSize.width(), BoxSize.height());
    QGraphicsView view(&scene);
    view.resize(BoxSize.width() + 20, BoxSize.height() + 20);
    view.show();

    for (auto _ : state) {
        const double fakeSinkRate = FakeSinkFramesPerSecond();
        OrvikVideo::GstVideoRecorder recorder(
            &devices, nullptr, std::make_unique<TestGstSourceFactory>(QString::fromLatin1(CameraCaps)));
        if (!recorder.SetFrameParameters(FrameSize, OrvikVideo::ZFrameRate(30.0))
            || !recorder.Connect(camera, OrvikVideo::NullDeviceUID, QUuid())) {
            state.SkipWithError("the camera does not open");
            break;
        }
        recorder.SetVideoWindow(box);
        recorder.Preview();
        const QDeadlineTimer started(StartMs);
        while (recorder.GetPaintedFrameCount() < 5 && !started.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (recorder.GetPaintedFrameCount() < 5) {
            state.SkipWithError("the preview paints nothing");
            break;
        }
        const qint64 firstPainted = recorder.GetPaintedFrameCount();
        const double firstCpu = ThreadCpuSeconds();
        // An idle main thread between frames, as in the program: no polling loop.
        int inFlight = 0;
        QEventLoop loop;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, &loop,
            [&] { inFlight = std::max(inFlight, recorder.GetPreviewFramesInFlight()); });
        sample.start(20);
        QTimer::singleShot(RunMs, &loop, &QEventLoop::quit);
        loop.exec();
        sample.stop();
        const double cpu = ThreadCpuSeconds() - firstCpu;
        const qint64 painted = recorder.GetPaintedFrameCount() - firstPainted;
        recorder.Stop();
        const double paintedRate = painted / (RunMs / 1000.0);
        state.SetIterationTime(painted > 0 ? cpu / painted : cpu);
        state.counters["painted_fps"] = paintedRate;
        state.counters["fakesink_fps"] = fakeSinkRate;
        state.counters["painted_per_fakesink"] = fakeSinkRate > 0 ? paintedRate / fakeSinkRate : 0.0;
        state.counters["in_flight_max"] = inFlight;
        state.counters["main_ms_per_frame"] = painted > 0 ? 1000.0 * cpu / painted : 0.0;
        state.counters["virtual_display"] = virtualDisplay ? 1 : 0;
    }
}
BENCHMARK(BM_CameraPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// One frame of the camera's format, converted and drawn into the box the way the preview does.
void BM_CameraPreview_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    const int stride = FrameSize.width() * 2;
    QByteArray frame(stride * FrameSize.height(), Qt::Uninitialized);
    for (int i = 0; i < frame.size(); ++i)
        frame[i] = char((i * 7) & 0xff);
    const auto* data = reinterpret_cast<const uchar*>(frame.constData());
    QImage image(FrameSize, QImage::Format_RGB32);
    QImage target(BoxSize, QImage::Format_RGB32);
    // One iteration like the preview's, timed as the mean of many frames.
    constexpr int Frames = 200;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        for (int f = 0; f < Frames; ++f) {
            const OrvikVideo::VideoFramePlanes planes = OrvikVideo::ContiguousFramePlanes(
                OrvikVideo::ZVideoFormat::YUY2, data, frame.size(), FrameSize, stride);
            OrvikVideo::ConvertFrameToImage(OrvikVideo::ZVideoFormat::YUY2, planes, FrameSize, false, image);
            QPainter painter(&target);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(BoxSize)), image);
        }
        state.SetIterationTime((ThreadCpuSeconds() - start) / Frames);
    }
}
BENCHMARK(BM_CameraPreview_Baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
