// A scope burst: 5000 rows of a wave arrive at once in burst mode and the scope renderer paints them
// in one paint into a 1000 x 600 image (the data change, then the paint). The baseline draws the same
// 5000 points as one polyline of an array prepared beforehand. The counter "rows_drawn" is the rows the
// renderer's paint reached.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/SceneAxis.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNScopeDataRenderer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int Width = 1000;
constexpr int Height = 600;
constexpr int Rows = 5000;

class BurstBundle : public TableTestBundle2D
{
public:
    int GetBurstMode() override { return 1; }
};

double Wave(int row)
{
    return std::sin(row * 0.01) + 0.1 * std::sin(row * 0.37);
}

void ScopeBurst(benchmark::State& state)
{
    BenchGuiApplication();
    QGraphicsScene scene;
    FakeLinearAxisOwner axisOwner;
    auto* dataArea = new QGraphicsRectItem(0, 0, Width, Height);
    scene.addItem(dataArea);
    ZLinearAxis* xAxis = MakeSceneAxis(scene, &axisOwner, true, Width);
    ZLinearAxis* yAxis = MakeSceneAxis(scene, &axisOwner, false, Height);
    xAxis->SetRange(0, Rows);
    yAxis->SetRange(-1.5, 1.5);
    BurstBundle bundle;
    for (int row = 0; row < Rows; ++row)
        bundle.Append(row, Wave(row));
    auto renderer = std::make_unique<VNScopeDataRenderer>(
        dataArea, &bundle, nullptr, nullptr, nullptr, xAxis, yAxis, nullptr, nullptr, 0, true);
    renderer->SetAutoScroll(false);
    renderer->mAntialiasedDrawing = false;
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    ZData::ZBundleDataChangedEventArgs change(
        0, Rows - 1, Rows - 1, ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged);
    for (auto _ : state) {
        renderer->OnBundleDataChanged(bundle, change);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer->paint(&painter, nullptr, nullptr);
    }
    state.counters["rows_drawn"] = renderer->GetNextRow();
    renderer.reset();
}

void ScopeBurst_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    QPolygonF points;
    points.reserve(Rows);
    for (int row = 0; row < Rows; ++row)
        points.append(QPointF(row * double(Width) / Rows, Height / 2 - Wave(row) * Height / 3.0));
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(0, 0, 255), 1));
        painter.drawPolyline(points);
    }
}

} // namespace

BENCHMARK(ScopeBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(ScopeBurst_Baseline)->Unit(benchmark::kMillisecond);
