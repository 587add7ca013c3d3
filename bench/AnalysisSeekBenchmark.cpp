// 100 frame-exact seeks to random frames of a 1280×720 MPEG-4 movie with B-frames and a key frame
// every 30 frames through the analysis player (the frame at the time read, converted and its event
// handled); against FFmpeg alone seeking back to the key frame before each target and decoding
// forward to it ("ratio"). The median and 95th percentile of one seek are counters beside the
// movie's key-frame spacing.
#include "bench/AnalysisBenchMovie.h"
#include "bench/BenchGuiApplication.h"
#include "video/backends/player/MFVideoPlayerSrcReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int Seeks = 100;
constexpr int KeyFrameSpacing = 30;
constexpr int MovieFrames = 301;

std::vector<int> TargetFrames()
{
    // The fixed seed gives both benchmarks the same targets in the same order. bounded(300) yields
    // 0 to 299, so the last frame, 300, is never a target; a frame may come up twice.
    QRandomGenerator random(255);
    std::vector<int> frames;
    for (int seek = 0; seek < Seeks; ++seek)
        frames.push_back(int(random.bounded(MovieFrames - 1)));
    return frames;
}

// Sorts the caller's vector in place. With 100 times the median is the element at index 50 and the
// 95th percentile the one at index 95. Without any times no counter is set.
void ReportSeekTimes(benchmark::State& state, std::vector<double>& milliseconds)
{
    if (milliseconds.empty())
        return;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"]
        = milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 95 / 100)];
    state.counters["gop_frames"] = KeyFrameSpacing;
}

void AnalysisSeek(benchmark::State& state)
{
    // The application must exist before the player is made and its events are delivered.
    BenchGuiApplication();
    if (AnalysisBenchMoviePath().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    OrvikVideo::MFVideoPlayerSrcReader player;
    player.SlotSetPlaybackSource(AnalysisBenchMoviePath());
    // An opened movie leaves the player in the Stopped state, which is checked right after the
    // call, without waiting.
    if (player.GetState() != OrvikVideo::IVideoPlayer::Stopped) {
        state.SkipWithError("the movie does not open");
        return;
    }
    const std::vector<int> targets = TargetFrames();
    std::vector<double> times;
    int missed = 0;
    for (auto _ : state) {
        // Cleared for each pass, so the percentiles and the missed count describe the last pass
        // only.
        times.clear();
        missed = 0;
        for (const int target : targets) {
            QElapsedTimer clock;
            clock.start();
            // The middle of the frame's period, as a person's time is.
            player.SlotSetCurrentTime((target * 1000 + 10) / 30);
            // No event loop runs here, so the events posted to the player are delivered by hand.
            // This happens before the clock is read, which puts their handling into the seek's
            // time.
            QCoreApplication::sendPostedEvents(&player, 0);
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            // Checks that the seek reached its frame: a position of 2.5 s is frame 75 at 30 fps.
            // The time is already taken, so the check costs the result nothing.
            missed += std::lround(player.GetPosition() * 30.0) == target ? 0 : 1;
        }
    }
    ReportSeekTimes(state, times);
    state.counters["missed"] = missed;
    state.SetItemsProcessed(state.iterations() * Seeks);
}
BENCHMARK(AnalysisSeek)->Unit(benchmark::kMillisecond);

void AnalysisSeek_Baseline(benchmark::State& state)
{
    if (AnalysisBenchMoviePath().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    const QByteArray name = AnalysisBenchMoviePath().toLocal8Bit();
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0) {
        state.SkipWithError("no file");
        return;
    }
    avformat_find_stream_info(format, nullptr);
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVStream* video = format->streams[stream];
    const AVCodec* codec = avcodec_find_decoder(video->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, video->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // A stream without a known start time is taken to begin at 0.
    const qint64 start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    // Turns a frame index at 30 fps into the stream's own ticks, counted from its start. With a
    // time base of 1/15000, frame 30 lies 15000 ticks after the start.
    const auto streamTime = [&](int frameIndex) {
        return start + av_rescale_q(frameIndex, AVRational { 1, 30 }, video->time_base);
    };
    const std::vector<int> targets = TargetFrames();
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (const int target : targets) {
            QElapsedTimer clock;
            clock.start();
            // Key frames are found by decoding time, two frames before their showing with B-frames.
            av_seek_frame(format, stream, streamTime(std::max(0, target - 2)), AVSEEK_FLAG_BACKWARD);
            // The seek moves only the file reader. Without the flush the decoder could still hand
            // out frames from before it, and a later one would wrongly end the search.
            avcodec_flush_buffers(decoder);
            const qint64 wanted = streamTime(target);
            bool found = false;
            while (!found) {
                // Frames the decoder already holds are taken first; a new packet is read only when
                // it has none to give.
                if (avcodec_receive_frame(decoder, frame) == 0) {
                    // Frames between the key frame and the target are decoded and dropped, as
                    // later ones depend on them. The comparison is >=, so a timestamp that is not
                    // exactly the wanted one still ends the search.
                    found = frame->best_effort_timestamp >= wanted;
                    av_frame_unref(frame);
                    continue;
                }
                if (av_read_frame(format, packet) < 0)
                    break;
                if (packet->stream_index == stream)
                    avcodec_send_packet(decoder, packet);
                // Each packet read holds a reference of its own, which is released whether it was
                // sent or belonged to another stream.
                av_packet_unref(packet);
            }
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    // Freed only after the loop, since the frame, the packet and the decoder are reused for all
    // seeks. The format context goes last because it owns the stream that video points to.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    ReportSeekTimes(state, times);
    state.SetItemsProcessed(state.iterations() * Seeks);
}
BENCHMARK(AnalysisSeek_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
