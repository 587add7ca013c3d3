// A canvas of 400 x 300 whose program drew N = 10^3, 10^4 and 10^5 connected lines, replayed into an
// image per paint, against one drawLines of the same segments prepared as a QLineF array; the counter
// "idle_repaints" is the repaints a paint of the settled canvas posted (0 when idle). The histogram
// paints 1,000 bins of each of 4 series through the histogram renderers against one drawRects of the
// same 4,000 rectangles.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/RecordingPaintDevice.h"
#include "tests/support/plot/SceneAxis.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Width = 400;
constexpr int Height = 300;

// Axes mapping values 1:1 to pixels, x 0 .. 400 and y -300 .. 0.
struct Plot
{
    Plot()
    {
        mDataArea = new QGraphicsRectItem(0, 0, Width, Height);
        mScene.addItem(mDataArea);
        mXAxis = MakeSceneAxis(mScene, &mAxisOwner, true, Width);
        mYAxis = MakeSceneAxis(mScene, &mAxisOwner, false, Height);
        mXAxis->SetRange(0, Width);
        mYAxis->SetRange(-Height, 0);
    }

    // The bundles outlive the scene, whose items use them as they go.
    std::vector<std::unique_ptr<TableTestBundle2D>> mBundles;
    FakeLinearAxisOwner mAxisOwner;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
};

// The canvas point of line end i: a zigzag that stays inside the plot.
QPointF CanvasPoint(int i)
{
    return QPointF(5 + (i * 37) % (Width - 10), 5 + (i * 53) % (Height - 10));
}

void Canvas(benchmark::State& state)
{
    BenchGuiApplication();
    Plot plot;
    plot.mBundles.push_back(std::make_unique<TableTestBundle2D>());
    auto* canvas = new Z2DCanvasRenderer(plot.mDataArea, plot.mBundles.back().get(), nullptr, nullptr,
        plot.mXAxis, plot.mYAxis, nullptr, nullptr, false, true);
    const int count = int(state.range(0));
    canvas->MoveTo(CanvasPoint(0));
    for (int i = 1; i < count; ++i)
        canvas->DrawTo(CanvasPoint(i));
    QCoreApplication::processEvents();
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const int before = canvas->GetPostedRepaintCount();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        canvas->paint(&painter, nullptr, nullptr);
        benchmark::DoNotOptimize(image.bits());
    }
    QCoreApplication::processEvents();
    state.counters["idle_repaints"] = canvas->GetPostedRepaintCount() - before;
    RecordingPaintDevice device(Width, Height);
    {
        QPainter painter(&device);
        canvas->paint(&painter, nullptr, nullptr);
    }
    int segments = 0;
    for (const RecordingPaintDevice::Call& call : device.CallsOf(RecordingPaintDevice::Lines))
        segments += call.mPoints.size() / 2;
    state.counters["segments"] = segments;
}

void DrawPreparedLines(benchmark::State& state, bool clipped)
{
    BenchGuiApplication();
    Plot plot;
    const int count = int(state.range(0));
    QVector<QLineF> lines;
    lines.reserve(count);
    auto pixel = [&](const QPointF& point) {
        return QPointF(plot.mXAxis->ValueToPixel(point.x()), plot.mYAxis->ValueToPixel(-point.y()));
    };
    for (int i = 1; i < count; ++i)
        lines.append(QLineF(pixel(CanvasPoint(i - 1)), pixel(CanvasPoint(i))));
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(QRectF(0, 0, Width, Height));
        painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
        painter.drawLines(lines);
        benchmark::DoNotOptimize(image.bits());
    }
}

void Canvas_Baseline(benchmark::State& state)
{
    DrawPreparedLines(state, false);
}

// The same with the clip the canvas sets, which takes Qt's raster engine down a faster line path.
void Canvas_BaselineClipped(benchmark::State& state)
{
    DrawPreparedLines(state, true);
}

constexpr int Bins = 1000;
constexpr int Series = 4;

// Bin b of series s, side by side in the plot's width.
QRectF BinRect(int series, int bin)
{
    const double pitch = double(Width) / Bins;
    return QRectF(bin * pitch + series * pitch / Series, 50 + (bin * 7 + series * 13) % 200, pitch / Series,
        Height - 60);
}

void HistogramPaint(benchmark::State& state)
{
    BenchGuiApplication();
    Plot plot;
    std::vector<VNMeasurementDataRendererHistogram*> renderers;
    for (int s = 0; s < Series; ++s) {
        plot.mBundles.push_back(std::make_unique<TableTestBundle2D>());
        auto* renderer = new VNMeasurementDataRendererHistogram(nullptr, plot.mBundles.back().get(), nullptr,
            nullptr, nullptr, plot.mXAxis, plot.mYAxis, nullptr, nullptr, false, true);
        renderer->mFillDescenderOrRectangle = true;
        renderer->mLineThicknessSetting = 1;
        renderer->mAntialiasedDrawing = false;
        for (int b = 0; b < Bins; ++b)
            renderer->AddPixelLocationRectangleToRenderedVectors(BinRect(s, b));
        renderers.push_back(renderer);
    }
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        for (VNMeasurementDataRendererHistogram* renderer : renderers)
            renderer->paint(&painter, nullptr, nullptr);
        benchmark::DoNotOptimize(image.bits());
    }
    for (VNMeasurementDataRendererHistogram* renderer : renderers)
        delete renderer;
}

void HistogramPaint_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QVector<QRectF> rects;
    for (int s = 0; s < Series; ++s)
        for (int b = 0; b < Bins; ++b)
            rects.append(BinRect(s, b));
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        painter.setBrush(QBrush(Qt::red));
        painter.drawRects(rects);
        benchmark::DoNotOptimize(image.bits());
    }
}

} // namespace

BENCHMARK(Canvas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Canvas_Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Canvas_BaselineClipped)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramPaint_Baseline)->Unit(benchmark::kMicrosecond);
