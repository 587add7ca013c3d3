// Drawing long series into a 1000 x 600 image.
// Per pixel column: 10^7 rows of regular x (a wave with noise and lone spikes) held in two vectors,
// reduced through the block min/max summary (which reads the rows where the vectors hold them) and
// drawn as the renderer draws them, into the line's own image of runs per column. The first redraw
// builds the summary, against one plain pass over the same vectors (smallest and largest of each
// value); later redraws (a pan, a zoom step, a resize in turn) find it present, against drawing the
// same vertices alone as a plain polyline. The counters "first_redraw_ms" and "pan_redraw_ms" are the
// redraws' own times. An append of 500 rows costs the same on 10^6 and 10^7 rows held.
// Row path: a renderer over 10^4 to 10^6 rows (regular or irregular x) painting batch after batch until
// its range is drawn, against one pass that maps, thins and draws all rows at once; the counter
// "longest_paint_ms" is the longest single paint. Live 50 ms chunks at 1, 10 and 100 kHz into 1 and 4
// renderers: the busy fraction and the append-to-drawn lag as counters.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZColumnTraceImage.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 1000;
constexpr int Height = 600;

struct LongSeries
{
    explicit LongSeries(qint64 rows)
    {
        mX.resize(size_t(rows));
        mY.resize(size_t(rows));
        for (qint64 row = 0; row < rows; ++row)
            Set(row);
    }
    void Set(qint64 row)
    {
        mX[size_t(row)] = row * 1e-3;
        double y = std::sin(row * 1e-5) + 0.05 * double((quint32(row) * 2654435761u) % 1000) / 1000.0;
        if (row % 100003 == 5)
            y += 3.0;
        mY[size_t(row)] = y;
    }
    void Grow(qint64 rows)
    {
        const qint64 from = qint64(mX.size());
        mX.resize(size_t(rows));
        mY.resize(size_t(rows));
        for (qint64 row = from; row < rows; ++row)
            Set(row);
    }
    // The rows where the vectors hold them, without a copy.
    ZColumnMinMaxSummary::RowView View() const
    {
        return [this](qint64 first, int count, const double*& x, const double*& y) {
            x = mX.data() + first;
            y = mY.data() + first;
            return int(std::max<qint64>(0, std::min<qint64>(count, qint64(mX.size()) - first)));
        };
    }

    std::vector<double> mX;
    std::vector<double> mY;
};

LongSeries& TenMillion()
{
    static LongSeries series(10000000);
    return series;
}

// The view xLow .. xHigh reduced to vertices per pixel column.
std::vector<ZColumnMinMaxSummary::Vertex> ReduceView(
    const ZColumnMinMaxSummary& summary, const LongSeries& series, double xLow, double xHigh, int columns)
{
    ZColumnMinMaxSummary::ColumnMapping mapping;
    mapping.mMinimum = xLow;
    mapping.mPixelsPerUnit = columns / (xHigh - xLow);
    mapping.mColumns = columns;
    std::vector<ZColumnMinMaxSummary::Vertex> vertices;
    vertices.reserve(size_t(columns) * 4 + 2);
    summary.Reduce(0, summary.GetRowCount() - 1, mapping, series.View(), vertices);
    return vertices;
}

QPointF VertexPixel(const ZColumnMinMaxSummary::Vertex& vertex, double xLow, double pixelsPerUnit)
{
    return QPointF((vertex.mX - xLow) * pixelsPerUnit, Height / 2 - vertex.mY * 60.0);
}

