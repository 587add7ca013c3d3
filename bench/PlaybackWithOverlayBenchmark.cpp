// Ten seconds of playback of a 640×480 MJPEG movie at 30 frames a second in a video analysis display
// on a shown view, with the analysis overlay inactive (state 2) over the picture holding three tracked
// objects; the baseline plays the same movie in the same display without an overlay. The time is the
// main thread's busy (CPU) time; aim: at most twice the baseline's. The counter "max_gap_ms" is the
// longest gap between the ticks of a 50 ms poll on the program's time source (aim: under 60 ms).
#include "bench/BenchAnalysisDisplay.h"
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZTimeSource.h"
#include "tests/support/ThreadCpuTimer.h"
#include "video/services/player/IVideoPlayer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using OrvikVideo::IVideoPlayer;

constexpr int PlaybackMs = 10000;
constexpr int PollMs = 50;
constexpr int OpenLimitMs = 20000;
constexpr int TrackedObjects = 3;

const QString& BenchMovie()
{
    static const QString path = BenchAnalysisDisplay::WriteMovie(QStringLiteral("playback.avi"), 330);
    return path;
}

using BenchDisplay = BenchAnalysisDisplay;

// The longest gap between the ticks of a poll on the program's time source.
struct Poll : ZEventHandlerHost
{
    void OnTick(ZTimer&, ZTimerElapsedEventArgs&)
    {
        const qint64 now = ZTimeSource::NowNs();
        if (mLastNs > 0)
            mMaxGapNs = std::max(mMaxGapNs, now - mLastNs);
        mLastNs = now;
    }
    qint64 mLastNs = 0;
    qint64 mMaxGapNs = 0;
};

struct Figures
{
    double mBusyMs = 0;
    double mMaxGapMs = 0;
    double mPositionMs = 0;
    bool mOk = false;
};

Figures Play(bool withOverlay)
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
    IVideoOverlay* overlay = nullptr;
    if (withOverlay) {
        overlay = display->CreateAnalysisOverlay(
            QUuid::createUuid(), player->AsGraphicsWidget(), player, nullptr, true);
        for (int object = 0; overlay && object < TrackedObjects; ++object)
            overlay->CreateTrackedObject();
        if (overlay) {
            overlay->SetOverlayState(OverlayState::Inactive);
            display->ShowOverlayOfPlainMovie(overlay, *player);
        }
    }
    Poll poll;
    ZTimer timer;
    timer.SetInterval(PollMs);
    timer.Elapsed.AddHandler(ZTwoArgDelegate(&poll, &Poll::OnTick));
    QEventLoop loop;
    QTimer::singleShot(PlaybackMs, &loop, &QEventLoop::quit);
    const ThreadCpuTimer busy;
    timer.Start();
    player->play();
    loop.exec();
    figures.mBusyMs = double(busy.ElapsedMs());
    timer.Stop();
    player->pause();
    figures.mMaxGapMs = double(poll.mMaxGapNs) / 1e6;
    figures.mPositionMs = double(player->GetCurrentTime());
    figures.mOk = figures.mPositionMs > PlaybackMs / 2;
    display->mAnalysisOverlays.clear();
    delete overlay;
    delete display;
    return figures;
}

void Report(benchmark::State& state, bool withOverlay)
{
    BenchGuiApplication();
    const QtMessageHandler previous = qInstallMessageHandler(&BenchAnalysisDisplay::QuietMessages);
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    IVideoOverlayApplicationServicesProvider* installed = InstallVideoAnalysisServices(services);
    for (auto _ : state) {
        const Figures figures = Play(withOverlay);
        if (!figures.mOk) {
            state.SkipWithError("the movie did not play");
            break;
        }
        state.SetIterationTime(figures.mBusyMs / 1000.0);
        state.counters["busy_ms"] = figures.mBusyMs;
        state.counters["max_gap_ms"] = figures.mMaxGapMs;
        state.counters["position_ms"] = figures.mPositionMs;
    }
    InstallVideoAnalysisServices(installed);
    VNVideoAnalysisApplicationServices::DestroyInstance();
    qInstallMessageHandler(previous);
}

void PlaybackWithOverlay(benchmark::State& state)
{
    Report(state, true);
}
BENCHMARK(PlaybackWithOverlay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void PlaybackWithOverlay_Baseline(benchmark::State& state)
{
    Report(state, false);
}
BENCHMARK(PlaybackWithOverlay_Baseline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
