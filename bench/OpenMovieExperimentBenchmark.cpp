// Opening a saved experiment with two video analysis displays, each on a 640×480 MJPEG movie of 300
// frames filed under a run, with 3 tracked objects of 300 points: "OpenMovieExperiment" runs from the
// document's open until both displays' players show a first frame. Its baseline opens, in the same
// run, the same experiment saved without the displays and then the two movies in two players of the
// display's kind up to their first frame. "first_frame_ms" is the open to the later first frame.
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/ISavable.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"
#include "video/services/player/VideoPlayerFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomElement>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using OrvikVideo::IVideoPlayer;

// Also the highest run number: Build makes runs 1 to this count with one movie each, and a timed
// open that brings back any other number of displays is reported as an error.
constexpr int Displays = 2;
constexpr int Frames = 300;
constexpr int TrackedObjects = 3;
// Holds for each call of WaitUntil, not for an iteration: two displays waited for in turn may take
// up to 60 s before the benchmark gives up.
constexpr qint64 LimitMs = 30000;

// The public using-declarations let Build call ShowFileSet from outside the class and take over
// the base's constructors.
class BenchDisplay : public VNVideoPlayer
{
public:
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

// The events posted so far are handled at least once, as the program's loop would after an open:
// a frame shown before the first look must not leave the scene's pending work piling up.
bool WaitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The condition is tested before the clock, so one that came true during the last event pass
    // still counts even when the limit has just run out.
    while (!condition()) {
        if (clock.elapsed() > LimitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool ShowsFirstFrame(IVideoPlayer* player)
{
    // A null player counts as not shown yet, so a display without a player ends in the timeout and
    // not in a crash. The picture is asked for only once the player is ready.
    return player && player->IsReady() && !player->GetFramePixmap().isNull();
}

// The pages' section of the experiment file: the displays, written or read back into new ones.
class DisplaySection : public ISavable
{
public:
    void Save(QDomElement& element) override
    {
        // With mWrite off the displays stay alive but leave no trace in the file, so one set of
        // displays serves for both experiment files.
        if (mWrite) {
            for (VNVideoPlayer* display : mDisplays)
                display->Save(element);
        }
    }
    void Load(QDomElement& element) override
    {
        // One new display for each saved element, appended to mDisplays. The list must be empty
        // beforehand, which Open sees to with Clear, or old and new displays would be counted
        // together.
        for (QDomElement entry = element.firstChildElement(VNVideoPlayer::ClassName()); !entry.isNull();
             entry = entry.nextSiblingElement(VNVideoPlayer::ClassName())) {
            auto* display = new BenchDisplay(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
            mScene.addItem(display);
            display->setGeometry(0, 0, 660, 560);
            display->Load(entry);
            mDisplays.push_back(display);
        }
    }
    void Clear()
    {
        // Deleting a graphics item also takes it out of its scene, so the scene will not delete it
        // a second time.
        for (VNVideoPlayer* display : mDisplays)
            delete display;
        mDisplays.clear();
    }

    QGraphicsScene mScene;
    // Plain pointers to items that the scene owns. Displays must be deleted through Clear, so that
    // no dangling pointer stays here.
    std::vector<VNVideoPlayer*> mDisplays;
    bool mWrite = true;
};

// The two experiment files and the movies' names, made once.
struct MovieExperiment
{
    MovieExperiment()
    {
        // The repository has to exist before Build uses it. The service functions below look it up
        // only when called, and the second one captures this, so the object must stay at its
        // address.
        ZDataRepository::CreateInstance();
        DocumentServices services;
        services.mDataRepository = [] { return static_cast<ISavable*>(ZDataRepository::Instance()); };
        services.mPageToolManager = [this] { return static_cast<ISavable*>(&mSection); };
        mDocument = std::make_unique<VelmarinDocument>(services, mFolder.path());
        mReady = Build();
    }

    // For each run in turn: the run, its video source, the movie on disk, a display showing it and
    // the tracked points. Both files are saved from that one state, and the first step that fails
    // ends the build with false.
    bool Build()
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        for (int run = 1; run <= Displays; ++run) {
            repository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
            // The file set is filed under the run's row id, which can be asked for only after the
            // run has been created.
            const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
            auto* source = new ZVideoDataSource(QUuid::createUuid());
            repository->AddDataSource(source);
            source->CreateFileSet(runId, run);
            ZFileSet* set = source->GetFileSet(runId);
            TestMovieWriter::Movie movie;
            movie.mFrames = Frames;
            // The movie is written to the name the file set gives, and before the display is
            // pointed at that file set, so the player finds a finished file.
            if (!set || !TestMovieWriter::Write(set->GetFileName(), movie))
                return false;
            // Only the bare name is kept; the baseline joins it to the videos content folder again
            // after its own open.
            mMovies << QFileInfo(set->GetFileName()).fileName();
            auto* display = new BenchDisplay(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
            mSection.mScene.addItem(display);
            display->setGeometry(0, 0, 660, 560);
            display->CreatePlayer(display->GetPage(1));
            display->SetVideoDataSource(source);
            display->ShowFileSet(runId);
            display->ShowPage(1, false);
            IVideoPlayer* player = display->GetPlayer();
            mSection.mDisplays.push_back(display);
            // The overlay is made only once the player shows a picture.
            if (!WaitUntil([player] { return ShowsFirstFrame(player); }))
                return false;
            IVideoOverlay* overlay = display->CreateAnalysisOverlay(runId, player, player, nullptr, true);
            // A missing overlay skips the loop here and is turned into a failure right after it.
            for (int object = 0; object < TrackedObjects && overlay; ++object) {
                IOverlayTrackedObject* tracked = overlay->CreateTrackedObject();
                if (!tracked)
                    return false;
                for (int frame = 0; frame < Frames; ++frame)
                    tracked->SetTrackPointAt(frame / 30.0, 50.0 + frame + 40 * object, 400.0 - frame);
            }
            if (!overlay)
                return false;
            display->EnterAnalysisMode();
        }
        // Both saves need the displays alive, so they are cleared only afterwards. The flag stays
        // off from the second save on, which does not matter to loading, as only Save reads it.
        mWithDisplays = SaveAs(QStringLiteral("with-displays.vlm"), true);
        mWithoutDisplays = SaveAs(QStringLiteral("without-displays.vlm"), false);
        mSection.Clear();
        return !mWithDisplays.isEmpty() && !mWithoutDisplays.isEmpty();
    }

    QString SaveAs(const QString& name, bool withDisplays)
    {
        const QString path = QDir(mFolder.path()).filePath(name);
        // Set ahead of the save, which reads it while the document writes its sections. An empty
        // string as the result stands for a failed save or a file that is not there.
        mSection.mWrite = withDisplays;
        mDocument->SetFilePath(path);
        return mDocument->Save() && QFileInfo(path).isFile() ? path : QString();
    }

    // The experiment closed, then the file opened; false when the open failed.
    bool Open(const QString& path)
    {
        // Displays go first, ahead of the repository whose sources they were given. This closing
        // is part of the timed open, except that the first open after a Clear finds no displays to
        // delete.
        mSection.Clear();
        ZDataRepository::Instance()->Reset();
        mDocument->Reset();
        return mDocument->Load(path, false, 0);
    }

    // The scene needs the application; the staging folder lies inside the folder.
    QApplication& mApplication = BenchGuiApplication();
    QTemporaryDir mFolder;
    DisplaySection mSection;
    std::unique_ptr<VelmarinDocument> mDocument;
    QStringList mMovies;
    QString mWithDisplays;
    QString mWithoutDisplays;
    bool mReady = false;
};

MovieExperiment& Experiment()
{
    // Built on the first call and shared by both benchmarks, so writing the movies and files falls
    // outside the timed loops.
    static MovieExperiment* experiment = new MovieExperiment;
    return *experiment;
}

void OpenMovieExperiment(benchmark::State& state)
{
    MovieExperiment& experiment = Experiment();
    if (!experiment.mReady) {
        state.SkipWithError("the experiment could not be made");
        return;
    }
    double totalMs = 0.0;
    double openMs = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!experiment.Open(experiment.mWithDisplays)
            || int(experiment.mSection.mDisplays.size()) != Displays) {
            state.SkipWithError("the experiment did not open with its displays");
            return;
        }
        // Read from the running clock before any waiting: if the load returns at 200 ms and the
        // later picture comes at 450 ms, this adds 200 and totalMs adds 450.
        openMs += clock.nsecsElapsed() / 1e6;
        // Waiting in turn still measures the later of the two: the event passes serve both
        // players, so a display that is already showing passes its wait almost at once.
        for (VNVideoPlayer* display : experiment.mSection.mDisplays) {
            IVideoPlayer* player = display->GetPlayer();
            if (!WaitUntil([player] { return ShowsFirstFrame(player); })) {
                state.SkipWithError("a display showed no first frame");
                return;
            }
        }
        totalMs += clock.nsecsElapsed() / 1e6;
    }
    // Outside the timing; the last iteration's players must not go on working while the next
    // benchmark runs.
    experiment.mSection.Clear();
    state.counters["first_frame_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
}

void OpenMovieExperiment_Baseline(benchmark::State& state)
{
    MovieExperiment& experiment = Experiment();
    if (!experiment.mReady) {
        state.SkipWithError("the experiment could not be made");
        return;
    }
    double openMs = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!experiment.Open(experiment.mWithoutDisplays)) {
            state.SkipWithError("the experiment did not open");
            return;
        }
        openMs += clock.nsecsElapsed() / 1e6;
        std::vector<IVideoPlayer*> players;
        for (const QString& movie : experiment.mMovies) {
            int kind = OrvikVideo::GetVideoPlayerKind();
            IVideoPlayer* player = OrvikVideo::CreateVideoPlayer(nullptr, kind, 1);
            // Leaving early makes the list shorter than the movie list, which the comparison below
            // reports as a failure.
            if (!player)
                break;
            experiment.mSection.mScene.addItem(player);
            player->SlotSetPlaybackSource(GetContentFolder(ContentVideos).filePath(movie));
            players.push_back(player);
        }
        bool shown = int(players.size()) == experiment.mMovies.size();
        // After one failed wait the && skips the others, so a failure costs the time limit once.
        for (IVideoPlayer* player : players)
            shown = shown && WaitUntil([player] { return ShowsFirstFrame(player); });
        // Released before the result is looked at, so that the error path leaves no player in the
        // scene either.
        for (IVideoPlayer* player : players)
            OrvikVideo::ReleaseVideoPlayer(player);
        if (!shown) {
            state.SkipWithError("a plain player showed no first frame");
            return;
        }
    }
    // Covers the open alone; the players' share shows only in the benchmark's own time per
    // iteration.
    state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
}

// Wall-clock time, because CPU time of the calling thread would leave out whatever it spends
// waiting for a frame.
BENCHMARK(OpenMovieExperiment)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenMovieExperiment_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