// Reduces the view to columns and draws them as the renderer does: the vertices widen the columns of
// the line's own image, which goes over the previous frame (clearing the frame is the view's business).
int DrawReduced(const ZColumnMinMaxSummary& summary, const LongSeries& series, double xLow, double xHigh,
    int columns, ZColumnTraceImage& trace, QImage& image)
{
    const std::vector<ZColumnMinMaxSummary::Vertex> vertices
        = ReduceView(summary, series, xLow, xHigh, columns);
    const double pixelsPerUnit = columns / (xHigh - xLow);
    trace.Reset(QSize(columns, Height));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QPointF point = VertexPixel(vertices[i], xLow, pixelsPerUnit);
        if (i == 0)
            trace.MoveTo(point);
        else
            trace.LineTo(point);
    }
    trace.PaintChanges(qRgb(0, 0, 255), 1, {});
    QPainter painter(&image);
    trace.DrawOnto(painter, QPointF(0, 0));
    return int(vertices.size());
}

double MeanMs(double totalNs, int64_t count)
{
    return count > 0 ? totalNs / 1e6 / double(count) : 0.0;
}

void DecimationFirstRedraw(benchmark::State& state)
{
    const LongSeries& series = TenMillion();
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    ZColumnTraceImage trace;
    int vertices = 0;
    double totalNs = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        ZColumnMinMaxSummary summary;
        summary.Extend(qint64(series.mX.size()), series.View());
        vertices = DrawReduced(summary, series, 0.0, series.mX.back(), Width, trace, image);
        totalNs += double(timer.nsecsElapsed());
    }
    state.counters["vertices"] = vertices;
    state.counters["first_redraw_ms"] = MeanMs(totalNs, int64_t(state.iterations()));
}

// One plain pass over the values (smallest and largest of each), the least a first look at every row
// costs.
void DecimationFirstRedraw_Baseline(benchmark::State& state)
{
    const LongSeries& series = TenMillion();
    for (auto _ : state) {
        double xLow = series.mX[0], xHigh = xLow, yLow = series.mY[0], yHigh = yLow;
        for (size_t i = 0; i < series.mX.size(); ++i) {
            xLow = std::min(xLow, series.mX[i]);
            xHigh = std::max(xHigh, series.mX[i]);
            yLow = std::min(yLow, series.mY[i]);
            yHigh = std::max(yHigh, series.mY[i]);
        }
        benchmark::DoNotOptimize(xLow + xHigh + yLow + yHigh);
    }
}

struct RedrawView
{
    double mLow;
    double mHigh;
    int mColumns;
};

// A pan, a zoom step and a resize in turn.
std::vector<RedrawView> RedrawViews()
{
    const double end = TenMillion().mX.back();
    return { { end * 0.1, end * 1.1, Width }, { 0.0, end * 0.8, Width }, { 0.0, end, Width - 100 } };
}

void DecimationRedraw(benchmark::State& state)
{
    const LongSeries& series = TenMillion();
    ZColumnMinMaxSummary summary;
    summary.Extend(qint64(series.mX.size()), series.View());
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    ZColumnTraceImage trace;
    const std::vector<RedrawView> views = RedrawViews();
    size_t step = 0;
    double panNs = 0.0;
    int64_t pans = 0;
    for (auto _ : state) {
        const RedrawView& view = views[step++ % views.size()];
        QElapsedTimer timer;
        timer.start();
        DrawReduced(summary, series, view.mLow, view.mHigh, view.mColumns, trace, image);
        if (&view == &views.front()) {
            panNs += double(timer.nsecsElapsed());
            ++pans;
        }
    }
    state.counters["pan_redraw_ms"] = MeanMs(panNs, pans);
}

// The same views' vertices, reduced beforehand, drawn alone as one plain polyline.
void DecimationRedraw_Baseline(benchmark::State& state)
{
    const LongSeries& series = TenMillion();
    ZColumnMinMaxSummary summary;
    summary.Extend(qint64(series.mX.size()), series.View());
    std::vector<QPolygonF> polylines;
    for (const RedrawView& view : RedrawViews()) {
        QPolygonF polyline;
        for (const ZColumnMinMaxSummary::Vertex& vertex :
            ReduceView(summary, series, view.mLow, view.mHigh, view.mColumns))
            polyline.append(VertexPixel(vertex, view.mLow, view.mColumns / (view.mHigh - view.mLow)));
        polylines.push_back(polyline);
    }
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    size_t step = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::blue, 1));
        painter.drawPolyline(polylines[step++ % polylines.size()]);
    }
}

