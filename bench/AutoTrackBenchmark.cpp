// Automatic tracking with the program's tool, tracker and undo command on a real overlay.
// AutoTrackFps: a run over frames of a 300-frame MJPG movie written by the benchmark, at 640 x 480 and
// 1920 x 1080. The tool reads the frames with its own decoder of the file, which keeps the last 11
// frames, so no frame is decoded twice and none is sought during the run. The baseline does the work the
// tracking method itself asks for by the plainest means: per tracked frame one sequential decode plus 11
// applies of a fresh background model on the part of frames already in memory that the tracker's model
// learns (its search window, twice the object's size each way, and a margin of 52 pixels). Aim: within
// 1.25 times, at 30 frames a second or more on one processor. That baseline leaves out the rest of the
// method's own work, which the _BaselineMethod ones do besides by the plainest means, per tracked frame
// on the decoder's blue-green-red frames: the blur of the part learnt, the mask's clean-up until it
// stands, the foreground's match with the object's ellipse and the frame's with the object's pixels in
// the search window, and the selection's match a few pixels around the result.
// AutoTrackUndo: undo of a 300-point run; clearing two data sets of 300 points is reported beside it
// as a ratio (the counter RatioToClearing). Aim: under a second, with no more than the one frame
// request that shows where the run began.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/movie/RunAutoTrackerCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/VideoOverlayFrameEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingToolEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackingFrameReader.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "video/services/IVideoOverlayOwner.h"
#include "video/services/OverlayFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QTemporaryDir>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/background_segm.hpp>
#include <opencv2/videoio.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
constexpr int MovieFrames = 300;
constexpr double Rate = 30.0;
constexpr int FirstFrame = 100;
constexpr int TrackedFrames = 20;
constexpr int KeptFrames = 11;
constexpr int UndoPoints = 300;
// As the tracker: the search window reaches twice the object's size from its centre, the model learns
// a margin of 52 pixels beyond it.
constexpr int SearchReach = 2;
constexpr int ModelMargin = 52;
constexpr int CleanupPasses = 50;
constexpr int ReferenceReach = 5;

QPointF DiscCentre(const QSize& size, int frame)
{
    return QPointF(size.width() / 8.0 + 2.0 * frame, size.height() / 4.0 + 0.5 * frame);
}

int DiscRadius(const QSize& size)
{
    return std::max(8, size.height() / 40);
}

// An orange disc over a grey texture, moving right and down; written once per size.
QString MoviePath(const QSize& size)
{
    static QTemporaryDir folder;
    static QMap<int, QString> paths;
    if (paths.contains(size.width()))
        return paths.value(size.width());
    const QString path = folder.filePath(QStringLiteral("disc%1.avi").arg(size.width()));
    cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), Rate,
        cv::Size(size.width(), size.height()));
    if (!writer.isOpened())
        return QString();
    cv::Mat texture(size.height(), size.width(), CV_8UC3);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int grey = 100 + int(25 * std::sin(x * 0.13) * std::cos(y * 0.11));
            texture.at<cv::Vec3b>(y, x) = cv::Vec3b(grey, grey, grey);
        }
    cv::Mat frame;
    for (int index = 0; index < MovieFrames; ++index) {
        texture.copyTo(frame);
        const QPointF centre = DiscCentre(size, index);
        cv::circle(frame, cv::Point(int(centre.x()), int(centre.y())), DiscRadius(size),
            cv::Scalar(40, 200, 250), cv::FILLED, cv::LINE_8);
        writer.write(frame);
    }
    paths.insert(size.width(), path);
    return path;
}

