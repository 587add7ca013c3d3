// Every frame of a three-second 1280×720 MPEG-4 movie with B-frames and a key frame every second,
// written once at the start: opened, described and read to its end through the frame source, which
// copies each frame into its own buffer with its time stamp; against the plain FFmpeg loop that opens
// the same file and decodes every frame in place ("ratio").
#include "tests/support/video/TestMovieWriter.h"
#include "video/backends/FfmpegFrameSource.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Times two ways of decoding one shared movie, whose path comes from MoviePath; its first call
// writes the file before any timed loop starts. An empty path means the writing failed, and both
// benchmarks then skip. A timed pass covers the whole life of a reader, from opening to release,
// so set-up cost counts on both sides. The reported frame count is that of the last pass and reads
// 90 when the whole movie was decoded.
constexpr int Frames = 90;

const QString& MoviePath()
{
    // The folder is declared before the path because the path's initializer uses it. It lives
    // until the program ends and then takes the movie with it.
    static QTemporaryDir folder;
    static const QString path = [] {
        TestMovieWriter::Movie movie;
        movie.mContainer = QStringLiteral("mp4");
        movie.mCodec = TestMovieWriter::Mpeg4;
        movie.mWidth = 1280;
        movie.mHeight = 720;
        movie.mFrames = Frames;
        movie.mBFrames = 2;
        const QString file = folder.filePath(QStringLiteral("bench.mp4"));
        return TestMovieWriter::Write(file, movie) ? file : QString();
    }();
    return path;
}

void FrameSourceRead(benchmark::State& state)
{
    if (MoviePath().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        OrvikVideo::FfmpegFrameSource source;
        int video = -1;
        int audio = -1;
        OrvikVideo::VideoFileInfo info;
        QUuid subtype;
        // The order matters: the stream indexes come from the opened file, and ConfigureOutputType
        // takes the video index found just before. Zero means success, and the first failure stops
        // the chain.
        if (source.Open(MoviePath()) != 0 || source.FindStreamIndexes(video, audio) != 0
            || source.ExtractFileInfo(info) != 0 || source.ConfigureOutputType(video, subtype) != 0) {
            state.SkipWithError("no frame source");
            return;
        }
        OrvikVideo::DecodedFrame frame;
        frames = 0;
        // ReadFrame runs first, so the end mark is asked of the frame just filled, and the end
        // itself is not counted.
        while (source.ReadFrame(frame) == 0 && !frame.IsEndOfStream()) {
            benchmark::DoNotOptimize(frame.mPlaneData[0]);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(FrameSourceRead)->Unit(benchmark::kMillisecond);

void FrameSourceRead_Baseline(benchmark::State& state)
{
    if (MoviePath().isEmpty()) {
        state.SkipWithError("no movie");
        return;
    }
    const QByteArray name = MoviePath().toLocal8Bit();
    int frames = 0;
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0) {
            state.SkipWithError("no file");
            return;
        }
        avformat_find_stream_info(format, nullptr);
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodec* codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
        AVCodecContext* decoder = avcodec_alloc_context3(codec);
        // An mp4 file keeps the MPEG-4 stream header in the container, so the decoder needs these
        // parameters before it is opened.
        avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar);
        avcodec_open2(decoder, codec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        frames = 0;
        bool ended = false;
        while (!ended) {
            if (av_read_frame(format, packet) < 0) {
                // A null packet starts draining. The inner loop below still runs once after this
                // and collects the frames held back for B-frame reordering; without it the count
                // would fall short of 90.
                avcodec_send_packet(decoder, nullptr);
                ended = true;
            } else {
                if (packet->stream_index == stream)
                    avcodec_send_packet(decoder, packet);
                av_packet_unref(packet);
            }
            // A packet may yield no frame at all, so this reads until the decoder wants more input
            // or is drained; both give a nonzero result.
            while (avcodec_receive_frame(decoder, frame) == 0) {
                benchmark::DoNotOptimize(frame->data[0]);
                ++frames;
                av_frame_unref(frame);
            }
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
    state.counters["frames"] = frames;
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(FrameSourceRead_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