void DecimationAppend(benchmark::State& state)
{
    const qint64 held = state.range(0);
    LongSeries series(held);
    ZColumnMinMaxSummary summary;
    summary.Extend(held, series.View());
    qint64 rows = held;
    for (auto _ : state) {
        rows += 500;
        series.Grow(rows);
        const auto start = std::chrono::steady_clock::now();
        summary.Extend(rows, series.View());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// Reading the 500 new rows once, the least an append can cost. Both lines grow their rows untimed and
// time only the read by the clock: a paused benchmark clock reads the process's processor time twice
// per pause, which took most of this line's time and moved with the processor and the kernel.
void DecimationAppend_Baseline(benchmark::State& state)
{
    LongSeries series(500);
    qint64 rows = 500;
    for (auto _ : state) {
        rows += 500;
        series.Grow(rows);
        const auto start = std::chrono::steady_clock::now();
        const double* y = series.mY.data() + (rows - 500);
        double low = y[0], high = low;
        for (int i = 0; i < 500; ++i) {
            low = std::min(low, y[i]);
            high = std::max(high, y[i]);
        }
        benchmark::DoNotOptimize(low + high);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// A renderer between two axes over a bundle held in memory: rows of regular x a spacing apart or of
// irregular x, the view from 0 to the last x or to the given end.
struct RowPathBench
{
    RowPathBench(int rows, bool regular, double spacing = 1e-3, double viewEnd = 0.0)
    {
        mDataArea = new QGraphicsRectItem(0, 0, Width, Height);
        mDataArea->setPen(Qt::NoPen);
        mScene.addItem(mDataArea);
        mXAxis = MakeAxis(true, Width);
        mYAxis = MakeAxis(false, Height);
        double x = 0.0;
        for (int row = 0; row < rows; ++row) {
            x = regular ? row * spacing : x + spacing * double(1 + (quint32(row) * 2654435761u) % 3) / 2.0;
            mBundle.Append(x, std::sin(row * 1e-3) + 0.05 * double((quint32(row) * 40503u) % 100) / 100.0);
        }
        mBundle.mSpacing = regular ? spacing : 0.0;
        mXAxis->SetRange(0.0, viewEnd > 0.0 ? viewEnd : x);
        mYAxis->SetRange(-1.5, 1.5);
        mRenderer = new ZTwoDimensionDataRender(
            mDataArea, &mBundle, nullptr, nullptr, mXAxis, mYAxis, nullptr, nullptr, false, true);
        mRenderer->GetBasicProperties().mColorChoiceStrategy = 0;
        mRenderer->GetBasicProperties().mShowDataPoints = false;
        mRenderer->GetBasicProperties().mAntialiasedDrawing = false;
    }
    ZLinearAxis* MakeAxis(bool horizontal, int length)
    {
        auto* axis = new ZLinearAxis(nullptr, nullptr, &mAxisOwner, horizontal, true);
        mScene.addItem(axis);
        axis->setGeometry(horizontal ? QRectF(0, 0, length, 30) : QRectF(0, 0, 60, length));
        axis->SetNotificationsSuspended(false);
        return axis;
    }

    QApplication& mApplication = BenchGuiApplication();
    TableTestBundle2D mBundle;
    FakeLinearAxisOwner mAxisOwner;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    ZTwoDimensionDataRender* mRenderer = nullptr;
    QImage mImage = QImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
};

void RowPathFullDraw(benchmark::State& state)
{
    RowPathBench bench(int(state.range(0)), state.range(1) != 0);
    double longest = 0.0;
    int paints = 0;
    for (auto _ : state) {
        bench.mRenderer->RequestRedraw();
        // Below the per-column threshold the batches draw; above it one paint draws all.
        while (bench.mRenderer->GetNextRow() <= bench.mRenderer->GetLastRow()) {
            QElapsedTimer timer;
            timer.start();
            QPainter painter(&bench.mImage);
            bench.mRenderer->paint(&painter, nullptr, nullptr);
            longest = std::max(longest, timer.nsecsElapsed() / 1e6);
            ++paints;
        }
    }
    state.counters["longest_paint_ms"] = longest;
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

void RowPathFullDraw_Baseline(benchmark::State& state)
{
    RowPathBench bench(int(state.range(0)), state.range(1) != 0);
    const QVector<ZDataValue>& xs = bench.mBundle.mX;
    const QVector<ZDataValue>& ys = bench.mBundle.mY;
    for (auto _ : state) {
        QVector<QLineF> lines;
        QPointF previous;
        bool has = false;
        for (int row = 0; row < xs.size(); ++row) {
            const QPointF point(bench.mXAxis->ValueToPixel(xs[row].GetValue()),
                bench.mYAxis->ValueToPixel(ys[row].GetValue()));
            if (has && (point - previous).manhattanLength() <= 3.0)
                continue;
            if (has)
                lines.append(QLineF(previous, point));
            previous = point;
            has = true;
        }
        QPainter painter(&bench.mImage);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLines(lines);
    }
}

// Live data: a 50 ms chunk at the given rate arrives for each of the renderers, which are told and
// paint until they have caught up; 60 s of data already shown. The counter "busy_fraction" is the
// time spent per 50 ms of data, "lag_ms" the longest time from an append to its rows drawn.
void LiveChunks(benchmark::State& state)
{
    const int rate = int(state.range(0));
    const int renderers = int(state.range(1));
    const int chunk = rate / 20;
    std::vector<std::unique_ptr<RowPathBench>> benches;
    for (int i = 0; i < renderers; ++i) {
        // The view leaves room for the chunks to come.
        benches.push_back(std::make_unique<RowPathBench>(rate * 60, true, 1.0 / rate, 70.0));
        benches.back()->mBundle.mCollecting = true;
        benches.back()->mRenderer->RequestRedraw();
        while (benches.back()->mRenderer->GetNextRow() <= benches.back()->mRenderer->GetLastRow()) {
            QPainter painter(&benches.back()->mImage);
            benches.back()->mRenderer->paint(&painter, nullptr, nullptr);
        }
    }
    double lag = 0.0, busy = 0.0;
    qint64 chunks = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (auto& bench : benches) {
            TableTestBundle2D& bundle = bench->mBundle;
            const int first = bundle.GetNumberOfRows();
            for (int row = first; row < first + chunk; ++row)
                bundle.Append(row * (1.0 / rate), std::sin(row * 1e-3));
            bench->mRenderer->RowsAppended(first + chunk - 1);
            while (bench->mRenderer->GetNextRow() <= bench->mRenderer->GetLastRow()) {
                QPainter painter(&bench->mImage);
                bench->mRenderer->paint(&painter, nullptr, nullptr);
            }
        }
        const double elapsed = timer.nsecsElapsed() / 1e6;
        lag = std::max(lag, elapsed);
        busy += elapsed / 50.0;
        ++chunks;
    }
    state.counters["busy_fraction"] = chunks ? busy / chunks : 0.0;
    state.counters["lag_ms"] = lag;
}

} // namespace

BENCHMARK(DecimationFirstRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(DecimationFirstRedraw_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(DecimationRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(DecimationRedraw_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(DecimationAppend)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DecimationAppend_Baseline)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RowPathFullDraw)
    ->ArgsProduct({ { 10000, 100000, 1000000 }, { 1, 0 } })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LiveChunks)
    ->ArgsProduct({ { 1000, 10000, 100000 }, { 1, 4 } })
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RowPathFullDraw_Baseline)
    ->ArgsProduct({ { 10000, 100000, 1000000 }, { 1, 0 } })
    ->Unit(benchmark::kMillisecond);
