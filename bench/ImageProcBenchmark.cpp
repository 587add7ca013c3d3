/*
 * Times the ImageProc frame filter and match search, each against a baseline built from plain
 * OpenCV and standard library calls. Both sides of a pair start from the same generated input,
 * Frame for the filter and ScoreMap for the search. The filter pair renews its pixels in every
 * pass with the timer paused, while the search pair keeps one map throughout.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcFrameFilter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcTemplates.h"
#include "bench/BenchGuiApplication.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>

#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
QImage Frame()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Rows are addressed through scanLine, so the fill doesn't depend on the row stride. Pixel
        // (300, 10) becomes qRgb(44, 10, 54).
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return image;
}

// A correlation-like map: smooth hills with a few hundred local peaks.
cv::Mat ScoreMap()
{
    // Scores run from about -0.1 to 0.91, so the search also meets peaks that aren't positive. The
    // modulo term adds 0 to 0.006 and sets apart neighbours that would otherwise be nearly equal.
    cv::Mat score(120, 160, CV_32FC1);
    for (int i = 0; i < score.rows; ++i)
        for (int j = 0; j < score.cols; ++j)
            score.at<float>(i, j)
                = float(std::sin(i * 0.4) * std::cos(j * 0.3) * 0.5 + 0.4 + (i * 31 + j * 17) % 7 * 1e-3);
    return score;
}

void FilterFrameAllOn(benchmark::State& state)
{
    // Must come first: a QPixmap needs a running GUI application.
    BenchGuiApplication();
    const QPixmap source = QPixmap::fromImage(Frame());
    for (auto _ : state) {
        state.PauseTiming();
        QPixmap frame = source.copy();
        state.ResumeTiming();
        ImageProc::FilterFrame(frame, true, true, 1.5, 10.0);
        benchmark::DoNotOptimize(frame.cacheKey());
    }
}

void FilterFrameAllOn_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    const QImage image = Frame();
    cv::Mat matrix(image.height(), image.width(), CV_8UC4);
    cv::Mat grey;
    for (auto _ : state) {
        state.PauseTiming();
        // One flat copy is enough because 32-bit rows have no padding in either the image or the
        // new matrix.
        std::copy(image.constBits(), image.constBits() + image.sizeInBytes(), matrix.data);
        state.ResumeTiming();
        cv::cvtColor(matrix, grey, cv::COLOR_BGRA2GRAY);
        cv::cvtColor(grey, matrix, cv::COLOR_GRAY2BGRA);
        cv::bitwise_not(matrix, matrix);
        // Saturates at 255: grey 205 inverts to 50 and becomes 85, but grey 50 inverts to 205 and
        // is clipped.
        matrix.convertTo(matrix, matrix.type(), 1.5, 10.0);
        const QImage copy = image.copy();
        benchmark::DoNotOptimize(copy.constBits());
        benchmark::DoNotOptimize(matrix.data);
    }
}

void FindMatchLocations(benchmark::State& state)
{
    const cv::Mat score = ScoreMap();
    for (auto _ : state) {
        const QVector<MatchLocation> found
            = ImageProc::FindMatchLocations(ImageProc::LocalMaxima(score), QRectF(), 200);
        benchmark::DoNotOptimize(found.constData());
    }
}

void FindMatchLocations_Baseline(benchmark::State& state)
{
    const cv::Mat score = ScoreMap();
    cv::Mat dilated;
    cv::Mat peaks;
    for (auto _ : state) {
        cv::dilate(score, dilated, cv::Mat::ones(3, 3, CV_8UC1));
        // The 3x3 maximum includes the cell itself, so only cells equal to it pass, including
        // every cell of a flat top.
        cv::compare(score, dilated, peaks, cv::CMP_GE);
        std::vector<MatchLocation> found;
        for (int i = 1; i < score.rows - 1; ++i) {
            const float* row = score.ptr<float>(i);
            const uchar* peak = peaks.ptr<uchar>(i);
            for (int j = 1; j < score.cols - 1; ++j)
                if (peak[j] && row[j] > 0.0f)
                    found.push_back({ double(j), double(i), row[j] });
        }
        std::sort(found.begin(), found.end(),
            [](const MatchLocation& a, const MatchLocation& b) { return a.score > b.score; });
        // Cut only after the sort, so the 200 highest scores remain.
        if (found.size() > 200)
            found.resize(200);
        benchmark::DoNotOptimize(found.data());
    }
}
} // namespace

BENCHMARK(FilterFrameAllOn)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterFrameAllOn_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(FindMatchLocations)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindMatchLocations_Baseline)->Unit(benchmark::kMicrosecond);
