// The switch of the default movie player from Playback to Analysis with a movie standing at 2.0 s
// in the Qt Multimedia player: from SetPlayerMode(1) until the analysis player has painted its
// first frame; against a cold open of the same file at 2.0 s by the analysis player alone, painted
// likewise ("ratio").
#include "bench/BenchGuiApplication.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/backends/player/MFVideoPlayerSrcReader.h"
#include "video/backends/player/MFVideoPlayerSwitcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsWidget>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

namespace {

using OrvikVideo::IVideoPlayer;

constexpr qint64 LoadLimitMs = 20000;

// Three seconds of 640×480 MJPEG in AVI, which both players read. Empty when it could not be written.
const QString& SwitchMoviePath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        TestMovieWriter::Movie movie;
        const QString file = folder.filePath(QStringLiteral("switch.avi"));
        return TestMovieWriter::Write(file, movie) ? file : QString();
    }();
    return path;
}

// The player's posted frame handed over and the player painted once.
void PaintOnce(IVideoPlayer* player, QImage& image)
{
    QCoreApplication::sendPostedEvents(player, 0);
    QPainter painter(&image);
    player->paint(&painter, nullptr, nullptr);
}

bool WaitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > LoadLimitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void PlayerSwitch(benchmark::State& state)
{
    BenchGuiApplication();
    if (SwitchMoviePath().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    QGraphicsWidget parent;
    parent.resize(640, 480);
    OrvikVideo::MFVideoPlayerSwitcher switcher(&parent, 0);
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Back to Playback, loaded and standing at 2.0 s: not timed.
        switcher.SetPlayerMode(0);
        switcher.SlotSetPlaybackSource(SwitchMoviePath());
        IVideoPlayer* qtm = switcher.GetQtmPlayer();
        if (!WaitUntil([&] { return qtm->GetState() == IVideoPlayer::Paused; })) {
            state.SkipWithError("Qt Multimedia does not load the movie");
            return;
        }
        switcher.SetTimeFromData(2.0);
        if (!WaitUntil([&] { return std::abs(qtm->GetPosition() - 2.0) < 0.02; })) {
            state.SkipWithError("Qt Multimedia does not seek");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        switcher.SetPlayerMode(1);
        PaintOnce(switcher.GetCurrentPlayer(), image);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (std::lround(switcher.GetPosition() * 30.0) != 60) {
            state.SkipWithError("the analysis player is not at 2.0 s");
            return;
        }
    }
}
BENCHMARK(PlayerSwitch)->UseManualTime()->Unit(benchmark::kMillisecond);

void PlayerSwitch_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    if (SwitchMoviePath().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        OrvikVideo::MFVideoPlayerSrcReader player;
        player.resize(640, 480);
        player.SlotSetPlaybackSource(SwitchMoviePath());
        player.SetTimeFromData(2.0);
        PaintOnce(&player, image);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (std::lround(player.GetPosition() * 30.0) != 60) {
            state.SkipWithError("the analysis player is not at 2.0 s");
            return;
        }
    }
}
BENCHMARK(PlayerSwitch_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
