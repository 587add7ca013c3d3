// An automatic tracking run of 2,500 and of 10,000 frames recorded by its undo command on a real
// overlay and tracked object; each iteration undoes the run and redoes it. The plain baseline removes
// the same points from the tracked object and sets them again directly, with the batch switch on and
// the track's display updated after each batch, as the command does. Aim: at most 1.5 times the
// baseline, and four times the frames in about four times the time: a batch works the track's
// quantities out once and writes its rows together.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/movie/RunAutoTrackerCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/paths/ProgramPaths.h"
#include "video/services/IVideoOverlayOwner.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
const double Rate = 100.0;

double TimeOf(int frame)
{
    return frame / Rate;
}

QPointF PlaceOf(int frame)
{
    return QPointF(100.0 + (frame % 400), 100.0 + (frame % 300));
}

class BenchOwner : public OrvikVideo::IVideoOverlayOwner
{
public:
    void SetDisplayOption(int) override { }
    int GetRunNumber() override { return 1; }
    OrvikVideo::VideoInfo GetVideoInfo() override { return mInfo; }
    OrvikVideo::OverlayFrame GetCurrentFrame() override { return OrvikVideo::OverlayFrame(); }
    void UpdateOverlay() override { }
    double ConvertTime(double time, const OrvikVideo::VideoInfo&, const OrvikVideo::VideoInfo&) override
    {
        return time;
    }
    double AdvanceByFrames(double time, int count) override { return time + count / Rate; }
    QString GetPlaybackSource() override { return QStringLiteral("movie"); }
    QImage GetFrameImage(double) override { return QImage(); }

    OrvikVideo::VideoInfo mInfo;
};

// A run that marks every frame at once and reports each one.
class BenchRun : public IOverlayAutotrackingTool
{
public:
    BenchRun(IVideoOverlay* overlay, int frames)
        : mOverlay(overlay)
        , mFrames(frames)
    {
    }
    void Start() override
    {
        ZAutoTrackingToolEventArgs started(0, 0.0, -1.0, -1.0);
        Tracking.Raise(this, started);
        IOverlayTrackedObject* object = GetTrackedObject();
        for (int frame = 0; frame < mFrames; ++frame) {
            const QPointF place = PlaceOf(frame);
            object->SetTrackPointAt(TimeOf(frame), place.x(), place.y());
            ZAutoTrackingToolEventArgs tracked(1, TimeOf(frame), place.x(), place.y());
            Tracking.Raise(this, tracked);
        }
        ZAutoTrackingToolEventArgs ended(2);
        Tracking.Raise(this, ended);
    }
    void Stop(int) override { }
    bool IsRunning() override { return false; }
    IOverlayTrackedObject* GetTrackedObject() override { return mOverlay->GetActiveTrackedObject(); }
    bool GetFlag() override { return false; }
    IVideoOverlay* GetOverlay() override { return mOverlay; }
    QGraphicsItem* GetToolItem() override { return nullptr; }

private:
    IVideoOverlay* mOverlay;
    int mFrames;
};

// A movie of that many frames with one tracked object over the repository's run 1.
class Analysis
{
public:
    explicit Analysis(int frames)
    {
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZDataRepository::CreateInstance();
        ZDataRepository::Instance()->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
        mScene.addItem(mPlayer);
        mOwner.mInfo.mFrameSize = QSize(640, 480);
        mOwner.mInfo.mFramesPerSecond = Rate;
        mOwner.mInfo.mNumberOfFrames = frames;
        mOwner.mInfo.mStopFrameTime = TimeOf(frames - 1);
        mOwner.mInfo.mRunNumber = 1;
        mOverlay = CreateVideoOverlay(mPlayer, &mOwner, 0);
        mOverlay->SetVideoInfo(mOwner.mInfo);
        mOverlay->SetOverlayState(OverlayState::UserInteraction);
        mObject = mOverlay->CreateTrackedObject();
        mOverlay->SetActiveTrackedObject(mObject);
    }
    ~Analysis()
    {
        DeleteVideoOverlay(mOverlay);
        ZDataRepository::DestroyInstance();
    }

    // Before any item.
    QApplication& mApplication = BenchGuiApplication();
    QTemporaryDir mStaging;
    BenchOwner mOwner;
    QGraphicsScene mScene;
    QGraphicsWidget* mPlayer = new QGraphicsWidget();
    IVideoOverlay* mOverlay = nullptr;
    IOverlayTrackedObject* mObject = nullptr;
};

void TrackingUndo(benchmark::State& state)
{
    const int frames = int(state.range(0));
    Analysis analysis(frames);
    BenchRun run(analysis.mOverlay, frames);
    auto command = std::make_unique<RunAutoTrackerCommand>(analysis.mOverlay, QStringLiteral("run"), &run);
    command->redo();
    for (auto _ : state) {
        command->undo();
        command->redo();
    }
    command.reset();
}
BENCHMARK(TrackingUndo)->Unit(benchmark::kMillisecond)->Arg(2500)->Arg(10000)->Iterations(3);

void TrackingUndo_Baseline(benchmark::State& state)
{
    const int frames = int(state.range(0));
    Analysis analysis(frames);
    BenchRun run(analysis.mOverlay, frames);
    run.Start();
    IOverlayTrackedObject* object = analysis.mObject;
    for (auto _ : state) {
        object->SetBatchUpdate(true);
        for (int frame = 0; frame < frames; ++frame)
            object->RemoveTrackPointAt(TimeOf(frame));
        object->SetBatchUpdate(false);
        object->UpdateTrackDisplay();
        object->SetBatchUpdate(true);
        for (int frame = 0; frame < frames; ++frame) {
            const QPointF place = PlaceOf(frame);
            object->SetTrackPointAt(TimeOf(frame), place.x(), place.y());
        }
        object->SetBatchUpdate(false);
        object->UpdateTrackDisplay();
    }
}
BENCHMARK(TrackingUndo_Baseline)->Unit(benchmark::kMillisecond)->Arg(2500)->Arg(10000)->Iterations(3);
} // namespace
