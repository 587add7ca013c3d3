#include "bench/AllocationCounter.h"
#include "bench/BenchGuiApplication.h"
#include "video/services/FrameConverters.h"
#include "video/services/VideoFormat.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

using namespace OrvikVideo;

namespace {

void ReportAllocations(benchmark::State& state, long long before)
{
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// The bytes of one frame of the layout, packed, filled with a varying pattern.
struct Frame
{
    Frame(int code, int width, int height)
        : mCode(code)
        , mSize(width, height)
    {
        switch (code) {
        case ZVideoFormat::RGB32:
            mBytes.resize(std::size_t(width) * height * 4);
            break;
        case ZVideoFormat::RGB24:
            mBytes.resize(std::size_t(width) * height * 3);
            break;
        case ZVideoFormat::YUY2:
            mBytes.resize(std::size_t(width) * height * 2);
            break;
        default:
            mBytes.resize(std::size_t(width) * height * 3 / 2);
            break;
        }
        for (std::size_t i = 0; i < mBytes.size(); ++i)
            mBytes[i] = uchar((i * 7 + i / 640) & 0xFF);
    }

    // OpenCV's view of the same bytes.
    cv::Mat Source()
    {
        const int w = mSize.width();
        const int h = mSize.height();
        switch (mCode) {
        case ZVideoFormat::RGB32:
            return cv::Mat(h, w, CV_8UC4, mBytes.data());
        case ZVideoFormat::RGB24:
            return cv::Mat(h, w, CV_8UC3, mBytes.data());
        case ZVideoFormat::YUY2:
            return cv::Mat(h, w, CV_8UC2, mBytes.data());
        default:
            return cv::Mat(h * 3 / 2, w, CV_8UC1, mBytes.data());
        }
    }

    int OpenCvCode() const
    {
        switch (mCode) {
        case ZVideoFormat::RGB32:
            return cv::COLOR_RGBA2BGRA;
        case ZVideoFormat::RGB24:
            return cv::COLOR_BGR2BGRA;
        case ZVideoFormat::YUY2:
            return cv::COLOR_YUV2BGRA_YUY2;
        case ZVideoFormat::YUV420P:
            return cv::COLOR_YUV2BGRA_I420;
        case ZVideoFormat::YV12:
            return cv::COLOR_YUV2BGRA_YV12;
        default:
            return cv::COLOR_YUV2BGRA_NV12;
        }
    }

    int mCode;
    QSize mSize;
    std::vector<uchar> mBytes;
};

void Convert(benchmark::State& state, int code)
{
    Frame frame(code, int(state.range(0)), int(state.range(1)));
    QImage image(frame.mSize, QImage::Format_ARGB32);
    const VideoFramePlanes planes
        = ContiguousFramePlanes(code, frame.mBytes.data(), qsizetype(frame.mBytes.size()), frame.mSize, 0);
    if (!ConvertFrameToImage(code, planes, frame.mSize, true, image)) {
        state.SkipWithError("the frame does not convert");
        return;
    }
    const long long before = AllocationCount();
    for (auto _ : state) {
        ConvertFrameToImage(code, planes, frame.mSize, true, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    ReportAllocations(state, before);
}

void ConvertWithOpenCv(benchmark::State& state, int code)
{
    cv::setNumThreads(1);
    Frame frame(code, int(state.range(0)), int(state.range(1)));
    QImage image(frame.mSize, QImage::Format_ARGB32);
    const cv::Mat source = frame.Source();
    cv::Mat target(frame.mSize.height(), frame.mSize.width(), CV_8UC4, image.bits(), image.bytesPerLine());
    cv::cvtColor(source, target, frame.OpenCvCode());
    const long long before = AllocationCount();
    for (auto _ : state) {
        cv::cvtColor(source, target, frame.OpenCvCode());
        benchmark::DoNotOptimize(target.data);
    }
    ReportAllocations(state, before);
}

void CopyRgb32(benchmark::State& state)
{
    Convert(state, ZVideoFormat::RGB32);
}
void CopyRgb32_Baseline(benchmark::State& state)
{
    ConvertWithOpenCv(state, ZVideoFormat::RGB32);
}
void ConvertRgb24(benchmark::State& state)
{
    Convert(state, ZVideoFormat::RGB24);
}
void ConvertRgb24_Baseline(benchmark::State& state)
{
    ConvertWithOpenCv(state, ZVideoFormat::RGB24);
}
void ConvertYuy2(benchmark::State& state)
{
    Convert(state, ZVideoFormat::YUY2);
}
void ConvertYuy2_Baseline(benchmark::State& state)
{
    ConvertWithOpenCv(state, ZVideoFormat::YUY2);
}
void ConvertI420(benchmark::State& state)
{
    Convert(state, ZVideoFormat::YUV420P);
}
void ConvertI420_Baseline(benchmark::State& state)
{
    ConvertWithOpenCv(state, ZVideoFormat::YUV420P);
}
void ConvertYv12(benchmark::State& state)
{
    Convert(state, ZVideoFormat::YV12);
}
void ConvertYv12_Baseline(benchmark::State& state)
{
    ConvertWithOpenCv(state, ZVideoFormat::YV12);
}
void ConvertNv12(benchmark::State& state)
{
    Convert(state, ZVideoFormat::NV12);
}
void ConvertNv12_Baseline(benchmark::State& state)
{
    ConvertWithOpenCv(state, ZVideoFormat::NV12);
}

void CameraSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({ 640, 480 })->Args({ 1280, 720 })->Args({ 1920, 1080 })->Unit(benchmark::kMicrosecond);
}

// One paint of the widget showing a 1280 × 720 frame at its own size.
void PaintVideoWidget(benchmark::State& state)
{
    BenchGuiApplication();
    ZVideoWidget widget;
    widget.resize(1280, 720);
    widget.SetVideoSize(QSize(1280, 720));
    widget.GetPaintImage().fill(0xFF336699u);
    QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    const long long before = AllocationCount();
    for (auto _ : state) {
        QPainter painter(&canvas);
        widget.paint(&painter, &option, nullptr);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    ReportAllocations(state, before);
}

void PaintVideoWidget_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF336699u);
    QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const long long before = AllocationCount();
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(0, 0, 1280, 720), image);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    ReportAllocations(state, before);
}

} // namespace

BENCHMARK(CopyRgb32)->Apply(CameraSizes);
BENCHMARK(CopyRgb32_Baseline)->Apply(CameraSizes);
BENCHMARK(ConvertRgb24)->Apply(CameraSizes);
BENCHMARK(ConvertRgb24_Baseline)->Apply(CameraSizes);
BENCHMARK(ConvertYuy2)->Apply(CameraSizes);
BENCHMARK(ConvertYuy2_Baseline)->Apply(CameraSizes);
BENCHMARK(ConvertI420)->Apply(CameraSizes);
BENCHMARK(ConvertI420_Baseline)->Apply(CameraSizes);
BENCHMARK(ConvertYv12)->Apply(CameraSizes);
BENCHMARK(ConvertYv12_Baseline)->Apply(CameraSizes);
BENCHMARK(ConvertNv12)->Apply(CameraSizes);
BENCHMARK(ConvertNv12_Baseline)->Apply(CameraSizes);
BENCHMARK(PaintVideoWidget)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintVideoWidget_Baseline)->Unit(benchmark::kMicrosecond);
