// Five seconds of a 640×480 MJPEG movie at 30 frames a second playing in a video analysis display on
// a shown view, its overlay taking input with one active tracked object of 60 points over the frames
// played. The time is the main thread's busy (CPU) time per frame shown. The baseline decodes the
// same frames with the player's frame source, converts each with the player's converter and paints
// it with a plain QPainter into an image, all on the main thread, timed alike per frame. Aim: at most
// twice the baseline. "ms_per_frame" is the absolute figure of each; "shown_frames" the count.
#include "bench/BenchAnalysisDisplay.h"
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "tests/support/ThreadCpuTimer.h"
#include "video/backends/FfmpegFrameSource.h"
#include "video/services/FrameConverters.h"
#include "video/services/player/IVideoPlayer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using OrvikVideo::IVideoPlayer;

constexpr int Rate = 30;
constexpr int PlaybackMs = 5000;
constexpr int OpenLimitMs = 20000;
constexpr int TrackPoints = 60;
// One point every other frame: the track spans the first four seconds played.
constexpr int FramesPerPoint = 2;
constexpr int BaselineFrames = PlaybackMs * Rate / 1000;
constexpr int BaselinePasses = 3;

const QString& BenchMovie()
{
    static const QString path = BenchAnalysisDisplay::WriteMovie(QStringLiteral("track.avi"), 200);
    return path;
}

using BenchDisplay = BenchAnalysisDisplay;

struct Figures
{
    double mBusyMs = 0;
    int mShown = 0;
    bool mOk = false;
};

// A thrown ball's path across the picture.
QPointF TrackPoint(int point)
{
    const double t = double(point) / (TrackPoints - 1);
    return QPointF(40 + 560 * t, 80 + 320 * 4 * (t - 0.5) * (t - 0.5));
}

IVideoOverlay* AddTrackOverlay(BenchDisplay& display, IVideoPlayer& player)
{
    IVideoOverlay* overlay = display.CreateAnalysisOverlay(
        QUuid::createUuid(), player.AsGraphicsWidget(), &player, nullptr, true);
    if (!overlay)
        return nullptr;
    IOverlayTrackedObject* track = overlay->CreateTrackedObject();
    if (!track)
        return overlay;
    track->SetBatchUpdate(true);
    for (int point = 0; point < TrackPoints; ++point)
        track->SetTrackPointAt(
            double(point * FramesPerPoint) / Rate, TrackPoint(point).x(), TrackPoint(point).y());
    track->SetBatchUpdate(false);
    overlay->SetActiveTrackedObject(track);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    display.ShowOverlayOfPlainMovie(overlay, player);
    return overlay;
}

Figures Play()
{
    Figures figures;
    if (BenchMovie().isEmpty())
        return figures;
    QGraphicsScene scene;
    auto* display = new BenchDisplay;
    scene.addItem(display);
    display->resize(660, 520);
    QGraphicsView view(&scene);
    view.resize(700, 560);
    view.show();
    if (!display->OpenMovie(BenchMovie(), OpenLimitMs)) {
        delete display;
        return figures;
    }
    IVideoPlayer* player = display->GetPlayer();
    IVideoOverlay* overlay = AddTrackOverlay(*display, *player);
    if (!overlay) {
        delete display;
        return figures;
    }
    // Settles the first picture and the overlay before the clock starts.
    QCoreApplication::processEvents();
    // Each shown frame moves the position once; the next frame is read only after its paint.
    const QMetaObject::Connection counting
        = QObject::connect(player, &IVideoPlayer::PositionChanged, [&figures] { ++figures.mShown; });
    QEventLoop loop;
    QTimer::singleShot(PlaybackMs, &loop, &QEventLoop::quit);
    const ThreadCpuTimer busy;
    player->play();
    loop.exec();
    player->pause();
    figures.mBusyMs = double(busy.ElapsedMs());
    QObject::disconnect(counting);
    figures.mOk = figures.mShown > BaselineFrames / 2;
    display->mAnalysisOverlays.clear();
    delete overlay;
    delete display;
    return figures;
}

void MovieTrackPlayback(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&BenchAnalysisDisplay::QuietMessages);
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    IVideoOverlayApplicationServicesProvider* installed = InstallVideoAnalysisServices(services);
    for (auto _ : state) {
        const Figures figures = Play();
        if (!figures.mOk) {
            state.SkipWithError("the movie did not play");
            break;
        }
        const double perFrame = figures.mBusyMs / figures.mShown;
        state.SetIterationTime(perFrame / 1000.0);
        state.counters["ms_per_frame"] = perFrame;
        state.counters["shown_frames"] = figures.mShown;
        state.counters["busy_ms"] = figures.mBusyMs;
    }
    InstallVideoAnalysisServices(installed);
    VNVideoAnalysisApplicationServices::DestroyInstance();
    qInstallMessageHandler(previous);
}
BENCHMARK(MovieTrackPlayback)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void MovieTrackPlayback_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    if (BenchMovie().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    QImage picture(640, 480, QImage::Format_ARGB32_Premultiplied);
    QImage target(640, 480, QImage::Format_ARGB32_Premultiplied);
    int shown = 0;
    for (auto _ : state) {
        // Three passes over the frames, against the one playing of the display.
        shown = 0;
        const ThreadCpuTimer busy;
        for (int pass = 0; pass < BaselinePasses; ++pass) {
            OrvikVideo::FfmpegFrameSource source;
            int video = -1;
            int audio = -1;
            OrvikVideo::VideoFileInfo info;
            QUuid subtype;
            if (source.Open(BenchMovie()) != 0 || source.FindStreamIndexes(video, audio) != 0
                || source.ExtractFileInfo(info) != 0 || source.ConfigureOutputType(video, subtype) != 0) {
                state.SkipWithError("no frame source");
                return;
            }
            OrvikVideo::DecodedFrame frame;
            for (int read = 0;
                 read < BaselineFrames && source.ReadFrame(frame) == 0 && !frame.IsEndOfStream(); ++read) {
                if (!OrvikVideo::ConvertFrameToImage(
                        frame.mFormatCode, frame.Planes(), picture.size(), false, picture)) {
                    state.SkipWithError("a frame did not convert");
                    return;
                }
                QPainter painter(&target);
                painter.drawImage(QRectF(0, 0, 640, 480), picture);
                ++shown;
            }
        }
        benchmark::DoNotOptimize(target.constBits());
        const double perFrame = shown > 0 ? double(busy.ElapsedMs()) / shown : 0.0;
        state.SetIterationTime(perFrame / 1000.0);
        state.counters["ms_per_frame"] = perFrame;
        state.counters["shown_frames"] = shown;
    }
}
BENCHMARK(MovieTrackPlayback_Baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
