// The linear axis while data arrive: 10,000 live-scroll steps with rising data in scroll modes 1, 3,
// 4 and 5, each with the label layout it causes (font metrics included), against 10,000 plain range
// changes. And one paint of an axis with 20 labels against drawing the same 20 texts with QPainter.
#include "bench/BenchGuiApplication.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/TextCapturePaintDevice.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int ScrollSteps = 10000;

struct AxisBench
{
    explicit AxisBench(const QSizeF& size)
    {
        mAxis = new ZLinearAxis(nullptr, nullptr, &mOwner, true, true);
        mScene.addItem(mAxis);
        mAxis->setGeometry(QRectF(QPointF(0, 0), size));
        mAxis->SetNotificationsSuspended(false);
    }

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    FakeLinearAxisOwner mOwner;
    QGraphicsScene mScene;
    ZLinearAxis* mAxis = nullptr;
};

void LinearAxisLiveScroll(benchmark::State& state)
{
    AxisBench bench(QSizeF(700, 30));
    bench.mAxis->ScrollMode() = int(state.range(0));
    for (auto _ : state) {
        bench.mAxis->SetRange(0, 10);
        for (int i = 1; i <= ScrollSteps; ++i)
            bench.mAxis->ScrollToIncludeRange(0, 10 + i * 0.05);
    }
    benchmark::DoNotOptimize(bench.mAxis->GetMaximum());
}

void LinearAxisLiveScroll_Baseline(benchmark::State& state)
{
    AxisBench bench(QSizeF(700, 30));
    for (auto _ : state) {
        for (int i = 1; i <= ScrollSteps; ++i)
            bench.mAxis->SetRange(i * 0.05, 10 + i * 0.05);
    }
    benchmark::DoNotOptimize(bench.mAxis->GetMaximum());
}

// An axis long enough for 20 labels over 0 .. 19.
struct PaintBench : AxisBench
{
    PaintBench()
        : AxisBench(QSizeF(1900, 30))
    {
        mAxis->SetRange(0, 19);
        mImage = QImage(mAxis->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        TextCapturePaintDevice capture(mImage.width(), mImage.height());
        QPainter painter(&capture);
        QStyleOptionGraphicsItem option;
        mAxis->paint(&painter, &option, nullptr);
        painter.end();
        mTexts = capture.Texts();
    }
    QImage mImage;
    QStringList mTexts;
};

void LinearAxisPaint(benchmark::State& state)
{
    PaintBench bench;
    QStyleOptionGraphicsItem option;
    for (auto _ : state) {
        QPainter painter(&bench.mImage);
        bench.mAxis->paint(&painter, &option, nullptr);
    }
    state.counters["labels"] = bench.mTexts.size();
}

void LinearAxisPaint_Baseline(benchmark::State& state)
{
    PaintBench bench;
    const double step = bench.mImage.width() / std::max(1, int(bench.mTexts.size()));
    for (auto _ : state) {
        QPainter painter(&bench.mImage);
        for (int i = 0; i < bench.mTexts.size(); ++i)
            painter.drawText(
                QRectF(i * step, 10, step, 20), Qt::AlignHCenter | Qt::AlignTop, bench.mTexts.at(i));
    }
}

} // namespace

BENCHMARK(LinearAxisLiveScroll)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearAxisLiveScroll_Baseline)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearAxisPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(LinearAxisPaint_Baseline)->Unit(benchmark::kMicrosecond);
