// One frame step on an analysis overlay with three tracks of 2,400 markers each, timed from the
// frame change until every track has shown its markers and vectors for the new frame. The plain
// baseline moves as many ellipse items of a scene. Aim: within twice the baseline.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/videoanalysis/TestOverlayOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {
// Measures how long an overlay with 7,200 track points takes to change frame, next to moving 7,200
// ellipse items of a plain scene. All the costly building is done once before the loop: World()
// for the shared repository, then axes and calibration, then the points. The loop then only
// switches back and forth between two states, so every iteration meets the same amount of data.
// Both benchmarks place their points with PointAt and hand their own clock readings to the
// library.
constexpr int Run = 4;
constexpr int Rate = 30;
constexpr int Tracks = 3;
constexpr int Markers = 2400;

struct RefreshWorld
{
    RefreshWorld()
    {
        BenchGuiApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZDataRepository::Instance()->CreateParameterRun(0, Run, QStringLiteral("Run 4"));
        mMainQueue.Attach(QThread::currentThread());
    }
    WinThreadWithMessageQueue mMainQueue;
};

void World()
{
    // Built once, on the first call, and shared by both benchmarks; the queue is attached to
    // whichever thread makes that call.
    static RefreshWorld world;
}

QPointF PointAt(int track, int frame)
{
    // Each track has its own band, 100 units apart and 20 to either side: y runs from 80 to 120
    // for track 0 and from 280 to 320 for track 2. The last frame, 2399, has x = 529.8, still
    // inside the picture.
    return QPointF(50 + 0.2 * frame, 100 + 100 * track + 20 * std::sin(frame * 0.05));
}

void TrackMarkerRefresh(benchmark::State& state)
{
    World();
    QGraphicsScene scene(0, 0, 640, 480);
    auto* player = new QGraphicsWidget();
    player->resize(640, 480);
    scene.addItem(player);
    TestOverlayOwner owner;
    owner.mRunNumber = Run;
    auto* overlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(player, &owner, 0));
    OrvikVideo::VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    info.mFramesPerSecond = Rate;
    info.mNumberOfFrames = Markers;
    info.mStopFrameTime = double(Markers) / Rate;
    info.mRunNumber = Run;
    overlay->SetVideoInfo(info);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    ZDragHandle* handle = axes->GetOriginHandle();
    // The axes and the bar are set while there are no points yet, so neither change has to be
    // carried through 7,200 of them.
    axes->OnHandleDragStarted(handle, handle->pos());
    handle->setPos(QPointF(20, 460));
    axes->OnHandleDragFinished(handle, QPointF(20, 460));
    dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool())
        ->SetBarEnds({ QPointF(50, 100), QPointF(50, 200) });
    for (int track = 0; track < Tracks; ++track) {
        auto* tracker = dynamic_cast<ZSinglePointTracker*>(overlay->CreateTrackedObject());
        for (int frame = 0; frame < Markers; ++frame)
            tracker->SetTrackPointAt(
                double(frame) / Rate, PointAt(track, frame).x(), PointAt(track, frame).y());
        tracker->SetShowVelocityVectors(2);
    }
    OrvikVideo::OverlayFrame frames[2];
    frames[0].mTime = double(Markers - 2) / Rate;
    frames[1].mTime = double(Markers - 1) / Rate;
    int step = 0;
    overlay->SetCurrentFrame(frames[0]);
    for (auto _ : state) {
        // Alternates 1, 0, 1 and so on. Frame 0 of the pair was set before the loop, so the first
        // timed call already is a real change, from 2398 / 30 s to 2399 / 30 s, and no call
        // repeats the current frame.
        step = 1 - step;
        const auto start = std::chrono::steady_clock::now();
        // The clock stops when this call returns and no events are processed in the loop, so work
        // put off to the event queue would not be counted.
        overlay->SetCurrentFrame(frames[step]);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    DeleteVideoOverlay(overlay);
}
BENCHMARK(TrackMarkerRefresh)->Unit(benchmark::kMicrosecond)->UseManualTime();

void TrackMarkerRefresh_Baseline(benchmark::State& state)
{
    World();
    QGraphicsScene scene(0, 0, 640, 480);
    std::vector<QGraphicsEllipseItem*> items;
    for (int track = 0; track < Tracks; ++track)
        for (int frame = 0; frame < Markers; ++frame) {
            auto* item = scene.addEllipse(-3, -3, 6, 6);
            item->setPos(PointAt(track, frame));
            items.push_back(item);
        }
    double offset = 0.0;
    for (auto _ : state) {
        // Switches between 0.5 and 0, and the items go down by 0.5 or back up: y = 100 becomes
        // 100.5, then 100 again. Each setPos thus gets a new position, since Qt returns early for
        // an unchanged one, and the items do not wander off over many iterations.
        offset = offset == 0.0 ? 0.5 : 0.0;
        const auto start = std::chrono::steady_clock::now();
        for (QGraphicsEllipseItem* item : items)
            item->setPos(item->pos().x(), item->pos().y() + (offset == 0.0 ? -0.5 : 0.5));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(TrackMarkerRefresh_Baseline)->Unit(benchmark::kMicrosecond)->UseManualTime();
} // namespace
