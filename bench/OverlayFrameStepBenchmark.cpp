// The analysis overlay handed each frame of a 1920 by 1080 movie as the player shows it: the frame's
// picture made from its image and given to an overlay with the default tools on a scene, against
// making the same picture from the same image alone (the plain baseline). Aim: at most twice it. The
// same overlay without its magnifier is the second baseline: a hidden magnifier should cost nothing.
#include "bench/BenchGuiApplication.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {
// With an alpha channel, as frames come out of the converters, so that the picture is a real copy of
// the image and not a share of it.
QImage MovieFrame()
{
    QImage image(1920, 1080, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 160));
    return image;
}

void StepFrames(benchmark::State& state, bool withMagnifier)
{
    BenchGuiApplication();
    const QImage image = MovieFrame();
    QGraphicsScene scene;
    auto* player = new QGraphicsWidget();
    scene.addItem(player);
    IVideoOverlay* overlay = CreateVideoOverlay(player, nullptr, 0);
    OrvikVideo::VideoInfo info;
    info.mFrameSize = image.size();
    info.mNumberOfFrames = 300;
    info.mFramesPerSecond = 30.0;
    info.mStopFrameTime = 10.0;
    overlay->SetVideoInfo(info);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    if (!withMagnifier)
        delete dynamic_cast<IAppearanceProvider*>(overlay)->GetMagnifier();
    int index = 0;
    for (auto _ : state) {
        OrvikVideo::OverlayFrame frame;
        frame.mTime = (index++ % 300) / 30.0;
        frame.mPixmap = QPixmap::fromImage(image);
        overlay->SetCurrentFrame(frame);
        benchmark::DoNotOptimize(overlay->GetCurrentTime());
    }
    DeleteVideoOverlay(overlay);
}

void OverlayFrameStep(benchmark::State& state)
{
    StepFrames(state, true);
}
BENCHMARK(OverlayFrameStep)->Unit(benchmark::kMicrosecond);

void OverlayFrameStep_BaselineNoMagnifier(benchmark::State& state)
{
    StepFrames(state, false);
}
BENCHMARK(OverlayFrameStep_BaselineNoMagnifier)->Unit(benchmark::kMicrosecond);

void OverlayFrameStep_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    const QImage image = MovieFrame();
    for (auto _ : state) {
        QPixmap picture = QPixmap::fromImage(image);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(OverlayFrameStep_Baseline)->Unit(benchmark::kMicrosecond);
} // namespace
