// The movie box's player opening 10 s 1280×720 movies: "PlayerFirstFrame" (MJPEG in AVI) and
// "PlayerFirstFrameH264" (H.264 in MP4, where GStreamer has an encoder to make it) from
// SlotSetPlaybackSource until the first frame stands converted and paused at 0, each open with a new
// player; against "gst-launch-1.0 filesrc ! decodebin ! fakesink" reaching its first buffer on the
// same file, process start included. "PlayerNextFrame": SlotNextFrame until the player has its new
// picture, against decoding the movie's first picture as one 1280×720 JPEG frame. The counter "ms" is the
// player's own time.
#include "bench/BenchGuiApplication.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/player/QTMVideoPlayer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using OrvikVideo::IVideoPlayer;
using OrvikVideo::QTMVideoPlayer;

constexpr qint64 LimitMs = 20000;
constexpr int Width = 1280;
constexpr int Height = 720;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// Ten seconds at 30 frames a second; empty when it could not be written.
const QString& MjpegMovie()
{
    static const QString path = [] {
        TestMovieWriter::Movie movie;
        movie.mWidth = Width;
        movie.mHeight = Height;
        movie.mFrames = 300;
        const QString file = Folder().filePath(QStringLiteral("movie.avi"));
        return TestMovieWriter::Write(file, movie) ? file : QString();
    }();
    return path;
}

// The same frames as H.264 without B-frames; empty where GStreamer has no encoder for it.
const QString& H264Movie()
{
    static const QString path = [] {
        const QString file = Folder().filePath(QStringLiteral("movie.mp4"));
        if (MjpegMovie().isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty())
            return QString();
        QProcess::execute(QStringLiteral("gst-launch-1.0"),
            { QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + MjpegMovie(),
                QStringLiteral("!"), QStringLiteral("avidemux"), QStringLiteral("!"),
                QStringLiteral("jpegdec"), QStringLiteral("!"), QStringLiteral("videoconvert"),
                QStringLiteral("!"), QStringLiteral("video/x-raw,format=I420"), QStringLiteral("!"),
                QStringLiteral("x264enc"), QStringLiteral("key-int-max=30"), QStringLiteral("bframes=0"),
                QStringLiteral("!"), QStringLiteral("mp4mux"), QStringLiteral("!"),
                QStringLiteral("filesink"), QStringLiteral("location=") + file });
        return QFile(file).size() > 0 ? file : QString();
    }();
    return path;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > LimitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool LoadFirstFrame(QTMVideoPlayer& player, const QString& path)
{
    player.SlotSetPlaybackSource(path);
    return WaitUntil([&] {
        return player.GetState() == IVideoPlayer::Paused && player.GetConvertedFrameCount() > 0
            && !player.GetFramePixmap().isNull();
    });
}

void RunFirstFrame(benchmark::State& state, const QString& path)
{
    BenchGuiApplication();
    if (path.isEmpty()) {
        state.SkipWithError("the movie could not be made");
        return;
    }
    // The multimedia plugins load with the process's first player, not with every movie.
    {
        QTMVideoPlayer warm;
        if (!LoadFirstFrame(warm, path)) {
            state.SkipWithError("the movie did not load");
            return;
        }
    }
    double totalMs = 0.0;
    for (auto _ : state) {
        QTMVideoPlayer player;
        QElapsedTimer clock;
        clock.start();
        if (!LoadFirstFrame(player, path)) {
            state.SkipWithError("no first frame");
            return;
        }
        totalMs += clock.nsecsElapsed() / 1e6;
    }
    state.counters["ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

void RunDecoderFirstBuffer(benchmark::State& state, const QString& path)
{
    if (path.isEmpty()) {
        state.SkipWithError("the movie could not be made");
        return;
    }
    const QStringList arguments { QStringLiteral("-q"), QStringLiteral("filesrc"),
        QStringLiteral("location=") + path, QStringLiteral("!"), QStringLiteral("decodebin"),
        QStringLiteral("!"), QStringLiteral("fakesink"), QStringLiteral("num-buffers=1") };
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("gst-launch-1.0"), arguments) != 0) {
            state.SkipWithError("gst-launch-1.0 failed");
            return;
        }
    }
}

void PlayerFirstFrame(benchmark::State& state)
{
    RunFirstFrame(state, MjpegMovie());
}

void PlayerFirstFrame_Baseline(benchmark::State& state)
{
    RunDecoderFirstBuffer(state, MjpegMovie());
}

void PlayerFirstFrameH264(benchmark::State& state)
{
    RunFirstFrame(state, H264Movie());
}

void PlayerFirstFrameH264_Baseline(benchmark::State& state)
{
    RunDecoderFirstBuffer(state, H264Movie());
}

void PlayerNextFrame(benchmark::State& state)
{
    BenchGuiApplication();
    QTMVideoPlayer player;
    if (MjpegMovie().isEmpty() || !LoadFirstFrame(player, MjpegMovie())) {
        state.SkipWithError("the movie did not load");
        return;
    }
    double totalMs = 0.0;
    for (auto _ : state) {
        const qint64 converted = player.GetConvertedFrameCount();
        const double position = player.GetPosition();
        QElapsedTimer clock;
        clock.start();
        player.SlotNextFrame();
        if (!WaitUntil([&] {
                return player.GetConvertedFrameCount() > converted && player.GetPosition() > position;
            })) {
            state.SkipWithError("the step brought no new picture");
            return;
        }
        totalMs += clock.nsecsElapsed() / 1e6;
    }
    state.counters["ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

void PlayerNextFrame_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    // The movie's own first picture, as its MJPEG frame would hold it.
    QTMVideoPlayer player;
    if (MjpegMovie().isEmpty() || !LoadFirstFrame(player, MjpegMovie())) {
        state.SkipWithError("the movie did not load");
        return;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    player.GetFramePixmap().toImage().save(&buffer, "JPEG", 90);
    for (auto _ : state) {
        QImage decoded = QImage::fromData(jpeg, "JPEG");
        benchmark::DoNotOptimize(decoded.constBits());
    }
}

} // namespace

BENCHMARK(PlayerFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlayerFirstFrame_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlayerFirstFrameH264)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlayerFirstFrameH264_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlayerNextFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlayerNextFrame_Baseline)->Unit(benchmark::kMillisecond)->Iterations(20);