// The movie player as the overlay sees it: it names the movie's file, from which the tool's own
// decoder reads the tracker's frames.
class MovieOwner : public OrvikVideo::IVideoOverlayOwner
{
public:
    explicit MovieOwner(const QString& path)
        : mPath(path)
    {
    }
    void SetDisplayOption(int) override { }
    int GetRunNumber() override { return 1; }
    OrvikVideo::VideoInfo GetVideoInfo() override { return mInfo; }
    OrvikVideo::OverlayFrame GetCurrentFrame() override
    {
        OrvikVideo::OverlayFrame frame;
        frame.mTime = mTime;
        return frame;
    }
    void UpdateOverlay() override { }
    double ConvertTime(double time, const OrvikVideo::VideoInfo&, const OrvikVideo::VideoInfo&) override
    {
        return time;
    }
    double AdvanceByFrames(double time, int count) override { return time + count / Rate; }
    QString GetPlaybackSource() override { return mPath; }
    QImage GetFrameImage(double) override
    {
        ++mOwnerFetches;
        return QImage();
    }

    QString mPath;
    OrvikVideo::VideoInfo mInfo;
    double mTime = 0.0;
    int mOwnerFetches = 0;
};

class Host : public ZEventHandlerHost
{
public:
    void OnFrameRequested(VideoOverlayFrameEventArgs& arguments)
    {
        ++mRequests;
        if (!mShow)
            return;
        mOwner->mTime = arguments.mTime;
        OrvikVideo::OverlayFrame frame;
        frame.mTime = arguments.mTime;
        mOverlay->SetCurrentFrame(frame);
    }
    void OnTracking(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments)
    {
        if (arguments.mKind == 1)
            ++mTracked;
    }

    MovieOwner* mOwner = nullptr;
    IVideoOverlay* mOverlay = nullptr;
    bool mShow = true;
    int mRequests = 0;
    int mTracked = 0;
};

// A movie analysis over the repository's run 1 with one tracked object.
class Analysis
{
public:
    explicit Analysis(const QString& path, const QSize& size)
        : mOwner(path)
    {
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZDataRepository::CreateInstance();
        ZDataRepository::Instance()->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
        mScene.addItem(mPlayer);
        OrvikVideo::VideoInfo& info = mOwner.mInfo;
        info.mFrameSize = size;
        info.mFramesPerSecond = Rate;
        info.mNumberOfFrames = MovieFrames;
        info.mStopFrameTime = (MovieFrames - 1) / Rate;
        info.mDuration = MovieFrames / Rate;
        info.mRunNumber = 1;
        mOverlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mPlayer, &mOwner, 0));
        mOverlay->SetVideoInfo(info);
        mOverlay->SetOverlayState(OverlayState::UserInteraction);
        mObject = mOverlay->CreateTrackedObject();
        mOverlay->SetActiveTrackedObject(mObject);
        mHost.mOwner = &mOwner;
        mHost.mOverlay = mOverlay;
        mOverlay->FrameRequested.AddHandler(ZOneArgDelegate(&mHost, &Host::OnFrameRequested));
        mTool = dynamic_cast<ZAutoTrackingTool*>(
            mOverlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
        if (mTool)
            mTool->Tracking.AddHandler(ZTwoArgDelegate(&mHost, &Host::OnTracking));
    }
    ~Analysis()
    {
        DeleteVideoOverlay(mOverlay);
        ZDataRepository::DestroyInstance();
    }

    // Before any item.
    QApplication& mApplication = BenchGuiApplication();
    QTemporaryDir mStaging;
    MovieOwner mOwner;
    QGraphicsScene mScene;
    QGraphicsWidget* mPlayer = new QGraphicsWidget();
    ZVideoOverlay* mOverlay = nullptr;
    IOverlayTrackedObject* mObject = nullptr;
    ZAutoTrackingTool* mTool = nullptr;
    Host mHost;
};

