// 300 frames stepped one after the other through the analysis player (read, converted into its
// frame image, the frame event handled and one paint each) on a 1280×720 MPEG-4 movie with B-frames;
// against the same frames decoded by FFmpeg alone, converted to 32-bit BGRA by libswscale and drawn
// with QPainter into the same image ("ratio").
#include "bench/AnalysisBenchMovie.h"
#include "bench/BenchGuiApplication.h"
#include "video/backends/player/MFVideoPlayerSrcReader.h"

#include <QCoreApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int Steps = 300;

void AnalysisStep(benchmark::State& state)
{
    BenchGuiApplication();
    if (AnalysisBenchMoviePath().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    OrvikVideo::MFVideoPlayerSrcReader player;
    player.SlotSetPlaybackSource(AnalysisBenchMoviePath());
    if (player.GetState() != OrvikVideo::IVideoPlayer::Stopped) {
        state.SkipWithError("the movie does not open");
        return;
    }
    // The player gets the size of the target image, the same 1280×720 that the baseline draws.
    player.resize(1280, 720);
    QImage target(1280, 720, QImage::Format_ARGB32_Premultiplied);
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts again from frame 0, outside the timing. The movie's 301 frames leave
        // exactly 300 steps after it.
        player.SlotSetCurrentTime(0);
        QCoreApplication::sendPostedEvents(&player, 0);
        state.ResumeTiming();
        shown = 0;
        for (int step = 0; step < Steps; ++step) {
            player.SlotNextFrame();
            // Delivers the events posted by the step before painting, as no event loop runs to do
            // it.
            QCoreApplication::sendPostedEvents(&player, 0);
            QPainter painter(&target);
            player.paint(&painter, nullptr, nullptr);
            ++shown;
        }
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["frames"] = shown;
    // The frames counter counts turns of the loop, while the position tells how far the player
    // got: 300 steps at 30 fps end at 10 s.
    state.counters["position_s"] = player.GetPosition();
    state.SetItemsProcessed(state.iterations() * Steps);
}
BENCHMARK(AnalysisStep)->Unit(benchmark::kMillisecond);

void AnalysisStep_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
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
    const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    // RGB32 keeps its bytes in the order B, G, R and a filler on little-endian machines, the
    // layout of BGRA, so the scaler can write straight into the image.
    QImage picture(1280, 720, QImage::Format_RGB32);
    QImage target(1280, 720, QImage::Format_ARGB32_Premultiplied);
    // The next decoded frame; false at the end.
    const auto decode = [&] {
        // Asks the decoder for a frame first and feeds it one packet only when it has none, so
        // several turns may pass before a frame comes out.
        for (;;) {
            if (avcodec_receive_frame(decoder, frame) == 0)
                return true;
            if (av_read_frame(format, packet) < 0) {
                // At the end of the file the empty packet tells the decoder to give up the frames
                // it still holds back for reordering. Further calls get the rest of them one by
                // one, then false.
                avcodec_send_packet(decoder, nullptr);
                if (avcodec_receive_frame(decoder, frame) == 0)
                    return true;
                return false;
            }
            if (packet->stream_index == stream)
                avcodec_send_packet(decoder, packet);
            av_packet_unref(packet);
        }
    };
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
        // Drops the frames of the pass before and also ends the draining state, without which the
        // decoder would take no new packets.
        avcodec_flush_buffers(decoder);
        // Frame 0 is decoded untimed, so that the timed loop begins with frame 1, as the player's
        // steps do.
        decode();
        av_frame_unref(frame);
        state.ResumeTiming();
        shown = 0;
        // The step count is tested before decode is called, so no frame beyond the 300th is
        // decoded within the timing.
        for (int step = 0; step < Steps && decode(); ++step) {
            // Returns the same scaler while size and format stay the same, so it is set up once.
            // On a change the old one is freed and another returned, which is why the result must
            // be assigned back.
            scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            // BGRA is a packed format: all its channels lie in the first plane and the other three
            // stay empty.
            uint8_t* planes[4] = { picture.bits(), nullptr, nullptr, nullptr };
            int lines[4] = { int(picture.bytesPerLine()), 0, 0, 0 };
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, lines);
            av_frame_unref(frame);
            QPainter painter(&target);
            painter.drawImage(QRectF(0, 0, 1280, 720), picture);
            ++shown;
        }
        benchmark::DoNotOptimize(target.constBits());
    }
    // Null is accepted here, which is the case when no frame was ever converted.
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    state.counters["frames"] = shown;
    state.SetItemsProcessed(state.iterations() * Steps);
}
BENCHMARK(AnalysisStep_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
