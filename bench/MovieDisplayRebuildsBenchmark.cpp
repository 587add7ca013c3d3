// The movie display's rebuilds of its property panel for three actions: a run's movie loaded into the
// display (0), entering analysis (1) and entering synchronisation (2). Each action runs with the panel
// rebuilding the display's property list whenever the display asks for it, until the event loop is
// idle; the baseline is one plain rebuild of the same list. The counter "rebuilds" is the number of
// rebuilds per action; the aim is one, and a ratio near 1.
#include "CrossPlatform/movie/ReplaceSensorVideoCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/properties/TestBrowserController.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <benchmark/benchmark.h>

namespace {

enum Action { LoadMovie = 0, EnterAnalysis = 1, EnterSync = 2 };

void QuietMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

class BenchDisplay : public VNVideoPlayer
{
public:
    BenchDisplay()
        : VNVideoPlayer(nullptr, MovieDisplay)
    {
    }
    using VNVideoPlayer::mPlayer;
};

// A movie display with a scripted player, a run's movie in a video source, and the panel over it.
struct Bench
{
    Bench()
        : mSource(QUuid::createUuid())
    {
        mScene.addItem(&mDisplay);
        mSource.CreateFileSet(mRun, 1);
        mPlayer = new ScriptedVideoPlayer(mDisplay.GetPage(1));
        mDisplay.mPlayer = mPlayer;
        mDisplay.CreatePlayer(mDisplay.GetPage(1));
        QObject::connect(
            &mDisplay, &VNVideoPlayer::RebuildRequest, &mController, [this] { Rebuild(); },
            Qt::QueuedConnection);
    }
    ~Bench()
    {
        mDisplay.ExitAnalysisMode();
        mDisplay.SetVideoDataSource(nullptr);
        mScene.removeItem(&mDisplay);
    }
    void Rebuild()
    {
        QList<QPair<QObject*, bool>> objects;
        mDisplay.GetPropertyObjects(objects);
        QList<ObjectEntry> entries;
        for (const auto& object : objects)
            entries.append({ object.first, object.second });
        mController.SetObjects(entries);
        ++mRebuilds;
    }
    void ShowMovie()
    {
        mPlayer->SlotSetPlaybackSource(QStringLiteral("run.avi"));
        mDisplay.SetVideoDataSource(&mSource);
        mDisplay.SelectFileSet(mRun);
        mDisplay.ShowPage(1, false);
        mDisplay.UpdateDisplayMode();
    }
    void Settle() { QCoreApplication::processEvents(); }
    // Runs the action and the rebuilds it asks for.
    void Act(int action)
    {
        if (action == LoadMovie) {
            ZUndoStack::PushOrRun(
                new ReplaceSensorVideoCommand(&mDisplay, &mSource, mRun, QStringLiteral("load")));
            mPlayer->SlotSetPlaybackSource(QStringLiteral("run.avi"));
        } else if (action == EnterAnalysis) {
            mDisplay.EnterAnalysisMode();
        } else {
            mDisplay.EnterSyncMode();
        }
        Settle();
    }
    // Back to the state before the action, without counting.
    void Undo(int action)
    {
        const int rebuilds = mRebuilds;
        if (action == LoadMovie) {
            mDisplay.SetVideoDataSource(nullptr);
            mPlayer->SlotSetPlaybackSource(QString());
        } else if (action == EnterAnalysis) {
            mDisplay.ExitAnalysisMode();
        } else {
            mDisplay.ExitSyncMode();
        }
        Settle();
        mRebuilds = rebuilds;
    }

    QGraphicsScene mScene;
    BenchDisplay mDisplay;
    ZVideoDataSource mSource;
    const QUuid mRun = QUuid::createUuid();
    ScriptedVideoPlayer* mPlayer = nullptr;
    TestBrowserController mController;
    int mRebuilds = 0;
};

void Prepare(Bench& bench, int action)
{
    if (action != LoadMovie)
        bench.ShowMovie();
    if (action == EnterAnalysis)
        bench.mDisplay.CreateAnalysisOverlay(bench.mRun, bench.mPlayer, bench.mPlayer, nullptr, false);
    bench.Settle();
    bench.mRebuilds = 0;
}

void MovieDisplayRebuilds(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietMessages);
    const int action = int(state.range(0));
    {
        Bench bench;
        Prepare(bench, action);
        for (auto _ : state) {
            bench.Act(action);
            state.PauseTiming();
            bench.Undo(action);
            state.ResumeTiming();
        }
        state.counters["rebuilds"] = double(bench.mRebuilds) / double(state.iterations());
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(MovieDisplayRebuilds)
    ->Arg(LoadMovie)
    ->Arg(EnterAnalysis)
    ->Arg(EnterSync)
    ->Unit(benchmark::kMicrosecond);

// One rebuild of the list that the action leaves.
void MovieDisplayRebuilds_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&QuietMessages);
    const int action = int(state.range(0));
    {
        Bench bench;
        Prepare(bench, action);
        bench.Act(action);
        for (auto _ : state)
            bench.Rebuild();
        bench.Undo(action);
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(MovieDisplayRebuilds_Baseline)
    ->Arg(LoadMovie)
    ->Arg(EnterAnalysis)
    ->Arg(EnterSync)
    ->Unit(benchmark::kMicrosecond);

} // namespace