void AutoTrackFps(benchmark::State& state, const QSize& size)
{
    const QString path = MoviePath(size);
    if (path.isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    int decodes = 0;
    int seeks = 0;
    int ownerFetches = 0;
    int tracked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Analysis analysis(path, size);
        if (!analysis.mTool) {
            state.SkipWithError("no automatic tracking tool");
            return;
        }
        VideoOverlayFrameEventArgs first(FirstFrame / Rate);
        analysis.mHost.OnFrameRequested(first);
        const QPointF centre = DiscCentre(size, FirstFrame);
        const int side = 3 * DiscRadius(size);
        analysis.mTool->SetSelection(centre, QSizeF(side, side));
        // Showing the tool prepares it: its decoder seeks to the first frames and reads them.
        analysis.mTool->SetVisible(true);
        const ZTrackingFrameReader* reader = analysis.mTool->GetFrameReader();
        if (!reader || !reader->IsOpen()) {
            state.SkipWithError("the tool's decoder did not open the movie");
            return;
        }
        const int decodesBefore = reader->GetDecodeCount();
        const int seeksBefore = reader->GetSeekCount();
        state.ResumeTiming();
        analysis.mTool->Start();
        while (analysis.mTool->IsRunning() && analysis.mHost.mTracked <= TrackedFrames)
            QCoreApplication::processEvents();
        analysis.mTool->Stop(3);
        state.PauseTiming();
        decodes += reader->GetDecodeCount() - decodesBefore;
        seeks += reader->GetSeekCount() - seeksBefore;
        ownerFetches += analysis.mOwner.mOwnerFetches;
        tracked += analysis.mHost.mTracked;
        state.ResumeTiming();
    }
    state.counters["fps"]
        = benchmark::Counter(double(TrackedFrames) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["DecodesPerFrame"] = double(decodes) / (double(TrackedFrames) * state.iterations());
    state.counters["SeeksPerRun"] = double(seeks) / state.iterations();
    // The player's own picture is never asked for.
    state.counters["OwnerFetches"] = double(ownerFetches) / state.iterations();
    // The start marks the first frame; the others were found by the tracker.
    state.counters["TrackedPerRun"] = double(tracked) / state.iterations();
}

// The frames the background model learns, read up to the first tracked frame.
std::vector<cv::Mat> ReadKeptFrames(cv::VideoCapture& capture)
{
    std::vector<cv::Mat> kept;
    cv::Mat decoded;
    for (int index = 0; index < FirstFrame - KeptFrames / 2 && capture.read(decoded); ++index) { }
    for (int index = 0; index < KeptFrames && capture.read(decoded); ++index)
        kept.push_back(decoded.clone());
    return kept;
}

void AutoTrackFpsBaseline(benchmark::State& state, const QSize& size)
{
    const QString path = MoviePath(size);
    if (path.isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        cv::VideoCapture capture(path.toStdString(), cv::CAP_FFMPEG);
        const std::vector<cv::Mat> kept = ReadKeptFrames(capture);
        cv::Mat decoded;
        state.ResumeTiming();
        const int side = 3 * DiscRadius(size);
        const int reach = SearchReach * side + ModelMargin;
        for (int frame = 0; frame < TrackedFrames; ++frame) {
            capture.read(decoded);
            const QPointF centre = DiscCentre(size, FirstFrame + frame);
            const cv::Rect learnt
                = cv::Rect(int(centre.x()) - reach, int(centre.y()) - reach, 2 * reach, 2 * reach)
                & cv::Rect(0, 0, size.width(), size.height());
            cv::Ptr<cv::BackgroundSubtractorMOG2> model = cv::createBackgroundSubtractorMOG2(10, 16, true);
            model->setNMixtures(6);
            cv::Mat mask;
            for (const cv::Mat& image : kept)
                model->apply(image(learnt), mask, -1);
            benchmark::DoNotOptimize(mask.data);
        }
    }
    state.counters["fps"]
        = benchmark::Counter(double(TrackedFrames) * state.iterations(), benchmark::Counter::kIsRate);
}

void AutoTrackFpsMethodBaseline(benchmark::State& state, const QSize& size)
{
    const QString path = MoviePath(size);
    if (path.isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    const cv::Rect whole(0, 0, size.width(), size.height());
    const int side = 3 * DiscRadius(size);
    cv::Mat shape = cv::Mat::zeros(side, side, CV_8UC1);
    cv::ellipse(shape, cv::Point(side / 2, side / 2), cv::Size(side / 2, side / 2), 0, 0, 360, cv::Scalar(1),
        cv::FILLED);
    for (auto _ : state) {
        state.PauseTiming();
        cv::VideoCapture capture(path.toStdString(), cv::CAP_FFMPEG);
        const std::vector<cv::Mat> kept = ReadKeptFrames(capture);
        cv::Mat decoded;
        const QPointF first = DiscCentre(size, FirstFrame);
        const cv::Rect selected(int(first.x()) - side / 2, int(first.y()) - side / 2, side, side);
        const cv::Mat reference = kept[KeptFrames / 2](selected).clone();
        cv::Mat objectPixels = reference.clone();
        state.ResumeTiming();
        const int reach = SearchReach * side + ModelMargin;
        for (int frame = 0; frame < TrackedFrames; ++frame) {
            capture.read(decoded);
            const QPointF centre = DiscCentre(size, FirstFrame + frame);
            const cv::Point at(int(centre.x()), int(centre.y()));
            const cv::Rect learnt = cv::Rect(at.x - reach, at.y - reach, 2 * reach, 2 * reach) & whole;
            cv::Mat blurred;
            cv::GaussianBlur(decoded(learnt), blurred, cv::Size(5, 5), 0, 0, cv::BORDER_DEFAULT);
            cv::Ptr<cv::BackgroundSubtractorMOG2> model = cv::createBackgroundSubtractorMOG2(10, 16, true);
            model->setNMixtures(6);
            cv::Mat mask;
            for (const cv::Mat& image : kept)
                model->apply(image(learnt), mask, -1);
            cv::Mat filtered, difference;
            for (int pass = 0; pass < CleanupPasses; ++pass) {
                cv::medianBlur(mask, filtered, 3);
                cv::subtract(mask, filtered, difference);
                double minimum = 0.0, maximum = 0.0;
                cv::minMaxLoc(difference, &minimum, &maximum);
                cv::swap(mask, filtered);
                if (minimum == maximum)
                    break;
            }
            cv::dilate(mask, mask, cv::Mat());
            // The search window inside the part learnt.
            const cv::Rect window = (cv::Rect(at.x - SearchReach * side, at.y - SearchReach * side,
                                         2 * SearchReach * side, 2 * SearchReach * side)
                                        & learnt)
                - learnt.tl();
            cv::Mat scores;
            double best = 0.0;
            cv::Point peak;
            cv::matchTemplate(mask(window), shape, scores, cv::TM_CCORR_NORMED);
            cv::minMaxLoc(scores, nullptr, &best, nullptr, &peak);
            cv::matchTemplate(blurred(window), objectPixels, scores, cv::TM_CCORR_NORMED);
            cv::minMaxLoc(scores, nullptr, &best, nullptr, &peak);
            const cv::Rect around
                = cv::Rect(at.x - side / 2 - ReferenceReach, at.y - side / 2 - ReferenceReach,
                      side + 2 * ReferenceReach, side + 2 * ReferenceReach)
                - learnt.tl();
            cv::matchTemplate(blurred(around), reference, scores, cv::TM_CCOEFF_NORMED);
            cv::minMaxLoc(scores, nullptr, &best, nullptr, &peak);
            objectPixels
                = blurred(cv::Rect(around.x + ReferenceReach, around.y + ReferenceReach, side, side)).clone();
            benchmark::DoNotOptimize(best);
        }
    }
    state.counters["fps"]
        = benchmark::Counter(double(TrackedFrames) * state.iterations(), benchmark::Counter::kIsRate);
}

void AutoTrackFps640(benchmark::State& state)
{
    AutoTrackFps(state, QSize(640, 480));
}
void AutoTrackFps640_Baseline(benchmark::State& state)
{
    AutoTrackFpsBaseline(state, QSize(640, 480));
}
void AutoTrackFps640_BaselineMethod(benchmark::State& state)
{
    AutoTrackFpsMethodBaseline(state, QSize(640, 480));
}
void AutoTrackFps1080(benchmark::State& state)
{
    AutoTrackFps(state, QSize(1920, 1080));
}
void AutoTrackFps1080_Baseline(benchmark::State& state)
{
    AutoTrackFpsBaseline(state, QSize(1920, 1080));
}
void AutoTrackFps1080_BaselineMethod(benchmark::State& state)
{
    AutoTrackFpsMethodBaseline(state, QSize(1920, 1080));
}
BENCHMARK(AutoTrackFps640)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(AutoTrackFps640_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(AutoTrackFps640_BaselineMethod)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(AutoTrackFps1080)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AutoTrackFps1080_Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AutoTrackFps1080_BaselineMethod)->Unit(benchmark::kMillisecond)->Iterations(1);

// A run that marks 300 frames at once and reports each one, as the tool's events do.
class ScriptedRun : public IOverlayAutotrackingTool
{
public:
    explicit ScriptedRun(IVideoOverlay* overlay)
        : mOverlay(overlay)
    {
    }
    void Start() override
    {
        ZAutoTrackingToolEventArgs started(0, 0.0, -1.0, -1.0);
        Tracking.Raise(this, started);
        IOverlayTrackedObject* object = GetTrackedObject();
        for (int frame = 0; frame < UndoPoints; ++frame) {
            const double time = frame / Rate;
            const QPointF place(100.0 + frame, 100.0 + frame / 2.0);
            object->SetTrackPointAt(time, place.x(), place.y());
            ZAutoTrackingToolEventArgs tracked(1, time, place.x(), place.y());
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
};

// Undo of the run, timed; clearing two data sets of as many points is timed beside it and reported
// as a ratio, not as a baseline: the two do unlike work, and the aim is the undo's own time.
void AutoTrackUndo(benchmark::State& state)
{
    const QString path = MoviePath(QSize(640, 480));
    Analysis analysis(path, QSize(640, 480));
    analysis.mHost.mShow = false;
    ScriptedRun run(analysis.mOverlay);
    auto command = std::make_unique<RunAutoTrackerCommand>(analysis.mOverlay, QStringLiteral("run"), &run);
    command->redo();
    ZDepository* depository = analysis.mOverlay->GetDepository();
    ZDepositoryDataStorage* stores[] = {
        depository->AddStorage(1, 0, 69, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
            QStringLiteral("x"), nullptr, nullptr, false),
        depository->AddStorage(1, 0, 69, QStringLiteral("y"), QStringLiteral("y"), QStringLiteral("y"),
            QStringLiteral("y"), nullptr, nullptr, false),
    };
    int requests = 0;
    qint64 clearing = 0;
    qint64 undoing = 0;
    for (auto _ : state) {
        const int before = analysis.mHost.mRequests;
        QElapsedTimer undo;
        undo.start();
        command->undo();
        undoing += undo.nsecsElapsed();
        state.PauseTiming();
        requests += analysis.mHost.mRequests - before;
        command->redo();
        for (ZDepositoryDataStorage* store : stores)
            for (int point = 0; point < UndoPoints; ++point)
                store->SetPointAt(unsigned(point), point / Rate, 100.0 + point);
        QElapsedTimer timer;
        timer.start();
        for (ZDepositoryDataStorage* store : stores)
            store->ClearData();
        clearing += timer.nsecsElapsed();
        state.ResumeTiming();
    }
    const double clearingMs = double(clearing) / 1e6 / state.iterations();
    state.counters["FrameRequestsPerUndo"] = double(requests) / state.iterations();
    state.counters["ClearTwoDataSetsMs"] = clearingMs;
    state.counters["RatioToClearing"] = clearing > 0 ? double(undoing) / double(clearing) : 0.0;
    command.reset();
}
BENCHMARK(AutoTrackUndo)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
