// One point set at the end of a track of n points on an analysis overlay with axes at (100, 400)
// and 0.01 m per picture unit, timed from the call until it returns with all the track's quantities
// written; the point is taken away again untimed. The plain baseline appends one row to each of 14
// video-analysis data sets of the same run, the least that a point of a movie track writes, and
// deletes them again untimed. Aim: flat in n, within three times the baseline at 3,000 points.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/videoanalysis/TestOverlayOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {
// Measures adding one point to a track that already holds n points, and next to it adding one row
// to each of 14 data sets that already hold n rows. Both fill up to n before the loop, add at time
// n / 30 s under the clock, and take the addition away again after the clock has stopped. That
// last step keeps the length at n for every iteration, so results for different n can be compared.
// World() must run first, because both write to the run it creates in the repository.
constexpr int Run = 4;
constexpr int Rate = 30;
constexpr int DataSets = 14;

struct PointWorld
{
    PointWorld()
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
    // The static keeps the repository and the attached queue alive across both benchmarks and all
    // their arguments; only the first call does any work.
    static PointWorld world;
}

// The picture point of frame i: a thrown ball.
QPointF PointAt(int frame)
{
    // Frame 30 is t = 1 s and gives (260, 149): 400 - 300 + 49. The ball turns at about 3.06 s,
    // after which y grows again. The points are not kept inside the 640 x 480 picture: x is
    // already 645 at frame 107.
    const double t = double(frame) / Rate;
    return QPointF(110 + 5.0 * frame, 400 - 300 * t + 49 * t * t);
}

void TrackSetPoint(benchmark::State& state)
{
    World();
    const int points = int(state.range(0));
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
    // One frame more than the track is filled with. For n = 100 the filled frames are 0 to 99 and
    // the timed point is frame 100, whose time, 100 / 30 s, is also the stop time.
    info.mNumberOfFrames = points + 1;
    info.mStopFrameTime = double(points) / Rate;
    info.mRunNumber = Run;
    overlay->SetVideoInfo(info);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    ZDragHandle* handle = axes->GetOriginHandle();
    // The drag calls go in this order, start, move, finish, and come before the first point, so
    // that the points are written under the final axes and scale.
    axes->OnHandleDragStarted(handle, handle->pos());
    handle->setPos(QPointF(100, 400));
    axes->OnHandleDragFinished(handle, QPointF(100, 400));
    dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool())
        ->SetBarEnds({ QPointF(50, 100), QPointF(50, 200) });
    auto* tracker = dynamic_cast<ZSinglePointTracker*>(overlay->CreateTrackedObject());
    for (int frame = 0; frame < points; ++frame)
        tracker->SetTrackPointAt(double(frame) / Rate, PointAt(frame).x(), PointAt(frame).y());
    const double last = double(points) / Rate;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The time lies after all the filled ones, so this adds a point at the end and does not
        // replace one.
        tracker->SetTrackPointAt(last, PointAt(points).x(), PointAt(points).y());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Without this, the next iteration would find a point at that time and measure changing it
        // instead of adding it.
        tracker->RemoveTrackPointAt(last);
    }
    // Done while the owner and the scene still exist, as the overlay was created with pointers to
    // the owner and to the scene's player.
    DeleteVideoOverlay(overlay);
}
BENCHMARK(TrackSetPoint)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond)->UseManualTime();

void TrackSetPoint_Baseline(benchmark::State& state)
{
    World();
    const int points = int(state.range(0));
    auto depository = std::make_unique<ZDepository>();
    ZDataSet* dataSets[DataSets] = {};
    // The loop variable is a reference to the array's pointer, so the assignment below fills the
    // array itself. The data sets are reached through storages of the depository, which therefore
    // has to live until the end of the function.
    for (ZDataSet*& dataSet : dataSets) {
        ZDepositoryDataStorage* storage = depository->AddStorage(Run, 1280, 6, QStringLiteral("X"),
            QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("Object 1"), nullptr, nullptr, true);
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(
            ZDataRepository::Instance()->GetDataSource(storage->GetMeasurementId()));
        dataSet = measurement ? measurement->GetDataSet(storage->GetDataSetId()) : nullptr;
        // Catches a failed cast as well as a missing data set. Returning here is before the timed
        // loop, and the depository is released by its unique_ptr.
        if (!dataSet) {
            state.SkipWithError("no data sets to append to");
            return;
        }
        for (int frame = 0; frame < points; ++frame)
            dataSet->AppendValue(
                ZDataValue::MakeSet(double(frame) / Rate), ZDataValue::MakeSet(frame * 0.01));
    }
    const ZDataValue last = ZDataValue::MakeSet(double(points) / Rate);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // One iteration is all 14 appends together, not a single one.
        for (ZDataSet* dataSet : dataSets)
            dataSet->AppendValue(last, ZDataValue::MakeSet(points * 0.01));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (ZDataSet* dataSet : dataSets) {
            QUuid id;
            // The filling left rows 0 to n - 1, so the appended row has index n, given here as
            // both ends of the range: for n = 100, row 100 alone goes and 100 rows remain.
            dataSet->DeleteData(id, uint32_t(points), uint32_t(points), false);
        }
    }
}
BENCHMARK(TrackSetPoint_Baseline)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
} // namespace
