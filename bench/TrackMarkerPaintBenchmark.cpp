// A scene with the markers of three tracked objects of 2,400 frames each on an analysis overlay, the
// current one with its velocity vector, rendered into a fixed-size image without antialiasing, against
// the same number of plain ellipse items rendered the same way (the plain baseline). Aim: at most
// twice it.
#include "bench/BenchGuiApplication.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
const int Tracks = 3;
const int FramesPerTrack = 2400;
const QColor Colours[Tracks] = { Qt::red, Qt::green, Qt::blue };

// Where frame i of track t lies: three arcs across a 640 by 480 picture.
QPointF Place(int track, int frame)
{
    const double phase = frame * 2 * M_PI / FramesPerTrack;
    return QPointF(320 + (100 + 60 * track) * std::cos(phase), 240 + (80 + 50 * track) * std::sin(phase));
}

void Render(QGraphicsScene& scene, QImage& image)
{
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    scene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
}

void TrackMarkerPaint(benchmark::State& state)
{
    BenchGuiApplication();
    QGraphicsScene scene(0, 0, 640, 480);
    auto* player = new QGraphicsWidget();
    player->resize(640, 480);
    scene.addItem(player);
    IVideoOverlay* overlay = CreateVideoOverlay(player, nullptr, 2);
    OrvikVideo::VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    overlay->SetVideoInfo(info);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    overlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    auto* parent = dynamic_cast<QGraphicsObject*>(overlay->GetGraphicsItem());
    for (int track = 0; track < Tracks; ++track) {
        for (int frame = 0; frame < FramesPerTrack; ++frame) {
            auto* marker = new ZTrackObjectMarker(parent);
            marker->setPos(Place(track, frame));
            marker->SetOutlineColor(Colours[track]);
            marker->SetFillColor(Colours[track]);
            marker->SetShowVelocityVectors(true);
            marker->SetVelocity(Place(track, frame + 1) - Place(track, frame));
            marker->SetVelocityScale(20.0);
            marker->SetCurrent(frame == FramesPerTrack / 2);
            marker->show();
        }
    }
    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        Render(scene, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    DeleteVideoOverlay(overlay);
}
BENCHMARK(TrackMarkerPaint)->Unit(benchmark::kMillisecond);

void TrackMarkerPaint_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QGraphicsScene scene(0, 0, 640, 480);
    for (int track = 0; track < Tracks; ++track) {
        for (int frame = 0; frame < FramesPerTrack; ++frame) {
            auto* circle
                = scene.addEllipse(QRectF(-8, -8, 16, 16), QPen(Colours[track], 1.6667), Colours[track]);
            circle->setPos(Place(track, frame));
        }
    }
    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        Render(scene, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(TrackMarkerPaint_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
