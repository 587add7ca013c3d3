// Linear, inverse and natural-log fits drawn into a W x 400 image (W = 300, 1000, 2000) by the
// curve-fit renderers from a restart to a complete curve, paint after paint, with the segments handed
// to the painter one line each ("Lines") or as polylines clipped to the renderer ("Polylines"). The
// baseline samples a curved fit uniformly at two samples per pixel and draws one polyline; a straight
// line it evaluates at the axis's two ends and draws as one line. The image is cleared once, untimed:
// clearing 3 MB costs more than drawing a line and goes at the memory's speed, so it made the ratio of
// the linear fit follow the processor. The counter "evaluations" is the fit evaluations of one complete
// curve, "paints" the paints it took.
#include "bench/BenchGuiApplication.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/SceneAxis.h"
#include "tests/support/renderers/FixedCurveFitBundle.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZCurveFitRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZLinearCurveFitRenderer.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int Height = 400;
using Kind = ZData::IDataCurveFitFunction;

struct FitChoice
{
    int mKind;
    int mTerms;
    QVector<double> mParameters;
    int32_t mFitType;
};

// 0 linear, 1 inverse with its asymptote in view, 2 natural log over an axis spanning zero.
FitChoice Fit(int index)
{
    switch (index) {
    case 0:
        return { Kind::Polynomial, 2, { 1, 2 }, ZCurveFitRenderer::LinearFit };
    case 1:
        return { Kind::Inverse, 0, { 1, 2, 0.5 }, ZCurveFitRenderer::InverseFit };
    default:
        return { Kind::LogNatural, 0, { 2, 1, 0, 1 }, ZCurveFitRenderer::NaturalLogFit };
    }
}

// A plot of one fit: axes -5 .. 5 and -10 .. 10 over a data area of the width.
struct CurvePlot
{
    CurvePlot(int fitIndex, int width)
        : mWidth(width)
    {
        const FitChoice fit = Fit(fitIndex);
        mBundle = std::make_unique<FixedCurveFitBundle>(fit.mKind, fit.mParameters, fit.mTerms);
        mDataArea = new QGraphicsRectItem(0, 0, width, Height);
        mScene.addItem(mDataArea);
        mXAxis = MakeAxis(true, width);
        mYAxis = MakeAxis(false, Height);
        mXAxis->SetRange(-5, 5);
        mYAxis->SetRange(-10, 10);
        if (fit.mFitType == ZCurveFitRenderer::LinearFit)
            mRenderer
                = new ZLinearCurveFitRenderer(mDataArea, &mItem, mBundle.get(), nullptr, nullptr, mYAxis);
        else
            mRenderer = new ZCurveFitRenderer(mDataArea, &mItem, mBundle.get(), nullptr, nullptr, mYAxis);
        mRenderer->SetCurveFitType(fit.mFitType);
        mRenderer->setGeometry(QRectF(0, 0, width, Height));
        mRenderer->mAntialiasedDrawing = false;
        mRenderer->SetIndependentAxis(mXAxis);
    }
    ~CurvePlot() { delete mDataArea; }

    ZLinearAxis* MakeAxis(bool horizontal, int length)
    {
        return MakeSceneAxis(mScene, &mAxisOwner, horizontal, length);
    }

    int mWidth;
    FakeLinearAxisOwner mAxisOwner;
    ZCurveFitDisplayItem mItem { 0 };
    QGraphicsScene mScene;
    std::unique_ptr<FixedCurveFitBundle> mBundle;
    QGraphicsRectItem* mDataArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    ZCurveFitRenderer* mRenderer = nullptr;
};

void RunRenderer(benchmark::State& state, ZContinuousDataRenderer::DrawMode mode)
{
    BenchGuiApplication();
    CurvePlot plot(int(state.range(0)), int(state.range(1)));
    plot.mRenderer->SetDrawMode(mode);
    QImage image(plot.mWidth, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    qint64 evaluations = 0;
    int paints = 0;
    for (auto _ : state) {
        const qint64 before = plot.mBundle->mEvaluations;
        plot.mRenderer->RestartRefresh();
        paints = 0;
        QPainter painter(&image);
        while (plot.mRenderer->IsRefreshing() && paints < 1000) {
            plot.mRenderer->paint(&painter, nullptr, nullptr);
            ++paints;
        }
        evaluations = plot.mBundle->mEvaluations - before;
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["evaluations"] = double(evaluations);
    state.counters["paints"] = paints;
    state.counters["segments"] = plot.mRenderer->GetSegments().size();
}

void CurveRendererLines(benchmark::State& state)
{
    RunRenderer(state, ZContinuousDataRenderer::DrawMode::Lines);
}

void CurveRendererPolylines(benchmark::State& state)
{
    RunRenderer(state, ZContinuousDataRenderer::DrawMode::ClippedPolylines);
}

// Two samples per pixel across the axis, joined where both ends have a value, as one polyline per run;
// a straight line needs only its two ends.
void UniformSampling(benchmark::State& state)
{
    BenchGuiApplication();
    CurvePlot plot(int(state.range(0)), int(state.range(1)));
    QImage image(plot.mWidth, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const bool straight = Fit(int(state.range(0))).mFitType == ZCurveFitRenderer::LinearFit;
    const int samples = straight ? 2 : 2 * plot.mWidth + 1;
    const double minimum = plot.mXAxis->GetMinimum();
    const double span = plot.mXAxis->GetMaximum() - minimum;
    qint64 evaluations = 0;
    QVector<QPointF> run;
    run.reserve(samples);
    for (auto _ : state) {
        const qint64 before = plot.mBundle->mEvaluations;
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        run.clear();
        for (int i = 0; i < samples; ++i) {
            const double x = minimum + span * i / (samples - 1);
            ZDataValue y;
            plot.mBundle->GetDependentValueAt(ZDataValue::MakeSet(x), y);
            if (y.GetState() != ZDataValue::StateSet) {
                if (run.size() > 1)
                    painter.drawPolyline(run.constData(), run.size());
                run.clear();
                continue;
            }
            run.append(QPointF(plot.mXAxis->ValueToPixel(x), plot.mYAxis->ValueToPixel(y.GetValue())));
        }
        if (run.size() > 1)
            painter.drawPolyline(run.constData(), run.size());
        evaluations = plot.mBundle->mEvaluations - before;
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["evaluations"] = double(evaluations);
}

void CurveRenderer(benchmark::State& state)
{
    CurveRendererPolylines(state);
}

void CurveRenderer_Baseline(benchmark::State& state)
{
    UniformSampling(state);
}

void CurveRenderer_BaselineLines(benchmark::State& state)
{
    CurveRendererLines(state);
}

void Arguments(benchmark::internal::Benchmark* benchmark)
{
    for (int fit = 0; fit < 3; ++fit)
        for (int width : { 300, 1000, 2000 })
            benchmark->Args({ fit, width });
}

} // namespace

BENCHMARK(CurveRenderer)->Apply(Arguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurveRenderer_Baseline)->Apply(Arguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurveRenderer_BaselineLines)->Apply(Arguments)->Unit(benchmark::kMicrosecond);
