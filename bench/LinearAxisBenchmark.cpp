// The linear axis while data arrive: 10,000 live-scroll steps with rising data in scroll modes 1, 3,
// 4 and 5, each with the label layout it causes (font metrics included), against 10,000 plain range
// changes. And one paint of an axis with 20 labels against drawing the same 20 texts, laid out once,
// with QPainter.
#include "bench/BenchGuiApplication.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/TextCapturePaintDevice.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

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

// The texts laid out once, as the axis keeps its labels' layouts between paints: laying them out again
// on every paint is work the axis does not do, and its cost against drawing glyphs moves with the
// processor.
void LinearAxisPaint_Baseline(benchmark::State& state)
{
    PaintBench bench;
    std::vector<QStaticText> texts;
    for (const QString& text : qAsConst(bench.mTexts)) {
        texts.emplace_back(text);
        texts.back().setTextFormat(Qt::PlainText);
        texts.back().prepare(QTransform(), QFont());
    }
    const ZLinearScaleValues& values = bench.mAxis->GetScaleValues();
    const int minors = bench.mAxis->IsMinorDivisionsEnabled() ? int(values.GetNumberOfMinorDivisions()) : 0;
    QVector<QLineF> major;
    QVector<QLineF> minor;
    for (auto _ : state) {
        QPainter painter(&bench.mImage);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (size_t i = 0; i < texts.size(); ++i)
            painter.drawStaticText(
                QPointF(bench.mAxis->ValueToPixel(double(i)) - texts[i].size().width() / 2, 10), texts[i]);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A tick at every label and the minor ticks between them, as the axis has.
        major.clear();
        minor.clear();
        for (int i = 0; i < int(texts.size()); ++i) {
            const double x = std::round(bench.mAxis->ValueToPixel(i));
            major.append(QLineF(x, 0, x, 8));
            for (int j = 1; j < minors; ++j) {
                const double between = std::round(bench.mAxis->ValueToPixel(i + double(j) / minors));
                minor.append(QLineF(between, 0, between, 4));
            }
        }
        painter.drawLines(major);
        painter.drawLines(minor);
    }
}

} // namespace

BENCHMARK(LinearAxisLiveScroll)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearAxisLiveScroll_Baseline)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearAxisPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(LinearAxisPaint_Baseline)->Unit(benchmark::kMicrosecond);
