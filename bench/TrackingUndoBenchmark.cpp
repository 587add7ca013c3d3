// An automatic tracking run of 2,500 and of 10,000 frames recorded by its undo command on a real
// overlay and tracked object; each iteration undoes the run and redoes it. The plain baseline does what
// any program must for what a person sees: removes the 2 x N position values from plain vectors and
// hides the N markers of a plain scene, then appends the values again, shows the markers and writes
// the N rows once. Four times the frames should take about four times as long: the 10,000
// frame line reports its time over the 2,500 frame one's ("time_to_2500", aim at most 5); "run_ms" is
// the tracking run itself, recorded before the rounds.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/movie/RunAutoTrackerCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/paths/ProgramPaths.h"
#include "video/services/IVideoOverlayOwner.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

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

// Seconds per undo and redo by frame count, for the ratio of the longer run to the shorter one.
std::map<int, double>& SecondsByFrames()
{
    static std::map<int, double> seconds;
    return seconds;
}

void TrackingUndo(benchmark::State& state)
{
    const int frames = int(state.range(0));
    Analysis analysis(frames);
    BenchRun run(analysis.mOverlay, frames);
    auto command = std::make_unique<RunAutoTrackerCommand>(analysis.mOverlay, QStringLiteral("run"), &run);
    // The run itself, untimed: its frames are written one at a time as they are tracked.
    const auto runStarted = std::chrono::steady_clock::now();
    command->redo();
    const std::chrono::duration<double, std::milli> runSpent = std::chrono::steady_clock::now() - runStarted;
    state.counters["run_ms"] = runSpent.count();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        command->undo();
        command->redo();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    command.reset();
    if (state.iterations() == 0)
        return;
    const double seconds = spent.count() / double(state.iterations());
    SecondsByFrames()[frames] = seconds;
    const auto shorter = SecondsByFrames().find(2500);
    if (frames > 2500 && shorter != SecondsByFrames().end() && shorter->second > 0)
        state.counters["time_to_2500"] = seconds / shorter->second;
}
BENCHMARK(TrackingUndo)->Unit(benchmark::kMillisecond)->Arg(2500)->Arg(10000)->Iterations(3);

struct PlainRow
{
    double mTime;
    double mX;
    double mY;
};

void TrackingUndo_Baseline(benchmark::State& state)
{
    const int frames = int(state.range(0));
    std::vector<double> times;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> runTimes;
    std::vector<PlainRow> rows;
    QApplication& application = BenchGuiApplication();
    Q_UNUSED(application);
    QGraphicsScene scene;
    std::vector<QGraphicsEllipseItem*> markers;
    for (int frame = 0; frame < frames; ++frame) {
        runTimes.push_back(TimeOf(frame));
        const QPointF place = PlaceOf(frame);
        markers.push_back(scene.addEllipse(place.x() - 3, place.y() - 3, 6, 6));
    }
    times = runTimes;
    for (int frame = 0; frame < frames; ++frame) {
        xs.push_back(PlaceOf(frame).x());
        ys.push_back(PlaceOf(frame).y());
    }
    for (auto _ : state) {
        // Undo: the run's times, sorted, taken out of the track in one pass.
        size_t kept = 0;
        size_t removal = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            while (removal < runTimes.size() && runTimes[removal] < times[i])
                ++removal;
            if (removal < runTimes.size() && runTimes[removal] == times[i])
                continue;
            times[kept] = times[i];
            xs[kept] = xs[i];
            ys[kept] = ys[i];
            ++kept;
        }
        times.resize(kept);
        xs.resize(kept);
        ys.resize(kept);
        for (QGraphicsEllipseItem* marker : markers)
            marker->hide();
        // Redo: the positions appended again and the rows written once.
        for (int frame = 0; frame < frames; ++frame) {
            const QPointF place = PlaceOf(frame);
            times.push_back(TimeOf(frame));
            xs.push_back(place.x());
            ys.push_back(place.y());
        }
        for (QGraphicsEllipseItem* marker : markers)
            marker->show();
        rows.clear();
        for (size_t i = 0; i < times.size(); ++i)
            rows.push_back({ times[i], xs[i], ys[i] });
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TrackingUndo_Baseline)->Unit(benchmark::kMillisecond)->Arg(2500)->Arg(10000)->Iterations(3);
} // namespace
